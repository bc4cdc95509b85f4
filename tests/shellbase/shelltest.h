#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/mouse.h"
#include "headless_test.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "shellbase/control.h"
#include "shellbase/options.h"
#include "shellbase/shellhooks.h"
#include "shellbase/userfolder.h"

// A fresh headless backend, a temporary home folder (no test touches a real
// user's data), the repository's data folder as the working folder, the
// shell's hooks recording into `calls`, and the settings at their defaults.
class ShellTest : public HeadlessTest {
 protected:
  void SetUp() override {
    startHeadless();
    home_ = makeTempDir();
    ASSERT_FALSE(home_.empty());
    plat::setHomeDir(home_);
    ASSERT_TRUE(enterDataFolder());
    myFolderName = "Vantorra";
    myDocsFolder.clear();
    options.~TOptions();
    new (&options) TOptions();
    Control::where.clear();
    restartClock();
    record();
  }

  void TearDown() override {
    shellHooks = TShellHooks{};
    HeadlessTest::TearDown();
  }

  // Every hook appends its name (and value) to `calls`.
  void record() {
    shellHooks = TShellHooks{};
    shellHooks.saveProfiles = [this] { calls.push_back("saveProfiles"); };
    shellHooks.settleTable = [this] { calls.push_back("settleTable"); };
    shellHooks.settleShootOut = [this] { calls.push_back("settleShootOut"); };
    shellHooks.updateSound = [this] { calls.push_back("updateSound"); };
    shellHooks.pauseSounds = [this] { calls.push_back("pauseSounds"); };
    shellHooks.resumeSounds = [this] { calls.push_back("resumeSounds"); };
    shellHooks.setMusicVol = [this](float v) { calls.push_back("music " + num(v)); };
    shellHooks.setSoundVol = [this](float v) { calls.push_back("sound " + num(v)); };
    shellHooks.setCommentVol = [this](float v) { calls.push_back("comment " + num(v)); };
    shellHooks.stopAllMusic = [this] { calls.push_back("stopAllMusic"); };
    shellHooks.playMusicBack = [this] { calls.push_back("playMusicBack"); };
  }

  static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
  }

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  // A file under the temporary home (parents made); returns its path.
  std::string writeHome(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(home_) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The per-user folder under the temporary home.
  std::string dataFolder() const { return home_ + "/" + kDataFolderBelowHome; }
  static constexpr const char* kDataFolderBelowHome = "Library/Preferences/.Vantorra";

  std::vector<std::string> calls;
  std::string home_;
};
