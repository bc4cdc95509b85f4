/*
 * Translates one reported key event into InputState calls, adding the generic key for a left or
 * right modifier and a queued character for three control keys.
 */
#include "platform/key_events.h"

#include "platform/keys.h"

namespace plat {
namespace {

// A result of 0 means that vk is not one side of a modifier.
int genericModifier(int vk) {
  switch (vk) {
    case key::LShift:
    case key::RShift:
      return key::Shift;
    case key::LControl:
    case key::RControl:
      return key::Control;
    case key::LAlt:
    case key::RAlt:
      return key::Alt;
    default:
      return 0;
  }
}

}  // namespace

void keyGoesDown(InputState& input, int vk, bool repeat) {
  if (!repeat) {
    input.keyPressed(vk);
    if (const int generic = genericModifier(vk)) input.keyPressed(generic);
  }
  if (vk == key::Backspace || vk == key::Enter || vk == key::Escape) input.typed(vk);
}

void keyGoesUp(InputState& input, int vk) {
  input.keyReleased(vk);
  if (const int generic = genericModifier(vk)) {
    // Left and right of a pair are neighbours, the left one even.
    const int other = vk % 2 == 0 ? vk + 1 : vk - 1;
    // Letting go of RShift (161) checks LShift (160); if that is still down, Shift (16) stays down
    // too.
    if (!input.keyDown[other]) input.keyReleased(generic);
  }
}

}  // namespace plat
