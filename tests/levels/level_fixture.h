#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "datafile/delta.h"
#include "levels/level.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/system.h"

// Level tests run in the shipped data folder with the card catalogues loaded,
// on the headless backend at one frame per update.
class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::seedRnd(7);
    delta = 1;
    previous_ = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    loadCollidePoint();
    rsCardsList.clear();
    loadCards();
    loadSpecCards();
    loadBackGrounds();
  }
  void TearDown() override { plat::changeDir(previous_); }

  static TCardPtr addCard(const TLevelPtr& level, int id, float x, float y, int helpDeck = 0) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(id);
    c->dim.x = x;
    c->dim.y = y;
    c->helpDeck = helpDeck;
    c->level = level;
    c->revers = TCard::reversImg[static_cast<size_t>(level->reversN)];
    level->cards.push_back(c);
    return c;
  }

 private:
  std::string previous_;
};
