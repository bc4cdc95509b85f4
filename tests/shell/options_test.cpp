#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datafile/vcmfile.h"
#include "fonts/aspect.h"
#include "platform/headless/headless.h"
#include "shell/paths.h"
#include "shelltest.h"

namespace {

namespace fs = std::filesystem;

class OptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    systemSetup();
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

// Values out of their range are taken at the nearest end of it when read, so the next save
// writes sound values; flags are truncated after that.
TEST_F(OptionsTest, StoredValuesAreClampedToTheirRanges) {
  struct Case {
    const char* body;
    int fullScreen;
    int mute;
    float musicVol;
    float commentVol;
  } cases[] = {
      {"fullScreen = 0.9\nmute = 1\nmusicVolume = 0.5\ncommentVolume = 0.25\n", 0, 1, 0.5f, 0.25f},
      {"fullScreen = 1.7\nmute = 2\nmusicVolume = 1.5\ncommentVolume = 3\n", 1, 1, 1.0f, 1.0f},
      {"fullScreen = -0.5\nmute = -2100000000\nmusicVolume = -3\ncommentVolume = -1\n", 0, 0, 0.0f,
       0.0f},
      {"fullScreen = 1e39\nmute = -1e39\n", 1, 0, 0.0f, 0.0f},
      {"fullScreen = 2\n", 1, 0, 0.0f, 0.0f},  // missing entries read as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    writeSettings(c.body);
    options.loadOptions();
    EXPECT_EQ(options.fullScreen, c.fullScreen);
    EXPECT_EQ(options.mute, c.mute);
    EXPECT_FLOAT_EQ(options.musicVol, c.musicVol);
    EXPECT_FLOAT_EQ(options.commentVol, c.commentVol);
    options.saveOptions();
    options.loadOptions();
    EXPECT_EQ(options.mute, c.mute) << "written back as read";
    EXPECT_FLOAT_EQ(options.commentVol, c.commentVol) << "written back as read";
  }
}

// The settings are named in one line at start-up, not echoed whole.
TEST_F(OptionsTest, ReadingPrintsOneSummaryLine) {
  writeSettings(
      "fullScreen = 0\nmusicVolume = 0.5\nsoundVolume = 0.25\ncommentVolume = 1\n"
      "mute = 1\n");
  testing::internal::CaptureStdout();
  options.loadOptions();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "SETTINGS : fullScreen 0, music 0.5, sound 0.25, commentary 1, mute 1\n");
}

TEST_F(OptionsTest, ASettingsFileThatCannotBeReadGivesTheFirstRunValuesAndAWord) {
  const std::string good =
      "settings {\n\tfullScreen = 0\n\tmusicVolume = 0.8\n\tsoundVolume = 0.9\n"
      "\tcommentVolume = 0.5\n\tmute = 1\n}\n\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", std::string("\x00\xff\x13 noise \x7f", 12)},
      {"cut inside the group", good.substr(0, good.size() / 2)},
      {"cut before the closing brace", good.substr(0, good.rfind('}'))},
      {"another file's content", "profile {\n\tname = \"x\"\n}\n"},
      {"an empty group", "settings {}\n"},
      {"an empty group over lines", "settings {\n}\n\n"},
      {"a group of unknown keys", "settings {\n\tvolume = 1\n}\n"},
      {"CR-only line ends", "settings {\r\tfullScreen = 0\r\tmusicVolume = 0.8\r\tmute = 1\r}\r"},
  };
  for (const auto& c : cases) {
    {
      std::ofstream out(TOptions::settingsPath(), std::ios::binary);
      out << c.bytes;
    }
    options.fullScreen = 0;
    options.musicVol = options.soundVol = options.commentVol = 0.05f;
    options.mute = 1;
    plat::headless::clearMessages();
    options.loadOptions();
    EXPECT_EQ(options.fullScreen, 1) << c.what;
    EXPECT_FLOAT_EQ(options.musicVol, 0.3f) << c.what;
    EXPECT_FLOAT_EQ(options.soundVol, 0.4f) << c.what;
    EXPECT_FLOAT_EQ(options.commentVol, 1.0f) << c.what;
    EXPECT_EQ(options.mute, 0) << c.what;
    ASSERT_EQ(plat::headless::messages().size(), 1u) << c.what;
    EXPECT_NE(plat::headless::messages()[0].text.find(TOptions::settingsPath()), std::string::npos);
    // Reading alone leaves the file as it was.
    EXPECT_EQ(settingsText(), c.bytes) << c.what;
  }

  // A file far larger than any settings file is damaged, and is not read: a whole settings
  // group padded past the limit.
  {
    std::ofstream out(TOptions::settingsPath(), std::ios::binary);
    out << good << std::string(kUserFileLimit + 1 - good.size(), '\n');
  }
  plat::headless::clearMessages();
  options.musicVol = 0.05f;
  options.loadOptions();
  EXPECT_FLOAT_EQ(options.musicVol, 0.3f) << "huge";
  EXPECT_EQ(plat::headless::messages().size(), 1u) << "huge";
  EXPECT_EQ(std::filesystem::file_size(TOptions::settingsPath()), kUserFileLimit + 1);

  // A folder in the file's place cannot be read either.
  std::filesystem::remove(TOptions::settingsPath());
  std::filesystem::create_directory(TOptions::settingsPath());
  plat::headless::clearMessages();
  options.musicVol = 0.05f;
  options.loadOptions();
  EXPECT_FLOAT_EQ(options.musicVol, 0.3f);
  EXPECT_EQ(plat::headless::messages().size(), 1u);

  // A readable file is read without a word.
  std::filesystem::remove(TOptions::settingsPath());
  std::ofstream(TOptions::settingsPath(), std::ios::binary) << good;
  plat::headless::clearMessages();
  options.loadOptions();
  EXPECT_FLOAT_EQ(options.musicVol, 0.8f);
  EXPECT_EQ(options.mute, 1);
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
