#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datafile/delta.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "shell/base/autoinput.h"
#include "shell/base/deltatime.h"

// A display on the headless backend in the shipped data folder, for the
// screens that draw themselves: the help pages and the credits.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    startDir_ = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(VANTORRA_SOURCE_DIR "/game"));
    ASSERT_TRUE(plat::graphics(1024, 768));
    deltaTime.SetFPS(60);
    // The backend's clock starts again at 0: a frame timer left at a later
    // test's time would measure the first frames as going backwards.
    deltaTime.OldTime = deltaTime.CurrTime = deltaTime.CheckTime = 0;
    delta = 1;
  }

  void TearDown() override {
    autoinput::uninstall();
    plat::changeDir(startDir_);
    plat::shutdown();
  }

  // `act` runs after every present with the number of frames presented since
  // the call; it posts input for the next frame.
  static void everyFrame(std::function<void(int)> act) {
    const int start = plat::headless::frameCount();
    plat::headless::setInputHook([act, start](int frame) { act(frame - start); });
  }

 private:
  std::string startDir_;
};
