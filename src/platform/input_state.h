#pragma once

#include <deque>

#include "platform/keys.h"

namespace plat {

// The key and button numbers the input state keeps.
inline bool validKey(int vk) { return vk >= 0 && vk < key::Count; }
inline bool validButton(int button) { return button >= 1 && button <= 3; }

// What the backends feed and the input queries read. `keyDown` and
// `mouseDown` are the keys and buttons down now; the held queries also count
// a press made since the current frame began, so that a press and release
// that both fall between two frames (a quick click, a touchpad tap, a key
// tap) still reads as held for the one frame that follows them.
struct InputState {
  int keyHits[key::Count] = {};
  bool keyDown[key::Count] = {};
  bool keyPressedThisFrame[key::Count] = {};
  std::deque<int> chars;
  int mouseHits[4] = {};
  bool mouseDown[4] = {};
  bool mousePressedThisFrame[4] = {};
  int mouseX = 0;
  int mouseY = 0;
  int mouseZ = 0;
  bool suspended = false;
  bool terminate = false;

  void keyPressed(int vk);
  void keyReleased(int vk);
  void typed(int codePoint);
  void mousePressed(int button);
  void mouseReleased(int button);
  void mouseMoved(int x, int y);
  void wheel(int steps);

  // A frame has been presented: the presses of the frame before have had it.
  void frameBegins();
  bool keyHeld(int vk) const;
  bool mouseHeld(int button) const;
};

InputState& inputState();

}  // namespace plat
