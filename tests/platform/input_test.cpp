#include "platform/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/input_state.h"
#include "platform/key_events.h"

namespace {

namespace key = plat::key;

class Input : public testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::flushKeys();
    plat::flushMouse();
  }
  plat::InputState& state = plat::inputState();
};

TEST_F(Input, KeyHitsCountUntilAskedAndDownFollowsTheKey) {
  state.keyPressed(key::Space);
  state.keyReleased(key::Space);
  state.keyPressed(key::Space);
  state.keyPressed(key::F4);
  EXPECT_TRUE(plat::keyDown(key::Space));
  EXPECT_EQ(plat::keyHit(key::Space), 2);
  EXPECT_EQ(plat::keyHit(key::Space), 0);  // asking clears the count
  EXPECT_TRUE(plat::keyDown(key::Space));  // but not the held state
  state.keyReleased(key::Space);
  state.frameBegins();
  EXPECT_FALSE(plat::keyDown(key::Space));
  // An unasked hit stays counted across polls until asked or flushed.
  plat::pollSystem();
  EXPECT_EQ(plat::keyHit(key::F4), 1);

  // Codes outside the table are ignored, never out of bounds.
  for (int bad : {-1, key::Count, 100000}) {
    state.keyPressed(bad);
    state.keyReleased(bad);
    EXPECT_EQ(plat::keyHit(bad), 0);
    EXPECT_FALSE(plat::keyDown(bad));
  }
}

// A press and release that both fall between two frames still read as held
// by the frame that follows them, and by that frame only; a press or release
// seen by an earlier frame keeps its plain meaning.
TEST_F(Input, APressReleasedBetweenFramesIsHeldForOneFrame) {
  enum Step { Press, Release, Frame };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // after a frame that saw the button up
    bool heldNow;
    bool heldNextFrame;
  } const cases[] = {
      {"tap", {Press, Release}, true, false},
      {"two taps", {Press, Release, Press, Release}, true, false},
      {"press kept down", {Press}, true, true},
      {"release of an older press", {Press, Frame, Release}, false, false},
      {"tap of a button already down", {Press, Frame, Release, Press, Release}, true, false},
      {"release and press again", {Press, Frame, Release, Press}, true, true},
      {"tap in the frame before", {Press, Release, Frame}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::flushKeys();
    plat::flushMouse();
    state.frameBegins();
    for (Step step : c.steps) {
      if (step == Press) state.mousePressed(1), plat::keyGoesDown(state, key::LShift);
      if (step == Release) state.mouseReleased(1), plat::keyGoesUp(state, key::LShift);
      if (step == Frame) state.frameBegins();
    }
    EXPECT_EQ(plat::mouseDown(1), c.heldNow);
    EXPECT_EQ(plat::keyDown(key::LShift), c.heldNow);
    EXPECT_EQ(plat::keyDown(key::Shift), c.heldNow) << "the generic key follows its side";
    EXPECT_EQ(plat::mouseDown(1), c.heldNow) << "reading does not use it up";
    EXPECT_FALSE(plat::mouseDown(2));
    EXPECT_FALSE(plat::keyDown(key::RShift));
    state.frameBegins();
    EXPECT_EQ(plat::mouseDown(1), c.heldNextFrame);
    EXPECT_EQ(plat::keyDown(key::LShift), c.heldNextFrame);
    EXPECT_EQ(plat::keyDown(key::Shift), c.heldNextFrame);
  }

  // Flushing forgets a tap as it forgets a held button.
  state.frameBegins();
  state.mousePressed(1);
  state.mouseReleased(1);
  plat::keyGoesDown(state, key::Space);
  plat::keyGoesUp(state, key::Space);
  plat::flushMouse();
  plat::flushKeys();
  EXPECT_FALSE(plat::mouseDown(1));
  EXPECT_FALSE(plat::keyDown(key::Space));
}

// Through the headless backend and flip, as a screen reads it: a click and a
// key tap posted for one frame read as held after that frame's flip, and no
// longer after the next one.
TEST_F(Input, ScriptedTapsReadAsHeldForTheFrameAfterThem) {
  ASSERT_TRUE(plat::graphics(64, 64, 0, 60));
  plat::flip();
  plat::headless::Event down, up, tap;
  down.kind = plat::headless::EventKind::Down;
  down.a = 1;
  up.kind = plat::headless::EventKind::Up;
  up.a = 1;
  tap.kind = plat::headless::EventKind::Key;
  tap.a = key::Space;
  for (auto* e : {&down, &up, &tap}) e->frame = plat::headless::frameCount() + 1;
  plat::headless::setScript({down, up, tap});
  plat::pollSystem();
  EXPECT_FALSE(plat::mouseDown(1)) << "not yet due";
  plat::flip();
  EXPECT_TRUE(plat::mouseDown(1));
  EXPECT_TRUE(plat::keyDown(key::Space));
  plat::pollSystem();  // a second poll in the same frame keeps it
  EXPECT_TRUE(plat::mouseDown(1));
  EXPECT_TRUE(plat::keyDown(key::Space));
  plat::flip();
  EXPECT_FALSE(plat::mouseDown(1));
  EXPECT_FALSE(plat::keyDown(key::Space));
  EXPECT_EQ(plat::mouseHit(1), 1) << "still one press";
  EXPECT_EQ(plat::keyHit(key::Space), 1);
}

TEST_F(Input, TypedCharactersQueueInOrder) {
  for (int c : {int{'a'}, 0x141, 8, 13, 27}) state.typed(c);
  state.typed(0);  // not a character
  for (int c : {int{'a'}, 0x141, 8, 13, 27}) EXPECT_EQ(plat::getChar(), c);
  EXPECT_EQ(plat::getChar(), 0);
}

TEST_F(Input, FlushKeysClearsHitsDownAndCharacters) {
  state.keyPressed(key::A);
  state.typed('a');
  plat::flushKeys();
  EXPECT_EQ(plat::keyHit(key::A), 0);
  EXPECT_FALSE(plat::keyDown(key::A));
  EXPECT_EQ(plat::getChar(), 0);
}

TEST_F(Input, MouseButtonsCountPerButton) {
  state.mousePressed(1);
  state.mouseReleased(1);
  state.mousePressed(1);
  state.mousePressed(2);
  EXPECT_EQ(plat::mouseHit(1), 2);
  EXPECT_EQ(plat::mouseHit(1), 0);
  EXPECT_TRUE(plat::mouseDown(1));
  EXPECT_EQ(plat::mouseHit(2), 1);
  EXPECT_EQ(plat::mouseHit(3), 0);
  for (int bad : {0, 4, -1}) {
    state.mousePressed(bad);
    EXPECT_EQ(plat::mouseHit(bad), 0);
    EXPECT_FALSE(plat::mouseDown(bad));
  }
}

TEST_F(Input, WheelAccumulatesUntilTheMouseIsFlushed) {
  state.wheel(2);
  state.wheel(-3);
  state.wheel(5);
  EXPECT_EQ(plat::mouseZ(), 4);
  EXPECT_EQ(plat::mouseZ(), 4);  // reading does not reset it
  state.mousePressed(3);
  plat::flushMouse();
  EXPECT_EQ(plat::mouseZ(), 0);
  EXPECT_EQ(plat::mouseHit(3), 0);
  EXPECT_FALSE(plat::mouseDown(3));
}

TEST_F(Input, PositionAndApplicationFlags) {
  plat::moveMouse(120, 45);
  EXPECT_EQ(plat::mouseX(), 120);
  EXPECT_EQ(plat::mouseY(), 45);
  state.mouseMoved(-3, 900);  // outside the window is passed on as is
  EXPECT_EQ(plat::mouseX(), -3);
  EXPECT_EQ(plat::mouseY(), 900);

  state.suspended = true;
  EXPECT_TRUE(plat::appSuspended());
  state.suspended = false;
  EXPECT_FALSE(plat::appSuspended());
  EXPECT_FALSE(plat::appTerminate());
}

}  // namespace
