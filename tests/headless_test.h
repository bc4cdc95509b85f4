#pragma once

// What the fixtures of the game's screens start from: a fresh headless
// backend that prints nothing, a temporary folder of the case's own (so no
// test touches a real user's data or meets another test's files), the
// repository's shipped data folder, and the frame clock started again. Each
// fixture calls the pieces it needs in its own SetUp, in its own order, and
// ends with HeadlessTest::TearDown.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datafile/delta.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/temp_dir.h"
#include "shellbase/deltatime.h"

// One scripted input event.
inline plat::headless::Event ev(int frame, plat::headless::EventKind kind, int a = 0, int b = 0) {
  plat::headless::Event e;
  e.frame = frame;
  e.kind = kind;
  e.a = a;
  e.b = b;
  return e;
}

class HeadlessTest : public ::testing::Test {
 protected:
  // A fresh headless backend; the working folder now is the one TearDown
  // goes back to.
  void startHeadless() {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    startDir_ = plat::currentDir();
  }

  // A new empty folder for this case, removed with its contents after it;
  // "" when none could be made.
  std::string makeTempDir() {
    tempDir_ = std::make_unique<TempDir>();
    return tempDir_->path();
  }

  // The repository's data folder as the working folder.
  static bool enterDataFolder() { return plat::changeDir(VANTORRA_SOURCE_DIR "/game"); }

  // Each case's clock starts at 0 again, at 60 frames a second and the frame factor 1.
  static void restartClock() {
    deltaTime.OldTime = deltaTime.CurrTime = deltaTime.CheckTime = 0;
    deltaTime.SetFPS(60);
    delta = 1;
  }

  void TearDown() override {
    if (!startDir_.empty()) plat::changeDir(startDir_);
    tempDir_.reset();
    plat::shutdown();
  }

  std::string startDir_;

 private:
  std::unique_ptr<TempDir> tempDir_;
};
