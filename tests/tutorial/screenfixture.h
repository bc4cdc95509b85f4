#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "headless_test.h"
#include "platform/graphics.h"
#include "shellbase/autoinput.h"

// A display on the headless backend in the shipped data folder, for the
// screens that draw themselves: the help pages, and the credits
// (tests/screens/credits_test.cpp).
class ScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    startHeadless();
    ASSERT_TRUE(enterDataFolder());
    ASSERT_TRUE(plat::graphics(1024, 768));
    // The backend's clock starts again at 0: a frame timer left at a later
    // test's time would measure the first frames as going backwards.
    restartClock();
  }

  void TearDown() override {
    autoinput::uninstall();
    HeadlessTest::TearDown();
  }

  // `act` runs after every present with the number of frames presented since
  // the call; it posts input for the next frame.
  static void everyFrame(std::function<void(int)> act) {
    const int start = plat::headless::frameCount();
    plat::headless::setInputHook([act, start](int frame) { act(frame - start); });
  }
};
