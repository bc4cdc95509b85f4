#pragma once

// The mini-games on the headless backend with the shipped data: a display, a
// 60 Hz clock that moves one frame per present, the frame factor 1, the
// mini-games and the pop-up set up as the loading steps do, and a player's
// hand (the input hook) that each test gives its own answers.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datafile/delta.h"
#include "effects/effectsreset.h"
#include "effects/particle.h"
#include "gui/mouse.h"
#include "minigames/eventpanel.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/penaltykick.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/deltatime.h"

class MiniGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    if (previous_.empty()) previous_ = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(VANTORRA_SOURCE_DIR "/game"));
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    deltaTime.OldTime = deltaTime.CurrTime = deltaTime.CheckTime = 0;
    deltaTime.SetFPS(60);
    delta = 1;
    plat::seedRnd(7);
    static bool loaded = false;
    if (!loaded) {
      myPopUp.setup();
      eventPanel.setup();
      findBall.setup();
      find3Cards.setup();
      penaltyKick.setup();
      setupParticles();
      loaded = true;
    }
    resetEffects();
  }

  void TearDown() override {
    autoinput::uninstall();
    plat::headless::setInputHook(nullptr);
    resetEffects();
    plat::changeDir(previous_);
  }

  // After every present: answers the pop-up with Enter (counting it), else
  // asks `play` for the mini-game's move. A pop-up that would never close,
  // or a game that would never end, fails the test instead of hanging.
  void hand(TEkran& game, std::function<void()> play) {
    plat::headless::setInputHook([this, &game, play](int frame) {
      if (frame > 5000) plat::headless::post({0, plat::headless::EventKind::Quit, 0, 0, {}});
      if (TEkran::inFront() == &myPopUp) {
        if (!inPopUp_) ++popUps;
        inPopUp_ = true;
        plat::headless::postKey(plat::key::Enter);
      } else if (TEkran::inFront() == &game) {
        inPopUp_ = false;
        play();
      }
    });
  }

  int popUps = 0;

 private:
  bool inPopUp_ = false;
  static inline std::string previous_;
};
