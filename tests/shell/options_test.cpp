#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "datafile/vcmfile.h"
#include "fonts/aspect.h"
#include "platform/headless/headless.h"
#include "screens/killatcall.h"
#include "shell/paths.h"
#include "shelltest.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class OptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    systemSetup();
  }
  void TearDown() override {
    plat::setFileOps(nullptr, nullptr);
    ShellTest::TearDown();
  }
  std::string settingsText() const {
    std::ifstream in(TOptions::settingsPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeSettings(const std::string& body) {
    std::ofstream(TOptions::settingsPath(), std::ios::binary) << "settings {\n" << body << "}\n";
  }
};

TEST_F(OptionsTest, FirstRunWritesTheDefaultsAndReadsThemBack) {
  options.loadOptions();
  EXPECT_EQ(settingsText(),
            "settings {\n"
            "\tfullScreen = 1\n"
            "\tmusicVolume = 0.300000012\n"
            "\tsoundVolume = 0.400000006\n"
            "\tcommentVolume = 1\n"
            "\tmute = 0\n"
            "}\n\n");
  EXPECT_EQ(options.fullScreen, 1);
  EXPECT_FLOAT_EQ(options.musicVol, 0.3f);
  EXPECT_FLOAT_EQ(options.soundVol, 0.4f);
  EXPECT_EQ(calls, (std::vector<std::string>{"music 0.30", "sound 0.40"}));
}

// Values are taken as they stand in the file, out of range too (the mixer
// plays the nearest volume it has); flags are truncated toward zero, within
// the range of a whole number; a missing entry reads as 0. The volumes go to
// the sound manager as read, and a save writes them back unchanged.
TEST_F(OptionsTest, StoredValuesAreTakenAsTheyStand) {
  struct Case {
    const char* body;
    int fullScreen;
    int mute;
    float musicVol;
    float soundVol;
    float commentVol;
  } cases[] = {
      {"fullScreen = 0.9\nmute = 1\nmusicVolume = 0.5\nsoundVolume = 0.75\ncommentVolume = 0.25\n",
       0, 1, 0.5f, 0.75f, 0.25f},
      {"fullScreen = 1.7\nmute = 2\nmusicVolume = 1.5\nsoundVolume = 2\ncommentVolume = 3\n", 1, 2,
       1.5f, 2.0f, 3.0f},
      {"fullScreen = -0.5\nmute = -2100000000\nmusicVolume = -3\nsoundVolume = -0.05\n"
       "commentVolume = -1\n",
       0, -2100000000, -3.0f, -0.05f, -1.0f},
      {"fullScreen = 1e39\nmute = -1e39\n", INT_MAX, INT_MIN, 0.0f, 0.0f, 0.0f},
      {"fullScreen = 2\n", 2, 0, 0.0f, 0.0f, 0.0f},
      {"musicVolume = 0.8\n", 0, 0, 0.8f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    writeSettings(c.body);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "as written" : "saved and read again");
      calls.clear();
      plat::headless::clearMessages();
      options.loadOptions();
      EXPECT_EQ(options.fullScreen, c.fullScreen);
      EXPECT_EQ(options.mute, c.mute);
      EXPECT_FLOAT_EQ(options.musicVol, c.musicVol);
      EXPECT_FLOAT_EQ(options.soundVol, c.soundVol);
      EXPECT_FLOAT_EQ(options.commentVol, c.commentVol);
      EXPECT_EQ(calls,
                (std::vector<std::string>{"music " + num(c.musicVol), "sound " + num(c.soundVol)}));
      EXPECT_TRUE(plat::headless::messages().empty());
      options.saveOptions();
    }
  }
}

// A stored full-screen flag of 2 is full screen, and the toggle makes it 0.
TEST_F(OptionsTest, AFullScreenFlagOfTwoOpensFullScreen) {
  writeSettings("fullScreen = 2\n");
  options.loadOptions();
  ASSERT_TRUE(options.openScreen());
  EXPECT_EQ(plat::graphicsDepth(), 32);
  EXPECT_EQ(options.fullScreen, 2);
  options.switchScreen();
  EXPECT_EQ(options.fullScreen, 0);
  EXPECT_EQ(plat::graphicsDepth(), 0);
}

// After reading, the whole file is printed as the data-file reader holds it
// (a number with a fraction keeps the space before its value).
TEST_F(OptionsTest, ReadingPrintsTheWholeFile) {
  writeSettings(
      "fullScreen = 0\nmusicVolume = 0.5\nsoundVolume = 0.25\ncommentVolume = 1\n"
      "mute = 1\n");
  testing::internal::CaptureStdout();
  options.loadOptions();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "MAINGROUP{\n"
            "\n"
            "\tsettings{\n"
            "\t\tfullScreen = 0\n"
            "\t\tmusicVolume =  0.5\n"
            "\t\tsoundVolume =  0.25\n"
            "\t\tcommentVolume = 1\n"
            "\t\tmute = 1\n"
            "\t}\n"
            "}\n");
}

// A file that exists but holds no settings group, or not every entry, is read
// as it stands: what is missing is 0, and nothing is said. Reading leaves the
// file as it was.
TEST_F(OptionsTest, WhatAnExistingFileLacksReadsAsZeroWithoutAWord) {
  const std::string good =
      "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.8\n\tsoundVolume = 0.9\n"
      "\tcommentVolume = 0.5\n\tmute = 1\n}\n\n";
  const struct {
    const char* what;
    std::string bytes;
    float musicVol;
    int mute;
  } cases[] = {
      {"empty", "", 0, 0},
      {"garbage", std::string("\x00\xff\x13 noise \x7f", 12), 0, 0},
      {"cut inside the group", good.substr(0, good.size() / 2), 0, 0},
      {"cut before the closing brace", good.substr(0, good.rfind('}')), 0, 0},
      {"another file's content", "profile {\n\tname = \"x\"\n}\n", 0, 0},
      {"an empty group", "settings {}\n", 0, 0},
      {"a group of unknown keys", "settings {\n\tvolume = 1\n}\n", 0, 0},
      {"CR-only line ends", "settings {\r\tfullScreen = 0\r\tmusicVolume = 0.8\r\tmute = 1\r}\r", 0,
       0},
      {"some entries", "settings {\n\tmusicVolume = 0.8\n\tmute = 1\n}\n", 0.8f, 1},
  };
  // Every setting something other than what the file gives.
  const auto preset = [] {
    options.fullScreen = 1;
    options.musicVol = options.soundVol = options.commentVol = 0.05f;
    options.mute = 5;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(TOptions::settingsPath(), std::ios::binary) << c.bytes;
    preset();
    plat::headless::clearMessages();
    options.loadOptions();
    EXPECT_EQ(options.fullScreen, 0);
    EXPECT_FLOAT_EQ(options.musicVol, c.musicVol);
    EXPECT_FLOAT_EQ(options.soundVol, 0);
    EXPECT_FLOAT_EQ(options.commentVol, 0);
    EXPECT_EQ(options.mute, c.mute);
    EXPECT_TRUE(plat::headless::messages().empty());
    EXPECT_EQ(settingsText(), c.bytes);
  }

  // A file far larger than any settings file is damaged and is not read: a
  // whole settings group padded past the limit reads as empty, said on the
  // standard output only.
  {
    std::ofstream out(TOptions::settingsPath(), std::ios::binary);
    out << good << std::string(kUserFileLimit + 1 - good.size(), '\n');
  }
  preset();
  plat::headless::clearMessages();
  testing::internal::CaptureStdout();
  options.loadOptions();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Napotkano problem : "), std::string::npos);
  EXPECT_FLOAT_EQ(options.musicVol, 0);
  EXPECT_EQ(options.fullScreen, 0);
  EXPECT_TRUE(plat::headless::messages().empty());
  EXPECT_EQ(std::filesystem::file_size(TOptions::settingsPath()), kUserFileLimit + 1);

  // A folder in the file's place reads as empty too.
  std::filesystem::remove(TOptions::settingsPath());
  std::filesystem::create_directory(TOptions::settingsPath());
  preset();
  plat::headless::clearMessages();
  options.loadOptions();
  EXPECT_FLOAT_EQ(options.musicVol, 0);
  EXPECT_TRUE(plat::headless::messages().empty());
}

TEST_F(OptionsTest, CheckSoundStuffClampsMusicAndSoundOnly) {
  struct Case {
    float music, sound, comment;
    float music2, sound2;
  } cases[] = {
      {-0.05f, 1.05f, 1.5f, 0.0f, 1.0f},
      {0.5f, 0.25f, -1.0f, 0.5f, 0.25f},
      {NAN, 2.0f, 0.3f, 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    calls.clear();
    options.musicVol = c.music;
    options.soundVol = c.sound;
    options.commentVol = c.comment;
    options.checkSoundStuff();
    EXPECT_EQ(options.musicVol, c.music2);
    EXPECT_EQ(options.soundVol, c.sound2);
    EXPECT_EQ(options.commentVol, c.comment);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"music " + num(c.music2), "sound " + num(c.sound2)}));
  }
}

TEST_F(OptionsTest, SwitchMuteTouchesTheMusicOnlyDuringALevel) {
  Control::where = "main-menu";
  options.switchMute();
  EXPECT_EQ(options.mute, 1);
  EXPECT_TRUE(calls.empty());
  Control::where = "main-game";
  options.switchMute();
  options.mute = 2;
  options.switchMute();
  EXPECT_EQ(options.mute, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"playMusicBack", "playMusicBack"}));
  options.switchMute();
  EXPECT_EQ(calls.back(), "stopAllMusic");
}

// The display decision with a fake display: which modes the backend accepts
// and how high the desktop is decide what opens and whether it is letterboxed.
TEST_F(OptionsTest, DisplayModesAndTheirFallbacks) {
  struct Case {
    const char* name;
    int fullScreen;
    int desktopHeight;
    std::vector<std::array<int, 3>> accepted;  // w, h, depth
    std::vector<std::array<int, 3>> requests;
    std::array<int, 3> opened;  // {0,0,0}: none
    bool letterboxed;
  } cases[] = {
      {"full screen", 1, 1080, {{1024, 768, 32}}, {{1024, 768, 32}}, {1024, 768, 32}, false},
      {"full screen refused",
       1,
       1080,
       {{800, 600, 32}},
       {{1024, 768, 32}, {800, 600, 32}},
       {800, 600, 32},
       true},
      {"window", 0, 1080, {{1024, 768, 0}}, {{1024, 768, 0}}, {1024, 768, 0}, false},
      {"window on a low desktop",
       0,
       767,
       {{1024, 768, 0}, {640, 480, 0}},
       {{640, 480, 0}},
       {640, 480, 0},
       true},
      {"window refused",
       0,
       1080,
       {{640, 480, 0}},
       {{1024, 768, 0}, {640, 480, 0}},
       {640, 480, 0},
       true},
      {"every full-screen mode refused",
       1,
       1080,
       {{640, 480, 0}, {1024, 768, 0}},
       {{1024, 768, 32}, {800, 600, 32}, {1024, 768, 0}},
       {1024, 768, 0},
       false},
      {"every full-screen mode refused on a low desktop",
       1,
       767,
       {{640, 480, 0}, {1024, 768, 0}},
       {{1024, 768, 32}, {800, 600, 32}, {640, 480, 0}},
       {640, 480, 0},
       true},
      {"every full-screen mode and the large window refused",
       1,
       1080,
       {{640, 480, 0}},
       {{1024, 768, 32}, {800, 600, 32}, {1024, 768, 0}, {640, 480, 0}},
       {640, 480, 0},
       true},
      {"a low desktop that takes only the large window",
       0,
       600,
       {{1024, 768, 0}},
       {{640, 480, 0}, {1024, 768, 0}},
       {1024, 768, 0},
       false},
      {"nothing opens",
       1,
       1080,
       {},
       {{1024, 768, 32}, {800, 600, 32}, {1024, 768, 0}, {640, 480, 0}},
       {0, 0, 0},
       false},
  };
  for (const auto& c : cases) {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setDesktopSize(1920, c.desktopHeight);
    const auto accepted = c.accepted;
    plat::headless::setDisplayRule([accepted](int w, int h, int depth) {
      for (const auto& a : accepted)
        if (a[0] == w && a[1] == h && a[2] == depth) return true;
      return false;
    });
    SetAspectResolution(1024, 768, 0);  // no letterbox left from the last case
    options.fullScreen = c.fullScreen;
    const bool opened = options.openScreen();
    std::vector<std::array<int, 3>> got;
    for (const auto& r : plat::headless::displayRequests()) {
      got.push_back({r.width, r.height, r.depth});
      EXPECT_EQ(r.hz, 60) << c.name;
    }
    EXPECT_EQ(got, c.requests) << c.name;
    EXPECT_EQ(opened, c.opened[0] != 0) << c.name;
    if (!opened) continue;
    // The setting says what the game got: a window leaves full screen off.
    EXPECT_EQ(options.fullScreen, c.opened[2] != 0 ? 1 : 0) << c.name;
    EXPECT_EQ(plat::graphicsWidth(), c.opened[0]) << c.name;
    EXPECT_EQ(plat::graphicsDepth(), c.opened[2]) << c.name;
    // Letterboxed or not, the game draws in 1024 x 768.
    EXPECT_EQ(plat::virtualResolutionWidth(), c.letterboxed ? 1024.0f : c.opened[0]) << c.name;
    EXPECT_EQ(plat::virtualResolutionHeight(), c.letterboxed ? 768.0f : c.opened[1]) << c.name;
  }
}

// Settings the disk fails to read are not taken for damaged ones. They are read once more, so one
// read that fails costs nothing; while the disk still cannot read them, the game keeps its own
// settings, says so once, and writes nothing over the file in that run, and the next start reads
// the player's settings back.
TEST_F(OptionsTest, SettingsTheDiskCannotReadAreNeverWrittenOver) {
  const auto settings = [](int fullScreen, float music, float sound, float comment, int mute) {
    options.fullScreen = fullScreen;
    options.musicVol = music;
    options.soundVol = sound;
    options.commentVol = comment;
    options.mute = mute;
  };
  options.loadOptions();
  settings(0, 0.8f, 0.9f, 0.5f, 1);
  options.saveOptions();
  const std::string stored = settingsText();
  for (const int times : {1, 0}) {
    SCOPED_TRACE(times == 1 ? "one read fails" : "every read fails");
    settings(1, 0.3f, 0.4f, 1.0f, 0);
    plat::headless::clearMessages();
    killatcall::failReadOf("/Data/settings.dat", 1, times);
    options.loadOptions();
    killatcall::failReadOf("");
    if (times == 1) {
      EXPECT_FLOAT_EQ(options.musicVol, 0.8f);
      EXPECT_EQ(options.fullScreen, 0);
      EXPECT_TRUE(plat::headless::messages().empty());
    } else {
      EXPECT_FLOAT_EQ(options.musicVol, 0.3f);
      EXPECT_EQ(options.fullScreen, 1);
      ASSERT_EQ(plat::headless::messages().size(), 1u);
      EXPECT_NE(plat::headless::messages()[0].text.find("could not be read (Input/output error)"),
                std::string::npos)
          << plat::headless::messages()[0].text;
    }
    options.saveOptions();  // as the end of the run does
    EXPECT_EQ(settingsText(), stored);

    // The next start, whose reads go through.
    options.loadOptions();
    EXPECT_FLOAT_EQ(options.musicVol, 0.8f);
    EXPECT_EQ(options.fullScreen, 0);
    EXPECT_EQ(options.mute, 1);
  }
}

// A damaged file (none of it a settings group, or a group lacking entries) reads as zeros without a
// word, and is saved over as any other: it holds the options alone, nothing of a player's game, so
// nothing is copied aside and nobody is told. A copy that could not be made would change nothing,
// and a copy an earlier version left stays as it is.
TEST_F(OptionsTest, ADamagedFileIsSavedOverWithoutAWord) {
  const std::string path = TOptions::settingsPath();
  const std::string good =
      "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.8\n\tsoundVolume = 0.9\n"
      "\tcommentVolume = 0.5\n\tmute = 1\n}\n\n";
  const auto filesBeside = [&] {
    std::vector<std::string> out;
    for (const auto& item : fs::directory_iterator(fs::path(path).parent_path()))
      out.push_back(item.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string("\x00\xff\x13 noise \x7f", 12)},
      {"cut inside the group", good.substr(0, good.size() / 2)},
      {"another file's content", "profile {\n\tname = \"x\"\n}\n"},
      {"empty", ""},
      {"an older file lacking an entry", "settings {\n\tmusicVolume = 0.8\n\tmute = 1\n}\n"},
  };
  for (const auto& c : cases) {
    for (const bool copyFails : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (copyFails ? ", no copy can be made" : ""));
      fs::remove(path + ".damaged");
      std::ofstream(path + ".damaged-2") << "an earlier copy";
      std::ofstream(path, std::ios::binary) << c.bytes;
      if (copyFails)
        plat::setFileOps(
            [](const std::string&, const std::string&, std::error_code& ec) {
              ec = std::make_error_code(std::errc::no_space_on_device);
              return false;
            },
            nullptr);
      const auto before = filesBeside();
      plat::headless::clearMessages();
      options.loadOptions();
      EXPECT_EQ(settingsText(), c.bytes);
      options.musicVol = 0.6f;
      options.saveOptions();  // the options closed
      options.saveOptions();  // the end of the run
      plat::setFileOps(nullptr, nullptr);
      EXPECT_TRUE(plat::headless::messages().empty());
      EXPECT_FLOAT_EQ(loadVCMFile(path)->getFloat("settings::musicVolume"), 0.6f);
      EXPECT_EQ(filesBeside(), before);
      EXPECT_EQ(bytesOf(path + ".damaged-2"), "an earlier copy");
    }
  }
}

TEST_F(OptionsTest, SettingsThatCannotBeWrittenAreReportedOnce) {
  fs::remove_all(dataFolder() + "/Data");
  writeHome(std::string(kDataFolderBelowHome) + "/Data", "a file where the folder should be");
  plat::headless::clearMessages();
  options.loadOptions();  // tries to write the defaults
  options.saveOptions();
  options.saveOptions();
  EXPECT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_EQ(options.fullScreen, 1);
}

}  // namespace
