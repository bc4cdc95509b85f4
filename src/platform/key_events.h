#pragma once

#include "platform/input_state.h"

// A key going down or up, as both backends report it, so scripted keys and
// real ones look the same to the game.
namespace plat {

// Left and right Shift, Control and Alt also count as the generic key (16,
// 17, 18) that names either side. Backspace, Enter and Escape queue their
// character (8, 13, 27) as a keyboard does, on repeats too; a repeat adds no
// hit.
void keyGoesDown(InputState& input, int vk, bool repeat = false);
// The generic key stays down while the other side is still held.
void keyGoesUp(InputState& input, int vk);

}  // namespace plat
