#pragma once

// The translation of SDL's keys into the Windows-numbered virtual keys of
// keys.h. Plain ints, so callers need not include SDL: `keycode` is an
// SDL_Keycode, `scancode` an SDL_Scancode (the USB usage number).
namespace plat::sdlkeys {

// Letters and digits follow the keyboard layout (the key that types 'a' is A)
// and fall back to the key's position on layouts without Latin letters;
// every other key is taken by its position. 0 for keys the game cannot name.
int virtualKey(int keycode, int scancode);

}  // namespace plat::sdlkeys
