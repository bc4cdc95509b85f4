/*
 * Runs the shell and GUI hooks against the real global sound manager and checks the outcome on the
 * platform's channels. The fixture rebuilds and loads the manager, then connects the hooks. One
 * test drives the options overlay with scripted input; the other calls shell hooks in sequence,
 * its pause and resume steps sharing one music channel.
 */
#include <gtest/gtest.h>

#include <new>

#include "gui/guisound.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "shell/paths.h"
#include "shell/wiring.h"
#include "shelltest.h"
#include "sound/globalsnd.h"

namespace {

using plat::headless::EventKind;

// The game's own wiring: the shell's hooks and the GUI's click sound reach
// the real sound manager, loaded with the shipped effects and music.
class SoundWiringTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    systemSetup();
    ASSERT_TRUE(plat::graphics(1024, 768, 32));
    options.setup();
    // Rebuilding in place gives each test a fresh manager at the same address, so existing
    // references to the global still reach it.
    globalSnd.~TGlobalSnd();
    new (&globalSnd) TGlobalSnd();
    globalSnd.setup();
    for (int n = 1; n <= 9; ++n) globalSnd._setupExctMusic(n);
    connectHooks();
  }
  void TearDown() override {
    guiClickHook = nullptr;
    guiOverHook = nullptr;
    ShellTest::TearDown();
  }

  static int clicksPlaying() {
    int n = 0;
    // Summing over both samples makes the count independent of which one the click used.
    for (const char* id : {"click-1", "click-2"})
      for (const auto& c : globalSnd.getSoundData(id)->chn) n += plat::channelPlaying(c) ? 1 : 0;
    return n;
  }
};

TEST_F(SoundWiringTest, AButtonOfTheOptionsOverlayClicksAndSetsTheMusicVolume) {
  // Both copies start equal, so one press of the plus must show as 0.3 + 0.05 = 0.35 in the
  // manager.
  options.musicVol = 0.3f;
  globalSnd.musicVol = 0.3f;
  // The plus of the music bar, then Escape before the click sound ends.
  plat::headless::setScript({ev(1, EventKind::Move, 732, 297), ev(3, EventKind::Click, 1),
                             ev(4, EventKind::Key, plat::key::Escape)});
  options.mainLoop(nullptr);
  EXPECT_EQ(clicksPlaying(), 1);
  EXPECT_NEAR(globalSnd.musicVol, 0.35f, 1e-5);
}

TEST_F(SoundWiringTest, TheShellHooksReachTheManager) {
  globalSnd.playMyMusic("tabs");
  const auto tabs = globalSnd.newMusicCHN;
  ASSERT_TRUE(plat::channelPlaying(tabs));
  // The channel is paused, not ended, which lets playMusicBack continue the same one.
  callHook(shellHooks.stopAllMusic);
  EXPECT_TRUE(plat::channelPaused(tabs));
  callHook(shellHooks.playMusicBack);
  EXPECT_TRUE(plat::channelPlaying(tabs));
  callHook(shellHooks.pauseSounds);
  EXPECT_TRUE(plat::channelPaused(tabs));
  callHook(shellHooks.resumeSounds);
  EXPECT_TRUE(plat::channelPlaying(tabs));
  const float before = globalSnd.newPer;
  callHook(shellHooks.updateSound);
  EXPECT_GT(globalSnd.newPer, before);
  globalSnd.commentChn = plat::cueSound(globalSnd.sounds[0]->snd);
  callHook(shellHooks.setCommentVol, 0.2f);
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.commentChn), 0.2f);
}

}  // namespace
