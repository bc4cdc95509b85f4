/*
 * Plays scripted mouse and key events into the options overlay on a headless display and checks
 * what is left in the global options object and in the settings file. A test sets the option
 * values, run() queues its events and stays in the overlay's main loop until the overlay closes,
 * and the assertions then read the fields, the layout items or the saved file. The options object
 * outlives each run, so a test sets beforehand the values it depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "datafile/vcmfile.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "shell/paths.h"
#include "shelltest.h"

namespace {

using plat::headless::EventKind;

class OverlayTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    systemSetup();
    // Depth 32 is a full-screen mode; the toggle test starts from it and expects depth 0, a
    // window, afterwards.
    ASSERT_TRUE(plat::graphics(1024, 768, 32));
    options.setup();
    // The expected drag values rest on this width: a knob's value is (x - 380) / 260, so x 510
    // gives 0.5, 445 gives 0.25 and 575 gives 0.75.
    ASSERT_EQ(plat::imageWidth(options.pasek), 260);
  }

  // Runs the overlay with the script, whose frames count from the overlay's
  // first; Escape at frame 60 closes it should the script not. Returns the
  // number of frames it ran.
  int run(std::vector<plat::headless::Event> script) {
    script.push_back(ev(60, EventKind::Key, plat::key::Escape));
    const int before = plat::headless::frameCount();
    // The frame counter runs on from one run to the next, so events are shifted by its current
    // value: with 100 frames behind, an event for frame 3 is due at 103.
    for (auto& e : script) e.frame += before;
    plat::headless::setScript(script);
    options.mainLoop(nullptr);
    return plat::headless::frameCount() - before;
  }
};

// Scripts in physical pixels (the display is 1024 x 768, so virtual ones).
// The music bar spans x 380..640 at y 290..304, sound at y 360, commentary at 430.
TEST_F(OverlayTest, KeysButtonsAndDrags) {
  // The plus and minus buttons move a volume by 0.05 and stop at the ends: 0.98 goes to 1, not
  // 1.03, and 0.02 goes to 0. A drag needs the button held over several frames, hence separate
  // Down and Up events; pointers beyond the bar give 0 or 1.
  struct Case {
    const char* name;
    float music, sound, comment;  // before
    std::vector<plat::headless::Event> script;
    float music2, sound2, comment2;  // after
  } cases[] = {
      {"plus1 stops at 1",
       0.98f,
       0.4f,
       1,
       {ev(1, EventKind::Move, 732, 297), ev(3, EventKind::Click, 1)},
       1,
       0.4f,
       1},
      {"minus2 stops at 0",
       0.3f,
       0.02f,
       1,
       {ev(1, EventKind::Move, 690, 367), ev(3, EventKind::Click, 1)},
       0.3f,
       0,
       1},
      {"minus1 and plus2",
       0.5f,
       0.5f,
       1,
       {ev(1, EventKind::Move, 690, 297), ev(3, EventKind::Click, 1),
        ev(5, EventKind::Move, 732, 367), ev(7, EventKind::Click, 1)},
       0.45f,
       0.55f,
       1},
      {"drag music left of the bar",
       0.3f,
       0.4f,
       1,
       {ev(1, EventKind::Move, 400, 297), ev(2, EventKind::Down, 1),
        ev(5, EventKind::Move, 100, 297), ev(7, EventKind::Up, 1)},
       0,
       0.4f,
       1},
      {"drag music right of the bar",
       0.3f,
       0.4f,
       1,
       {ev(1, EventKind::Move, 400, 297), ev(2, EventKind::Down, 1),
        ev(5, EventKind::Move, 900, 297), ev(7, EventKind::Up, 1)},
       1,
       0.4f,
       1},
      {"a drag keeps its bar when the pointer leaves it",
       0.3f,
       0.4f,
       1,
       {ev(1, EventKind::Move, 400, 297), ev(2, EventKind::Down, 1),
        ev(5, EventKind::Move, 510, 367), ev(7, EventKind::Up, 1)},
       0.5f,
       0.4f,
       1},
      {"a press outside held onto the sound bar",
       0.3f,
       0.4f,
       1,
       {ev(1, EventKind::Move, 300, 200), ev(2, EventKind::Down, 1),
        ev(5, EventKind::Move, 445, 367), ev(7, EventKind::Up, 1)},
       0.3f,
       0.25f,
       1},
      {"a click on a bar moves no knob",
       0.3f,
       0.4f,
       1,
       {ev(1, EventKind::Move, 600, 297), ev(3, EventKind::Click, 1)},
       0.3f,
       0.4f,
       1},
      {"the commentary bar",
       0.3f,
       0.4f,
       1,
       {ev(1, EventKind::Move, 575, 437), ev(2, EventKind::Down, 1), ev(5, EventKind::Up, 1)},
       0.3f,
       0.4f,
       0.75f},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so after the loop the log holds the last case alone.
    calls.clear();
    options.musicVol = c.music;
    options.soundVol = c.sound;
    options.commentVol = c.comment;
    run(c.script);
    EXPECT_NEAR(options.musicVol, c.music2, 1e-5) << c.name;
    EXPECT_NEAR(options.soundVol, c.sound2, 1e-5) << c.name;
    EXPECT_NEAR(options.commentVol, c.comment2, 1e-5) << c.name;
    // Must be back at 0 after every case, so that no drag carries over into the next one.
    EXPECT_EQ(options.last, 0) << c.name;
  }
  // Relies on the commentary case being last in the table, since earlier calls are wiped.
  EXPECT_GE(count("comment 0.75"), 1);
}

TEST_F(OverlayTest, EscapeRightAfterOpeningClosesAndSaves) {
  // With the old file gone, the value read below can only come from the save made on closing.
  std::filesystem::remove(TOptions::settingsPath());
  options.musicVol = 0.5f;
  const int frames = run({ev(1, EventKind::Key, plat::key::Escape)});
  // A full fade-out takes twenty frames, so this few shows that closing starts from the opacity
  // reached so far.
  EXPECT_LE(frames, 4);  // it had faded in only a little
  auto file = loadVCMFile(TOptions::settingsPath());
  EXPECT_FLOAT_EQ(file->getFloat("settings::musicVolume"), 0.5f);
}

TEST_F(OverlayTest, FadeInAndOutTakeTwentyFramesEach) {
  const int frames = run({ev(30, EventKind::Key, plat::key::Escape)});
  // Frames 0 to 30 make 31, the last one taking Escape, and the fade-out adds 20. The fallback
  // Escape at frame 60 is never reached.
  EXPECT_EQ(frames, 31 + 20);
  EXPECT_EQ(options.alpha, 0.0f);
}

TEST_F(OverlayTest, TogglesSwitchTheScreenAndTheMute) {
  options.fullScreen = 1;
  options.mute = 0;
  // The mute click comes after the display has been reopened as a window, so it also shows that
  // the overlay still takes input there.
  run({ev(1, EventKind::Move, 700, 484), ev(3, EventKind::Click, 1),
       ev(6, EventKind::Move, 700, 534), ev(8, EventKind::Click, 1)});
  EXPECT_EQ(options.fullScreen, 0);
  EXPECT_EQ(plat::graphicsDepth(), 0);  // a window now
  EXPECT_EQ(options.mute, 1);
  EXPECT_EQ(options.Gui->getItem("off")->_v, 1);
  EXPECT_EQ(options.Gui->getItem("on")->_v, 0);
  EXPECT_EQ(options.Gui->getItem("onMute")->_v, 1);
  auto file = loadVCMFile(TOptions::settingsPath());
  EXPECT_EQ(file->getFloat("settings::fullScreen"), 0.0f);
  EXPECT_EQ(file->getFloat("settings::mute"), 1.0f);
}

// A desktop without a full-screen mode: the game opens a window, the player
// is told once, and the toggle shows the window whatever is clicked.
TEST_F(OverlayTest, RefusedFullScreenShowsTheWindowAndIsToldOnce) {
  // Refuses every mode with a colour depth, so the full-screen requests fail and only a window,
  // depth 0, can open.
  plat::headless::setDisplayRule([](int, int, int depth) { return depth == 0; });
  plat::headless::clearMessages();
  options.fullScreen = 1;
  ASSERT_TRUE(options.openScreen());
  EXPECT_EQ(plat::graphicsDepth(), 0);
  EXPECT_EQ(options.fullScreen, 0);
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_NE(plat::headless::messages()[0].text.find("runs in a window"), std::string::npos);

  // No click here: the pointer only rests on the toggle once the fade-in is over, and the Escape
  // added by run() closes the overlay.
  run({ev(25, EventKind::Move, 700, 484)});
  EXPECT_EQ(options.Gui->getItem("off")->_v, 1) << "the toggle shows the window";
  EXPECT_EQ(options.Gui->getItem("on")->_v, 0);

  // The player asks for full screen twice: still a window, no second message.
  run({ev(1, EventKind::Move, 700, 484), ev(3, EventKind::Click, 1), ev(8, EventKind::Click, 1)});
  EXPECT_EQ(plat::graphicsDepth(), 0);
  EXPECT_EQ(options.fullScreen, 0);
  EXPECT_EQ(options.Gui->getItem("off")->_v, 1);
  // The messages were cleared only before the first refusal, so this count covers the later ones
  // too.
  EXPECT_EQ(plat::headless::messages().size(), 1u);
  auto file = loadVCMFile(TOptions::settingsPath());
  EXPECT_EQ(file->getFloat("settings::fullScreen"), 0.0f);
}

TEST_F(OverlayTest, WithoutTheBarImageNothingDragsAndNoValueGoesBad) {
  // The bar's width is the divisor when a drag is turned into a volume, so a missing image must
  // not lead to a division by zero.
  options.pasek = nullptr;
  options.musicVol = 0.3f;
  run({ev(1, EventKind::Move, 400, 297), ev(2, EventKind::Down, 1),
       ev(5, EventKind::Move, 600, 297), ev(7, EventKind::Up, 1)});
  EXPECT_EQ(options.musicVol, 0.3f);
  // This test sets no sound volume, so it asks only for a finite number.
  EXPECT_TRUE(std::isfinite(options.soundVol));
  auto file = loadVCMFile(TOptions::settingsPath());
  EXPECT_FLOAT_EQ(file->getFloat("settings::musicVolume"), 0.3f);
}

TEST_F(OverlayTest, WithoutItsFilesTheOverlayStillClosesAndSaves) {
  // The home folder holds none of the game's data, so running setup() again from there replaces
  // the loaded layout with a failed load.
  ASSERT_TRUE(plat::changeDir(home_));
  plat::headless::clearMessages();
  options.setup();
  EXPECT_EQ(plat::headless::messages().size(), 1u);  // the missing layout
  options.musicVol = 0.6f;
  // The button is still down when Escape arrives: the overlay must close all the same, with the
  // volume untouched by the press.
  run({ev(1, EventKind::Move, 400, 297), ev(2, EventKind::Down, 1),
       ev(5, EventKind::Key, plat::key::Escape)});
  auto file = loadVCMFile(TOptions::settingsPath());
  EXPECT_FLOAT_EQ(file->getFloat("settings::musicVolume"), 0.6f);
}

}  // namespace
