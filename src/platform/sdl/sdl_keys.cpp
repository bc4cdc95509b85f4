/*
 * Turns one SDL key press into one virtual key number, without keeping any state. The tests run
 * from layout to position: the character the key types decides first, then the contiguous scancode
 * ranges are handled by arithmetic, and whatever is left is looked up in a table.
 */
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include "platform/keys.h"

namespace plat::sdlkeys {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  int vk;
};

// Each scancode stands here once, so row order does not matter, but two scancodes may share a
// number: both Enter keys give key::Enter and callers cannot tell them apart. A row for a letter,
// a top-row digit or F1 to F12 would never be reached, as virtualKey returns before the search.
constexpr ScancodeKey kByPosition[] = {
    {SDL_SCANCODE_BACKSPACE, key::Backspace},
    {SDL_SCANCODE_TAB, key::Tab},
    {SDL_SCANCODE_RETURN, key::Enter},
    {SDL_SCANCODE_KP_ENTER, key::Enter},
    {SDL_SCANCODE_PAUSE, key::Pause},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, key::Escape},
    {SDL_SCANCODE_SPACE, key::Space},
    {SDL_SCANCODE_PAGEUP, key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, key::PageDown},
    {SDL_SCANCODE_END, key::End},
    {SDL_SCANCODE_HOME, key::Home},
    {SDL_SCANCODE_LEFT, key::Left},
    {SDL_SCANCODE_UP, key::Up},
    {SDL_SCANCODE_RIGHT, key::Right},
    {SDL_SCANCODE_DOWN, key::Down},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, key::Insert},
    {SDL_SCANCODE_DELETE, key::Delete},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, key::Numpad0},
    {SDL_SCANCODE_KP_1, key::Numpad0 + 1},
    {SDL_SCANCODE_KP_2, key::Numpad0 + 2},
    {SDL_SCANCODE_KP_3, key::Numpad0 + 3},
    {SDL_SCANCODE_KP_4, key::Numpad0 + 4},
    {SDL_SCANCODE_KP_5, key::Numpad0 + 5},
    {SDL_SCANCODE_KP_6, key::Numpad0 + 6},
    {SDL_SCANCODE_KP_7, key::Numpad0 + 7},
    {SDL_SCANCODE_KP_8, key::Numpad0 + 8},
    {SDL_SCANCODE_KP_9, key::Numpad0 + 9},
    {SDL_SCANCODE_KP_MULTIPLY, key::NumMultiply},
    {SDL_SCANCODE_KP_PLUS, key::NumAdd},
    {SDL_SCANCODE_KP_MINUS, key::NumSubtract},
    {SDL_SCANCODE_KP_PERIOD, key::NumDecimal},
    {SDL_SCANCODE_KP_DIVIDE, key::NumDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, key::LShift},
    {SDL_SCANCODE_RSHIFT, key::RShift},
    {SDL_SCANCODE_LCTRL, key::LControl},
    {SDL_SCANCODE_RCTRL, key::RControl},
    {SDL_SCANCODE_LALT, key::LAlt},
    {SDL_SCANCODE_RALT, key::RAlt},
    // The punctuation keys of a US keyboard, numbered as Windows numbers them.
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

}  // namespace

int virtualKey(int keycode, int scancode) {
  // SDL keycodes of printable keys are their unshifted characters, so 'c' gives key::A + 2. On a
  // German keyboard the key at SDL_SCANCODE_Y types 'z' and becomes Z.
  if (keycode >= 'a' && keycode <= 'z') return key::A + (keycode - 'a');
  // Keypad digits have keycodes of their own outside '0' to '9', so they pass on to the table and
  // stay distinct from the top row.
  if (keycode >= '0' && keycode <= '9') return key::Num0 + (keycode - '0');
  // Reached when the key types neither a Latin letter nor a digit, as on a Cyrillic layout.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return key::A + (scancode - SDL_SCANCODE_A);
  // The top row runs 1 .. 9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return key::Num0 + 1 + (scancode - SDL_SCANCODE_1);
  // SDL numbers 0 after 9, so it cannot share the subtraction above.
  if (scancode == SDL_SCANCODE_0) return key::Num0;
  // F13 and up are not contiguous with F12 and end as 0.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return key::F1 + (scancode - SDL_SCANCODE_F1);
  for (const auto& entry : kByPosition)
    if (entry.scancode == scancode) return entry.vk;
  return 0;
}

}  // namespace plat::sdlkeys
