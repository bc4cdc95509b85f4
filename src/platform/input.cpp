/*
 * Free functions through which the game reads keys, typed characters and the mouse from the one
 * shared InputState. pollSystem has the backend put new events into that state, and the queries
 * then read it. The hit and character queries also consume what they return, while the held and
 * position queries change nothing.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/input_state.h"

namespace plat {
void pollSystem() { backend().poll(inputState()); }

int keyHit(int key) {
  if (!validKey(key)) return 0;
  // Three presses since the last query give 3 once and then 0, so two callers asking about the
  // same key share one count.
  const int hits = inputState().keyHits[key];
  inputState().keyHits[key] = 0;
  return hits;
}

bool keyDown(int key) { return inputState().keyHeld(key); }

int getChar() {
  auto& chars = inputState().chars;
  if (chars.empty()) return 0;
  const int c = chars.front();
  chars.pop_front();
  return c;
}

// A key still held reads as up afterwards until it is pressed anew, since keyGoesDown skips
// keyPressed for repeats.
void flushKeys() {
  InputState& s = inputState();
  std::fill(std::begin(s.keyHits), std::end(s.keyHits), 0);
  std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
  std::fill(std::begin(s.keyPressedThisFrame), std::end(s.keyPressedThisFrame), false);
  s.chars.clear();
}

int mouseHit(int button) {
  if (!validButton(button)) return 0;
  const int hits = inputState().mouseHits[button];
  inputState().mouseHits[button] = 0;
  return hits;
}

bool mouseDown(int button) { return inputState().mouseHeld(button); }

int mouseX() { return inputState().mouseX; }
int mouseY() { return inputState().mouseY; }
int mouseZ() { return inputState().mouseZ; }

void moveMouse(int x, int y) {
  backend().moveMouse(x, y);
  inputState().mouseMoved(x, y);  // seen at once, not only after the next poll
}

void flushMouse() {
  InputState& s = inputState();
  std::fill(std::begin(s.mouseHits), std::end(s.mouseHits), 0);
  std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
  std::fill(std::begin(s.mousePressedThisFrame), std::end(s.mousePressedThisFrame), false);
  // The pointer position is kept; only the wheel total starts again.
  s.mouseZ = 0;
}

bool appSuspended() { return inputState().suspended; }
bool appTerminate() { return inputState().terminate; }

void showMouse() { backend().showMouse(true); }
void hideMouse() { backend().showMouse(false); }

}  // namespace plat
