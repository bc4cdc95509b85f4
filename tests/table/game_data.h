#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "datafile/delta.h"
#include "platform/backend.h"
#include "platform/files.h"

// Runs a test in the shipped data folder with the card catalogues loaded, on
// the headless backend at one frame per update.
class GameData : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    delta = 1;
    previous_ = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    loadCollidePoint();
    rsCardsList.clear();  // loadCards appends the special cards
    loadCards();
    loadSpecCards();
    loadBackGrounds();
  }
  void TearDown() override { plat::changeDir(previous_); }

  static TCardPtr cardAt(int id, float x, float y, float rot = 0) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(id);
    c->dim.x = x;
    c->dim.y = y;
    c->rot = rot;
    c->revers = TCard::reversImg[0];
    return c;
  }

 private:
  std::string previous_;
};
