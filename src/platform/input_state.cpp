/*
 * Turns key, mouse and wheel events into the counts and flags the queries read. A press raises the
 * hit count and sets both the down flag and the this-frame flag. A release clears only the down
 * flag, so the held queries stay true until frameBegins clears the other.
 */
#include "platform/input_state.h"

#include <algorithm>

namespace plat {
void InputState::keyPressed(int vk) {
  if (!validKey(vk)) return;
  ++keyHits[vk];
  keyDown[vk] = true;
  keyPressedThisFrame[vk] = true;
}

void InputState::keyReleased(int vk) {
  if (validKey(vk)) keyDown[vk] = false;
}

// getChar returns 0 for an empty queue, so a 0 must not be queued.
void InputState::typed(int codePoint) {
  if (codePoint > 0) chars.push_back(codePoint);
}

void InputState::mousePressed(int button) {
  if (!validButton(button)) return;
  ++mouseHits[button];
  mouseDown[button] = true;
  mousePressedThisFrame[button] = true;
}

void InputState::mouseReleased(int button) {
  if (validButton(button)) mouseDown[button] = false;
}

void InputState::mouseMoved(int x, int y) {
  mouseX = x;
  mouseY = y;
}

void InputState::wheel(int steps) { mouseZ += steps; }

void InputState::frameBegins() {
  std::fill(std::begin(keyPressedThisFrame), std::end(keyPressedThisFrame), false);
  std::fill(std::begin(mousePressedThisFrame), std::end(mousePressedThisFrame), false);
}

bool InputState::keyHeld(int vk) const {
  // The range check comes first because it guards the array index.
  return validKey(vk) && (keyDown[vk] || keyPressedThisFrame[vk]);
}

bool InputState::mouseHeld(int button) const {
  return validButton(button) && (mouseDown[button] || mousePressedThisFrame[button]);
}

InputState& inputState() {
  static InputState state;
  return state;
}

}  // namespace plat
