#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "datafile/delta.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "shellbase/deltatime.h"
#include "shellbase/options.h"
#include "sound/globalsnd.h"

// A fresh sound manager on the headless backend, in a temporary working
// folder where each test writes its catalogue and its sound files. Time runs
// only through frames(): each one presents (one 60th of a second on the
// headless clock, which moves the channels on) and runs the manager's step.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    plat::seedRnd(5);
    deltaTime.SetFPS(60);
    delta = 1;
    previous_ = plat::currentDir();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorra-sound-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(plat::changeDir(dir_));
    options.~TOptions();
    new (&options) TOptions();
    globalSnd.~TGlobalSnd();
    new (&globalSnd) TGlobalSnd();
  }

  void TearDown() override {
    globalSnd.~TGlobalSnd();
    new (&globalSnd) TGlobalSnd();
    plat::changeDir(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    plat::shutdown();
  }

  // An 8-bit mono WAV of a plain tone, `seconds` long, at `path` (folders made).
  static void wav(const std::string& path, double seconds) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(path).parent_path());
    const uint32_t rate = 8000;
    const auto n = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + n);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(n);
    for (uint32_t i = 0; i < n; ++i) out.put(static_cast<char>((i / 20) % 2 ? 160 : 96));
  }

  static void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // A catalogue entry group.
  static std::string group(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "\t" + name + " {\n";
    for (const auto& l : lines) text += "\t\t" + l + "\n";
    return text + "\t}\n";
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) {
      plat::flip();
      globalSnd.update();
    }
  }

  static int playingSlots(const TSoundDataPtr& effect) {
    int n = 0;
    for (const auto& c : effect->chn) n += plat::channelPlaying(c) ? 1 : 0;
    return n;
  }

  std::string dir_;
  std::string previous_;
};
