#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datafile/delta.h"
#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/effectsreset.h"
#include "effects/konfetti.h"
#include "effects/particle.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "table/maingame.h"

// The effects on the headless backend in the shipped data folder: the clock
// moves only when a test moves it (plat::delay), the frame factor is 1, the
// effect lists are empty, a fresh profile is current and the card table
// plays a level of a match whose goal score no test reaches.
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
    profile = std::make_shared<TProfile>();
    setCurrentProfile(profile);
    auto us = std::make_shared<TTeam>(), them = std::make_shared<TTeam>();
    us->goalScore = them->goalScore = 100000;
    match = std::make_shared<TMecz>();
    match->sideA = us;
    match->sideB = them;
    level = std::make_shared<TLevel>();
    mainGame.level = level;
    mainGame.mecz = match;
    mainGame.bowsList.clear();
    // Landing bows pay through the table's hooks.
    mainGame.installHooks();
  }

  void TearDown() override {
    setCurrentProfile(nullptr);
    mainGame.bowsList.clear();
    mainGame.level = nullptr;
    mainGame.mecz = nullptr;
    plat::changeDir(previous_);
  }

  // Moves the clock to `ms` after `from`.
  static void at(int from, int ms) { plat::delay(from + ms - plat::millisecs()); }

  std::shared_ptr<TProfile> profile;
  std::shared_ptr<TMecz> match;
  std::shared_ptr<TLevel> level;

 private:
  std::string previous_;
};
