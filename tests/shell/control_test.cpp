#include "shellbase/control.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "datafile/vcmfile.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "shell/game.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"
#include "shelltest.h"

namespace {

using plat::headless::EventKind;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

using ControlTest = ShellTest;

TEST_F(ControlTest, PassTraceDispatchAndTail) {
  struct Case {
    const char* where;
    const char* trace;
    const char* next;
    int saves;
    bool goesOn;
  } cases[] = {
      {"more", "WHERE : MORE\n", "MAIN-MENU", 1, true},
      {"Start-New-World-Cup", "WHERE : START-NEW-WORLD-CUP\n", "TABELE", 1, true},
      {"nowhere", "WHERE : NOWHERE\nUNKNOWN STATE : NOWHERE -> MAIN-MENU\n", "MAIN-MENU", 1, true},
      {"", "WHERE : \nUNKNOWN STATE :  -> MAIN-MENU\n", "MAIN-MENU", 1, true},
      {"end", "WHERE : END\n", "end", 0, false},
  };
  for (const auto& c : cases) {
    calls.clear();
    Control::where = c.where;
    // Input left over from the screen that ended never reaches the next one.
    plat::headless::postKey(plat::key::Escape);
    plat::headless::postClick(1);
    plat::pollSystem();
    CaptureStdout();
    const bool goesOn = Control::pass();
    EXPECT_EQ(GetCapturedStdout(), c.trace) << c.where;
    EXPECT_EQ(goesOn, c.goesOn) << c.where;
    EXPECT_EQ(Control::where, c.next) << c.where;
    EXPECT_EQ(count("saveProfiles"), c.saves) << c.where;
    if (c.goesOn) {
      EXPECT_EQ(plat::keyHit(plat::key::Escape), 0) << c.where;
      EXPECT_EQ(plat::mouseHit(1), 0) << c.where;
    }
    plat::flushKeys();
    plat::flushMouse();
  }
}

// The help pages and the story, played by the automatic player, lead to states
// the machine knows.
TEST_F(ControlTest, HelpAndStoryLeadToRealStates) {
  ASSERT_TRUE(plat::graphics(1024, 768));
  TAutoInput input;
  autoinput::install(input);
  struct Case {
    const char* where;
    const char* next;
  } cases[] = {{"TUTORIAL", "MAIN-MENU"}, {"story", "GET-NEXT-LEVEL"}};
  for (const auto& c : cases) {
    Control::where = c.where;
    CaptureStdout();
    EXPECT_TRUE(Control::pass());
    GetCapturedStdout();
    EXPECT_EQ(Control::where, c.next) << c.where;
  }
  autoinput::uninstall();
}

TEST_F(ControlTest, PlayingALevelOnlyInTheCardTableState) {
  struct Case {
    const char* where;
    int playing;
  } cases[] = {
      {"MAIN-GAME", 1}, {"main-game", 1}, {"RESUME-QUEST", 0}, {"RESTART-LEVEL", 0}, {"", 0}};
  for (const auto& c : cases) {
    Control::where = c.where;
    EXPECT_EQ(Control::isPlayerPlayingLevel(), c.playing) << c.where;
  }
}

// The ways the program ends, through the real start-up and the menu. Each save of the profiles is
// recorded with whether the settings file exists at that moment (it is removed before the state
// machine starts), so the order of profile and settings saves shows.
class EndingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GTEST_FLAG_SET(death_test_style, "fast");
  }

  // Start-up with the given script (frames from now), then the settings file
  // removed and the in-memory music volume changed, so that a later write of
  // the settings shows.
  void startUp(std::vector<plat::headless::Event> script) {
    createGlobals();
    shellHooks.saveProfiles = [this] {
      const bool settings = std::filesystem::exists(TOptions::settingsPath());
      log += settings ? "P+" : "P-";
      std::fputs(settings ? "P+" : "P-", stderr);
    };
    // The logo intro comes first: Space, held over its first frames, skips it
    // to its fade, which ends well before kIntroFrames; the script counts from there.
    for (auto& e : script) e.frame += kIntroFrames;
    script.insert(script.begin(), {ev(0, EventKind::KeyDown, plat::key::Space),
                                   ev(2, EventKind::KeyUp, plat::key::Space)});
    plat::headless::setScript(script);
    init();
    // The menu takes its buttons and keys only while a player profile is current.
    auto player = std::make_shared<TProfile>();
    player->name = "Ala";
    profileManager.profile = player;
    std::filesystem::remove(TOptions::settingsPath());
    options.musicVol = 0.75f;
    plat::onEnd([] { finishAll(); });
  }

  static constexpr int kIntroFrames = 40;
  std::string log;
};

TEST_F(EndingTest, MenuExitSavesProfilesFourTimesAndTheSettingsOnce) {
  // Loading presents 6 frames; the menu's Escape comes a little later.
  startUp({ev(30, EventKind::Key, plat::key::Escape)});
  CaptureStdout();
  start();
  const std::string trace = GetCapturedStdout();
  ende();
  plat::runEndHook();
  EXPECT_EQ(log, "P-P-P-P+");  // menu, pass tail, ende (then the settings), finishAll
  EXPECT_EQ(trace, "WHERE : MAIN-MENU\nWHERE : END\n");
  auto file = loadVCMFile(TOptions::settingsPath());
  EXPECT_FLOAT_EQ(file->getFloat("settings::musicVolume"), 0.75f);
}

TEST_F(EndingTest, QuitFromTheTickSavesTwiceAndNoSettings) {
  struct Case {
    const char* name;
    std::vector<plat::headless::Event> script;
    const char* saves;
  } cases[] = {
      {"terminate request", {ev(30, EventKind::Quit)}, "^P-P-$"},
      {"left alt with f4",
       {ev(30, EventKind::KeyDown, plat::key::LAlt), ev(31, EventKind::Key, plat::key::F4)},
       "^P-P-$"},
      {"terminate on the pause screen",
       {ev(30, EventKind::Suspend), ev(35, EventKind::Quit)},
       "^P-$"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          startUp(c.script);
          start();
          std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), c.saves)
        << c.name;
    EXPECT_FALSE(std::filesystem::exists(TOptions::settingsPath())) << c.name;
  }
}

TEST_F(EndingTest, NoDisplayAtAllEndsTheStartUpWithAMessage) {
  plat::headless::setDisplayRule([](int, int, int) { return false; });
  EXPECT_EXIT(
      {
        createGlobals();
        plat::onEnd([] {
          for (const auto& m : plat::headless::messages()) std::fputs(m.text.c_str(), stderr);
        });
        init();
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(1), "^No display mode could be opened; the game ends.$");
}

TEST_F(EndingTest, StartUpNamesTheGameAndSeedsOnceAfterTheDisplay) {
  createGlobals();
  EXPECT_EQ(plat::appTitle(), "Vantorra");
  EXPECT_EQ(myFolderName, "Vantorra");
  EXPECT_EQ(deltaTime.dDelta, 1000.0f / 60.0f);
  plat::seedRnd(12345);
  init();
  EXPECT_TRUE(plat::headless::displayOpen());
  EXPECT_EQ(plat::headless::title(), "Vantorra");
  // Seeded from the clock, which reads 0 before the first frame.
  EXPECT_EQ(plat::rndSeed(), 0);
  EXPECT_EQ(myDocsFolder, dataFolder());
  EXPECT_FALSE(txtPaused.empty());
}

}  // namespace
