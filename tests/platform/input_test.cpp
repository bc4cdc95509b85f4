#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/input_state.h"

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
