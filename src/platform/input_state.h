#pragma once

#include <deque>

#include "platform/keys.h"

namespace plat {

// What the backends feed and the input queries read.
struct InputState {
  int keyHits[key::Count] = {};
  bool keyDown[key::Count] = {};
  std::deque<int> chars;
  int mouseHits[4] = {};
  bool mouseDown[4] = {};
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
};

InputState& inputState();

}  // namespace plat
