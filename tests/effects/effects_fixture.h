#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/delta.h"
#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/effectsreset.h"
#include "effects/konfetti.h"
#include "effects/particle.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

// The effects on the headless backend in the shipped data folder: the clock
// moves only when a test moves it (plat::delay), the frame factor is 1, the
// effect lists are empty, and what landing bows and dying particles pay goes
// to the fixture (`paid`, `credited`) in place of the card table.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    plat::headless::setQuiet(true);
    plat::seedRnd(5);
    delta = 1;
    if (previous_.empty()) previous_ = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    resetEffects();
    TBonusBow::hooks.addScore = [this](int points) { paid.push_back(points); };
    TBonusBow::hooks.addBonus = [this](int type) { credited.push_back(type); };
  }

  void TearDown() override {
    bows.clear();
    TBonusBow::hooks = {};  // they point into this fixture
    plat::changeDir(previous_);
  }

  // The points paid so far, summed.
  int paidTotal() const {
    int total = 0;
    for (int p : paid) total += p;
    return total;
  }

  // The bonus codes handed over that carry a bonus (0 carries none).
  std::vector<int> bonuses() const {
    std::vector<int> out;
    for (int c : credited)
      if (c != 0) out.push_back(c);
    return out;
  }

  // Moves the clock to `ms` after `from`.
  static void at(int from, int ms) { plat::delay(from + ms - plat::millisecs()); }

  TBonusBowList bows;         // the list the tests' bows fly in
  std::vector<int> paid;      // each score bow's points, as it lands
  std::vector<int> credited;  // each bonus code handed over, 0 included

 private:
  std::string previous_;
};
