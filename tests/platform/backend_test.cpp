#include "platform/backend.h"

#include <gtest/gtest.h>

#include "platform/input_state.h"
#include "platform/key_events.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_keys.h"

namespace {

TEST(Backend, HeadlessIsMadeOnFirstUseAndStartupStartsClean) {
  plat::shutdown();
  EXPECT_TRUE(plat::isHeadless());
  EXPECT_GT(plat::backend().desktopWidth(), 0);  // made on first use

  plat::inputState().keyPressed(plat::key::LAlt);
  plat::inputState().typed('x');
  plat::inputState().terminate = true;
  plat::backend().delay(40);
  plat::startup(plat::BackendKind::Headless);
  EXPECT_EQ(plat::backendKind(), plat::BackendKind::Headless);
  EXPECT_FALSE(plat::inputState().keyDown[plat::key::LAlt]);
  EXPECT_TRUE(plat::inputState().chars.empty());
  EXPECT_FALSE(plat::inputState().terminate);
  EXPECT_EQ(plat::backend().millisecs(), 0);
  plat::shutdown();
}

// SDL keycodes of letters and digits are their ASCII characters; scancodes
// are USB usage numbers (A = 4, 1 = 30, 0 = 39, Enter = 40, F1 = 58 ...).
TEST(Backend, SdlKeysMapToVirtualKeys) {
  using namespace plat::key;
  constexpr int kNoKeycode = 0x40000000;  // SDL's flag for keys without a character
  struct Case {
    int keycode, scancode, vk;
  } const cases[] = {
      {'a', 4, A},
      {'z', 29, A + 25},
      {'q', 4, A + 16},  // a French layout: the key left of Z types 'q'
      {0x0444, 4, A},    // a Cyrillic letter: falls back to the key's place
      {'1', 30, Num0 + 1},
      {'0', 39, Num0},
      {'&', 30, Num0 + 1},  // the French top row types symbols
      {'\r', 40, Enter},
      {kNoKeycode | 88, 88, Enter},  // the keypad's Enter
      {27, 41, Escape},
      {8, 42, Backspace},
      {'\t', 43, Tab},
      {' ', 44, Space},
      {kNoKeycode | 58, 58, F1},
      {kNoKeycode | 61, 61, F4},
      {kNoKeycode | 69, 69, F1 + 11},
      {kNoKeycode | 79, 79, Right},
      {kNoKeycode | 80, 80, Left},
      {kNoKeycode | 81, 81, Down},
      {kNoKeycode | 82, 82, Up},
      {127, 76, Delete},
      {kNoKeycode | 87, 87, NumAdd},
      {kNoKeycode | 86, 86, NumSubtract},
      {kNoKeycode | 98, 98, Numpad0},
      {kNoKeycode | 224, 224, LControl},
      {kNoKeycode | 225, 225, LShift},
      {kNoKeycode | 226, 226, LAlt},
      {kNoKeycode | 228, 228, RControl},
      {kNoKeycode | 229, 229, RShift},
      {kNoKeycode | 230, 230, RAlt},
      {kNoKeycode | 127, 127, 0},  // a key the game cannot name
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::sdlkeys::virtualKey(c.keycode, c.scancode), c.vk)
        << "keycode " << c.keycode << " scancode " << c.scancode;
}

// Both backends report keys through the same two steps.
TEST(Backend, KeyEventsKeepGenericModifiersAndCharacters) {
  using namespace plat::key;
  struct Step {
    bool down;
    int vk;
    bool repeat;
    bool shiftDown;  // the generic key after the step
    int shiftHits;   // its hits so far
    int chars;       // characters queued so far
  } const steps[] = {
      {true, LShift, false, true, 1, 0},   {true, RShift, false, true, 2, 0},
      {false, LShift, false, true, 2, 0},  // the right one still holds it
      {false, RShift, false, false, 2, 0}, {true, Escape, false, false, 2, 1},
      {true, Escape, true, false, 2, 2},  // a repeat types again, hits once
      {false, Escape, false, false, 2, 2}, {true, A, false, false, 2, 2},
  };
  plat::InputState input;
  for (const auto& s : steps) {
    if (s.down)
      plat::keyGoesDown(input, s.vk, s.repeat);
    else
      plat::keyGoesUp(input, s.vk);
    EXPECT_EQ(input.keyDown[Shift], s.shiftDown) << s.vk;
    EXPECT_EQ(input.keyHits[Shift], s.shiftHits) << s.vk;
    EXPECT_EQ(input.chars.size(), size_t(s.chars)) << s.vk;
  }
  EXPECT_EQ(input.keyHits[Escape], 1);
  EXPECT_EQ(input.chars.front(), 27);
  EXPECT_TRUE(input.keyDown[A]);
  EXPECT_FALSE(input.keyDown[Control]);
}

}  // namespace
