// The mouse: per-frame flags from scripted platform input, hold timing,
// rectangle tests and drawn cursors.
#include "gui/mouse.h"

#include "guitest.h"
#include "platform/pixmap.h"
#include "platform/system.h"

namespace {

using plat::headless::Event;
using plat::headless::EventKind;

// Scripts platform input against the one global mouse and checks the flags, timings and cursor
// state that a single update leaves behind. Button and movement tests go through frame, so real
// event handling is exercised; the rectangle tests place the mouse directly with resetMouse,
// because only its position matters there.
class Mouse : public GuiTest {
 protected:
  // Presents a frame (the clock moves one 60 Hz frame and the events posted
  // are applied), then updates the mouse once.
  static void frame(const std::vector<Event>& events = {}) {
    // Posting must come before flip, which applies the events, and update last, or the mouse would
    // read the previous frame's input.
    for (const auto& e : events) plat::headless::post(e);
    plat::flip();
    mouse.update();
  }
  static Event click() { return {0, EventKind::Click, 1, 0, ""}; }
  static Event down() { return {0, EventKind::Down, 1, 0, ""}; }
  static Event up() { return {0, EventKind::Up, 1, 0, ""}; }
  static Event move(int x, int y) { return {0, EventKind::Move, x, y, ""}; }
};

TEST_F(Mouse, FlagsFrameByFrame) {
  // The rows run in order on the same mouse, so each depends on the state left by the one before:
  // "released" needs the button still down from the two rows above it.
  const struct {
    const char* what;
    std::vector<Event> events;
    int pressed, held, timed;
  } steps[] = {
      {"nothing", {}, 0, 0, 0},
      // The platform reads a quick click as held for its frame; the frame of a
      // press still reads not held, and the hold is timed for that frame only.
      {"press and release between two updates", {click()}, 1, 0, 1},
      {"the frame after it", {}, 0, 0, 0},
      {"two clicks between two updates", {click(), click()}, 2, 0, 1},
      {"the frame after them", {}, 0, 0, 0},
      {"the frame of a press reads not held", {down()}, 1, 0, 1},
      {"still down", {}, 0, 1, 1},
      {"released", {up()}, 0, 0, 0},
  };
  for (const auto& s : steps) {
    frame(s.events);
    EXPECT_EQ(mouse.leftPressed, s.pressed) << s.what;
    EXPECT_EQ(mouse.leftHolded, s.held) << s.what;
    EXPECT_EQ(mouse._leftHolded, s.timed) << s.what;
  }
}

TEST_F(Mouse, HoldIsTimedFromTheUpdateThatSawThePress) {
  frame({down()});
  const int start = mouse._leftHoldedTime;
  EXPECT_EQ(start, plat::millisecs());
  frame();
  EXPECT_EQ(mouse.leftHolded, 1);
  // One 60 Hz frame lasts about 16.7 ms, which whole milliseconds show as 16 or 17 depending on
  // where the frame starts.
  EXPECT_GE(mouse.getHoldedTime(), 16);
  EXPECT_LE(mouse.getHoldedTime(), 17);
  EXPECT_EQ(mouse._leftHoldedTime, start);
}

TEST_F(Mouse, ClearForgetsAHoldUntilTheNextPress) {
  frame({down()});
  frame();
  ASSERT_EQ(mouse.leftHolded, 1);
  mouse.clear();
  EXPECT_EQ(mouse.leftHolded, 0);
  frame();  // the button never came up
  EXPECT_EQ(mouse.leftHolded, 0);
  EXPECT_EQ(mouse._leftHolded, 0);
  // A release and a new press within one frame are enough to lift the block that clear left.
  frame({up(), down()});
  EXPECT_EQ(mouse.leftPressed, 1);
}

TEST_F(Mouse, PositionAndItsChange) {
  frame({move(30, 40)});
  EXPECT_EQ(mouse.x, 30);
  EXPECT_EQ(mouse.y, 40);
  EXPECT_EQ(mouse.vx, -30);  // the previous position starts at 0, 0
  EXPECT_EQ(mouse.vy, -40);
  frame({move(25, 50)});
  EXPECT_EQ(mouse.px, 30);
  // The change is previous minus current, so moving left is positive and moving down negative: 30
  // - 25 = 5 and 40 - 50 = -10.
  EXPECT_EQ(mouse.vx, 5);
  EXPECT_EQ(mouse.vy, -10);

  // Another virtual resolution: the position is scaled and truncated.
  plat::setVirtualResolution(512, 384);
  // The new resolution halves positions here: 101 becomes 50.5 and 51 becomes 25.5, both cut to
  // whole numbers.
  frame({move(101, 51)});
  EXPECT_EQ(mouse.x, 50);
  EXPECT_EQ(mouse.y, 25);
}

TEST_F(Mouse, RectangleTestsIncludeBothEdges) {
  const struct {
    int x, y, inRect;
  } rect[] = {{100, 100, 1}, {150, 120, 1}, {151, 120, 0}, {150, 121, 0}, {99, 100, 0}};
  for (const auto& c : rect) {
    resetMouse(c.x, c.y);
    EXPECT_EQ(mouse.inRect(100, 100, 50, 20), c.inRect) << c.x << "," << c.y;
  }
  TDim d;
  d.x = 10.5f;
  d.w = 5;
  d.h = 1;
  // The area runs from 10.5 to 15.5, so the whole positions inside it are 11 to 15.
  const struct { int x, in; } dim[] = {{10, 0}, {11, 1}, {15, 1}, {16, 0}};
  for (const auto& c : dim) {
    resetMouse(c.x, 0);
    EXPECT_EQ(mouse.inDim(d), c.in) << c.x;
  }
}

TEST_F(Mouse, CursorsByIdLastMatchWins) {
  auto a = plat::createImage(4, 4);
  auto b = plat::createImage(4, 4);
  mouse.loadCursor("Arrow", a, 1, 2, 5, 100);
  EXPECT_EQ(mouse.cur->_img, a);
  EXPECT_EQ(mouse.cur->_timeDelta, 0);  // an image never animates
  // The handle is set on the image itself, which is shared with any other cursor using it.
  EXPECT_EQ(a->handleX(), 1);
  EXPECT_EQ(a->handleY(), 2);
  mouse.loadCursor("ARROW", b, 0, 0, 1, 1);
  mouse.loadCursor("hand", a, 0, 0, 1, 1);
  // Ids match regardless of case, so both "Arrow" and "ARROW" fit and the later one, holding b, is
  // chosen.
  mouse.setCursor("arrow");
  EXPECT_EQ(mouse.cur->_img, b);
  // An unknown id leaves the current cursor in place.
  mouse.setCursor("nothing");
  EXPECT_EQ(mouse.cur->_img, b);
}

TEST_F(Mouse, AnimatedCursorStrip) {
  plat::Pixmap strip(130, 10);
  strip.clear(0xFFFFFFFF);
  ASSERT_TRUE(plat::savePixmapPNG(strip, path("strip.png")));
  mouse.loadCursor("busy", path("strip.png"), 0, 0, 4, 100);
  ASSERT_NE(mouse.cur->_img, nullptr);
  // 130 / 4 is cut to 32, leaving two columns of the strip unused; _maxFrames is the last frame's
  // index, not the count.
  EXPECT_EQ(mouse.cur->_img->width(), 32);
  EXPECT_EQ(mouse.cur->_maxFrames, 3);

  std::vector<int> shown;
  // The first update steps to frame 1 without any wait; after that each delay equals the cursor's
  // 100 ms, giving one step per update and a wrap from 3 to 0.
  for (int i = 0; i < 5; ++i) {
    mouse.update();
    shown.push_back(mouse.cur->_frame);
    plat::delay(100);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1}));

  mouse.loadCursor("still", path("strip.png"), 0, 0, 1, 100);
  EXPECT_EQ(mouse.cur->_timeDelta, 0);
  EXPECT_EQ(mouse.cur->_img->width(), 130);
}

TEST_F(Mouse, DrawWithoutACursorTouchesNothing) {
  plat::setColor(10, 20, 30);
  plat::setAlpha(0.5f);
  mouse.draw();
  mouse.loadCursor("x", plat::createImage(2, 2), 0, 0, 0, 0);
  mouse.hide();
  mouse.draw();
  int r, g, b;
  plat::getColor(r, g, b);
  // 10 + 20 + 30 = 60 shows that neither draw, without a cursor or hidden, changed the colour.
  EXPECT_EQ(r + g + b, 60);
  EXPECT_EQ(plat::getAlpha(), 0.5f);
  mouse.show();
  mouse.draw();
  plat::getColor(r, g, b);
  // A visible cursor is drawn in white at full alpha, 3 x 255 = 765, and draw leaves those
  // settings behind.
  EXPECT_EQ(r + g + b, 765);
  EXPECT_EQ(plat::getAlpha(), 1.0f);
}

}  // namespace
