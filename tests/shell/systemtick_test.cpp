#include "shellbase/systemtick.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "extras/moregames.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens/popup.h"
#include "shell/game.h"
#include "shelltest.h"

namespace {

class SystemTickTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(plat::graphics(1024, 768));
  }

  // Runs `frames` frames of a screen loop whose update begins with the tick.
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      plat::cls();
      _updateSystem();
      plat::flip();
    }
  }

  // In the child of a death test: every profile save is written to stderr,
  // and the end-of-program hook (the real start-up registers finishAll) too.
  void recordToStderr() {
    shellHooks.saveProfiles = [] { std::fputs("[save]", stderr); };
    shellHooks.settleTable = [] { std::fputs("[settle]", stderr); };
    plat::onEnd([] { std::fputs("[hook-save]", stderr); });
  }
};

TEST_F(SystemTickTest, TickStepsTheSoundManagerOncePerFrame) {
  runFrames(5);
  EXPECT_EQ(count("updateSound"), 5);
  EXPECT_EQ(count("saveProfiles"), 0);
}

TEST_F(SystemTickTest, F4AloneOrAltAloneDoesNotQuit) {
  plat::headless::postKey(plat::key::F4);
  runFrames(3);
  // F4's hit stays counted until asked for: without this flush, holding left
  // Alt now would quit (the quit rows below show that).
  plat::flushKeys();
  plat::headless::post(ev(0, plat::headless::EventKind::KeyDown, plat::key::LAlt));
  runFrames(3);
  EXPECT_EQ(count("saveProfiles"), 0);
}

TEST_F(SystemTickTest, QuitRequestsSaveTheProfilesAndEndAtOnce) {
  struct Case {
    const char* name;
    std::vector<plat::headless::Event> events;
  } cases[] = {
      {"alt+f4",
       {ev(1, plat::headless::EventKind::KeyDown, plat::key::LAlt),
        ev(2, plat::headless::EventKind::Key, plat::key::F4)}},
      {"f4 hit before alt is held",
       {ev(1, plat::headless::EventKind::Key, plat::key::F4),
        ev(3, plat::headless::EventKind::KeyDown, plat::key::LAlt)}},
      {"terminate", {ev(2, plat::headless::EventKind::Quit)}},
  };
  for (auto& c : cases) {
    EXPECT_EXIT(
        {
          recordToStderr();
          plat::headless::setScript(c.events);
          runFrames(10);
          std::fputs("[not ended]", stderr);
          std::_Exit(3);
        },
        // The table is brought to rest before the save, as for every way of leaving.
        ::testing::ExitedWithCode(0), "^\\[settle\\]\\[save\\]\\[hook-save\\]$")
        << c.name;
  }
}

// A window closed while a message box or the more-games carousel is open
// neither answers the box nor leaves the carousel: each waits for its own
// answer or exit, and the kept quit request then ends the game, saved, at the
// next full tick of the screen that opened it.
TEST_F(SystemTickTest, AQuitDuringABoxOrTheCarouselWaitsForTheNextTick) {
  using plat::headless::EventKind;
  struct Case {
    const char* name;
    std::function<std::string()> open;
    int answerKey;
    const char* result;
  };
  const Case cases[] = {
      {"message box", [] { return std::to_string(yesOrNo("Leave?", nullptr)); }, plat::key::Enter,
       "1"},
      {"more-games carousel",
       [] {
         moreGames.prepare();
         return moreGames.mainLoop();
       },
       plat::key::Escape, "MAIN-MENU"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          myPopUp.setup();
          moreGames.setup();
          recordToStderr();
          runFrames(2);
          const int now = plat::headless::frameCount();
          plat::headless::setScript(
              {ev(now + 3, EventKind::Quit), ev(now + 30, EventKind::Key, c.answerKey)});
          std::fputs(("[" + c.open() + "]").c_str(), stderr);
          if (plat::headless::frameCount() < now + 30)
            std::fputs("[left before its answer]", stderr);
          if (!plat::appTerminate()) std::fputs("[request lost]", stderr);
          runFrames(3);
          std::fputs("[not ended]", stderr);
          std::_Exit(3);
        },
        ::testing::ExitedWithCode(0),
        std::string("^\\[") + c.result + "\\]\\[settle\\]\\[save\\]\\[hook-save\\]$")
        << c.name;
  }
}

TEST_F(SystemTickTest, PauseScreenRunsWhileSuspendedAndKeepsDeltaFresh) {
  using plat::headless::EventKind;
  plat::headless::setScript({ev(2, EventKind::Suspend), ev(30, EventKind::Resume)});
  txtPaused = "PAUSED";
  int framesSeen = 0;
  plat::headless::setPresentHook([&](const plat::Pixmap&, int) { ++framesSeen; });
  runFrames(5);
  plat::headless::setPresentHook(nullptr);
  // Frames 1-2 by the screen, 28 pause frames until the resume, then 3 more.
  EXPECT_EQ(framesSeen, 5 + 28);
  EXPECT_EQ(count("pauseSounds"), 1);
  EXPECT_EQ(count("resumeSounds"), 1);
  EXPECT_EQ(count("updateSound"), 5);
  EXPECT_NEAR(delta, 0.96f, 0.07f);
  // The pause call lies between two sound steps.
  std::vector<std::string> order;
  for (const auto& c : calls)
    if (c != "updateSound" || order.empty() || order.back() != "updateSound") order.push_back(c);
  EXPECT_EQ(order, (std::vector<std::string>{"updateSound", "pauseSounds", "resumeSounds",
                                             "updateSound"}));
}

TEST_F(SystemTickTest, PauseScreenDarkensTheGrabbedFrame) {
  using plat::headless::EventKind;
  plat::setClsColor(200, 200, 200);
  plat::headless::setScript({ev(1, EventKind::Suspend), ev(4, EventKind::Resume)});
  plat::PixmapPtr shot;
  plat::headless::setPresentHook([&](const plat::Pixmap& fb, int frame) {
    if (frame == 3) shot = fb.copy();
  });
  txtPaused = "";
  runFrames(3);
  plat::headless::setPresentHook(nullptr);
  ASSERT_TRUE(shot);
  const uint32_t px = shot->readPixel(10, 10);
  EXPECT_NEAR(static_cast<int>((px >> 16) & 0xff), 100, 2);  // 200 under half black
}

TEST_F(SystemTickTest, QuitDuringThePauseEndsWithoutASaveOfItsOwn) {
  using plat::headless::EventKind;
  EXPECT_EXIT(
      {
        recordToStderr();
        plat::headless::setScript({ev(1, EventKind::Suspend), ev(5, EventKind::Quit)});
        runFrames(3);
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "^\\[hook-save\\]$");
}

// The end of the program (window closed, the pause screen's quit) and the
// pause menu's MAIN MENU save through the same path as a quit request: the
// table and a shoot-out's kick are settled first.
TEST_F(SystemTickTest, EveryWayOfLeavingSettlesTheTableBeforeTheSave) {
  finishAll();
  saveOnLeaving();
  EXPECT_EQ(calls, (std::vector<std::string>{"settleTable", "settleShootOut", "saveProfiles",
                                             "settleTable", "settleShootOut", "saveProfiles"}));
}

TEST(CopyListTest, KeepsOrderAndDropsNulls) {
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
  const std::vector<std::shared_ptr<int>> list = {a, nullptr, b, nullptr};
  const auto copy = copyList(list);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0], a);
  EXPECT_EQ(copy[1], b);
  EXPECT_TRUE(copyList(std::vector<std::shared_ptr<int>>{}).empty());
}

}  // namespace
