#pragma once

#include <string>

class TEkran;

// The automatic player's hand on the real screens. Installed on the headless
// backend, it asks the screen in front (TEkran::inFront) after every present
// to answer with the mouse and the keys (TEkran::autoPlay), one frame at a
// time, so tests and the runner play the game through the same input a
// player gives. Each screen that takes input answers for itself, next to the
// code that reads the clicks.
struct TAutoInput {
  unsigned seed = 0;
  // Play to go out: screens that can choose (mini-games, the card table's
  // effort) choose badly on purpose.
  bool losing = false;
  // The run has what it came for: the main menu leaves the game.
  bool leave = false;
  int frame = 0;  // presents since `frameOrigin`
  // The present that `frame` counts from: the whole-quest run moves it to the
  // start of every pass, so that what the automatic player does in a pass
  // does not hang on how many frames the passes before it took (a resumed
  // quest has played fewer of them).
  int frameOrigin = 0;
  // Retries spent on the level `retriedLevel` names (the table's out-of-moves
  // answer): a level that hands a retry back on every try would otherwise be
  // retried for ever.
  static constexpr int kRetriesPerLevel = 2;
  int retries = 0;
  long retriedLevel = -1;

  // The pointer moves to the virtual point (x, y) and clicks there; the
  // screen is not asked again for `settle` frames, so it can take the click
  // and move on.
  void click(int x, int y, int settle = 20);
  // Clicks the middle of the screen's widget of that id where it is drawn,
  // as a player would, whatever its hit rectangle says; false (and nothing
  // posted) when the screen's layout has no such widget.
  bool clickWidget(const TEkran& screen, const std::string& id, int settle = 20);
  // The pointer moves to (x, y) and the left button goes down and stays
  // down until `release` (aiming, charging, dragging).
  void press(int x, int y, int settle = 20);
  void release(int settle = 20);
  // A key (virtual-key number, platform/keys.h) is pressed and released.
  void key(int vk, int settle = 20);
  // Types the text, then waits `settle` frames.
  void type(const std::string& utf8, int settle = 20);
  // The run cannot go on from this screen: it is named once ("nothing
  // answers"), `gaveUp` is set and the game is asked to close, as a player
  // who gives up closes the window.
  void giveUp(TEkran& screen);
  // Asks nothing of the screen for `frames` frames.
  void wait(int frames) { waitFrames = frames; }

  int waitFrames = 0;
  bool gaveUp = false;
};

namespace autoinput {

// Installs the player on the headless backend's input hook; from then on
// every present asks the screen in front to answer. A screen in front that
// does not answer is reported once ("AUTO-PLAYER : nothing answers <id>").
// `input` must outlive the installation.
void install(TAutoInput& input);
// What the installed player does after the present of `frame`: a runner that
// watches the frames itself calls it from its own input hook.
void answer(TAutoInput& input, int frame);
void uninstall();

}  // namespace autoinput
