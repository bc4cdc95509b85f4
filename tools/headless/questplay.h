#pragma once

#include <string>
#include <vector>

class TEkran;

// The whole-quest player: the real game (start-up, state machine, every
// screen) with a player that looks at the screen in front (TEkran::inFront)
// and answers it with the mouse and the keys, one frame at a time, through
// the headless backend's input. Each screen that takes input brings its own
// responder from a file of its own (questplay_<name>.cpp) with
// VANTORRA_QUEST_RESPONDER, so a new screen is one new file.
namespace questplay {

// What the responders share about the run, and their means to act.
struct Run {
  unsigned seed = 0;
  // Play to go out: responders that can choose (mini-games, the card table's
  // effort) choose badly on purpose.
  bool losing = false;
  int frame = 0;  // presents so far

  // The pointer moves to the virtual point (x, y) and clicks there; the
  // responder is not asked again for `settle` frames, so the screen can take
  // the click and move on.
  void click(int x, int y, int settle = 20);
  // Clicks the middle of the screen's widget of that id; false (and nothing
  // posted) when the screen's layout has no such widget.
  bool clickWidget(const TEkran& screen, const std::string& id, int settle = 20);
  // A key (virtual-key number, platform/keys.h) is pressed and released.
  void key(int vk, int settle = 20);
  // Types the text, then waits `settle` frames.
  void type(const std::string& utf8, int settle = 20);
  // Asks nothing of the responder for `frames` frames.
  void wait(int frames) { waitFrames = frames; }

  int waitFrames = 0;
};

struct Responder {
  const char* name;  // for the trace: "QUEST-PLAYER : <name>"
  // The screen it answers; it is asked only while that screen is in front.
  TEkran* screen;
  // Posts this frame's input for the screen (or nothing, while it waits for
  // an animation). Called after each present while the screen is in front
  // and no wait is pending.
  void (*act)(Run& run, TEkran& screen);
};

const std::vector<Responder>& responders();

// Installs the player on the headless backend's present hook; from then on
// every present asks the responder of the screen in front. A screen in front
// with no responder is reported once ("QUEST-PLAYER : no responder for <id>").
void install(Run& run);
void uninstall();

struct Registrar {
  explicit Registrar(const Responder& responder);
};

}  // namespace questplay

#define VANTORRA_QUEST_RESPONDER(id, ...) \
  static const questplay::Registrar questplay_responder_##id(questplay::Responder{__VA_ARGS__})
