#pragma once

#include <functional>

// What the shell's per-frame code and the settings need of the profile manager
// and the sound manager, which are built on the shell and so cannot be called
// from it directly. The program entry connects them; until then (and wherever
// one is left empty) the call does nothing.
struct TShellHooks {
  std::function<void()> saveProfiles;
  // Brings a level being played to rest before the game is left: see saveOnLeaving.
  std::function<void()> settleTable;
  // Writes down a shoot-out's kick under way whose result is fixed: see saveOnLeaving.
  std::function<void()> settleShootOut;
  std::function<void()> updateSound;
  std::function<void()> pauseSounds;
  std::function<void()> resumeSounds;
  std::function<void(float)> setMusicVol;
  std::function<void(float)> setSoundVol;
  std::function<void(float)> setCommentVol;
  std::function<void()> stopAllMusic;
  std::function<void()> playMusicBack;

  // Every slot by its name and member, for the start-up check that none is
  // left empty; the build fails while a slot of the struct is not named here.
  template <class F>
  static constexpr void forEachSlot(F&& f) {
    f("saveProfiles", &TShellHooks::saveProfiles);
    f("settleTable", &TShellHooks::settleTable);
    f("settleShootOut", &TShellHooks::settleShootOut);
    f("updateSound", &TShellHooks::updateSound);
    f("pauseSounds", &TShellHooks::pauseSounds);
    f("resumeSounds", &TShellHooks::resumeSounds);
    f("setMusicVol", &TShellHooks::setMusicVol);
    f("setSoundVol", &TShellHooks::setSoundVol);
    f("setCommentVol", &TShellHooks::setCommentVol);
    f("stopAllMusic", &TShellHooks::stopAllMusic);
    f("playMusicBack", &TShellHooks::playMusicBack);
  }
};

extern TShellHooks shellHooks;

// Null-safe calls of the hooks.
void saveProfiles();
// The save of leaving the game by the window's close button, Alt+F4, the
// system's quit request or the end of the program: the level being played is
// brought to rest first (its cards land, the points in flight are counted, a
// level already decided is closed), and a shoot-out's kick whose result is
// fixed (the ball struck, the opponent's card picked) is written down, so the
// save resumes without losing or paying anything twice. The pause menu's
// MAIN MENU does not come here: it ends the card table's loop, and the table
// settles the level the same way and saves as it ends (TMainGame::finish).
void saveOnLeaving();
void callHook(const std::function<void()>& hook);
void callHook(const std::function<void(float)>& hook, float value);
