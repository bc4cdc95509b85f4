/*
 * Checks how clock time becomes the frame factor and how values, fades and widgets are driven by
 * it. Delays and flips move the headless clock by known amounts, deltaUpdate() or a TDeltaTime
 * turns them into sixtieths of a second, and the stepping tests set the shared delta by hand
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/system.h"
#include "shellbase/ekran.h"
#include "shelltest.h"

namespace {

class TimingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(plat::graphics(1024, 768));  // flips move the clock only with a display
  }
};

// The headless clock moves only with flips (1000/60 ms each) and delays, so a
// delay between two updates is exactly the frame's length.
TEST_F(TimingTest, DeltaIsTheFrameInSixtiethsUnclamped) {
  // The factor is ms * 60 / 1000: 16 ms give 0.96, and a full second gives 60 with no upper limit.
  struct Case {
    int ms;
    float delta;
  } cases[] = {{16, 0.96f}, {17, 1.02f}, {50, 3.0f}, {0, 0.0f}, {1000, 60.0f}};
  // Uses up the time that passed before the table, so the first case measures its own delay alone.
  deltaUpdate();
  for (const auto& c : cases) {
    plat::delay(c.ms);
    deltaUpdate();
    EXPECT_NEAR(delta, c.delta, 1e-5) << c.ms << " ms";
  }
}

TEST_F(TimingTest, FirstUpdateMeasuresFromClockZero) {
  TDeltaTime timer;
  timer.SetFPS(60);
  plat::delay(5000);
  timer.Update();
  // A new timer counts from zero: 5000 ms * 60 / 1000 = 300.
  EXPECT_NEAR(timer.CurrDelta(), 300.0f, 1e-3);
  EXPECT_EQ(TDeltaTime::DeltaTList.back(), &timer);
  timer.Destroy();
  EXPECT_NE(TDeltaTime::DeltaTList.back(), &timer);
}

TEST_F(TimingTest, FrameRateWindowLeavesOutTheUpdateThatOpensIt) {
  TDeltaTime timer;
  timer.SetFPS(60);
  plat::delay(1);
  timer.Update();  // opens the first window
  for (int i = 0; i < 120; ++i) {
    plat::flip();
    timer.Update();
  }
  EXPECT_GE(timer.FPS(), 59);
  EXPECT_LE(timer.FPS(), 60);
}

TEST_F(TimingTest, AnimatedValuesStopExactlyOnTheirTarget) {
  struct Case {
    float value, target, rate, delta, expect;
  } cases[] = {
      {0.0f, 1.0f, 0.05f, 1.0f, 0.05f},  {0.98f, 1.0f, 0.05f, 1.0f, 1.0f},
      {1.0f, 0.0f, 0.05f, 1.0f, 0.95f},  {0.02f, 0.0f, 0.05f, 1.0f, 0.0f},
      {0.5f, 0.5f, 0.05f, 500.0f, 0.5f}, {0.0f, 1.0f, 0.05f, 500.0f, 1.0f},
      {2.0f, 3.0f, 0.5f, 1.0f, 2.5f},
  };
  // The step is rate * delta and may not overshoot: 0.98 + 0.05 would be 1.03 and ends at 1.0. The
  // comparison is exact because the fade test below also compares with ==.
  for (const auto& c : cases) {
    delta = c.delta;
    float v = c.value;
    stepToward(v, c.target, c.rate);
    EXPECT_EQ(v, c.expect) << c.value << " -> " << c.target;
  }
}

TEST_F(TimingTest, FullFadeEndsOnItsTwentiethFrame) {
  TEkran screen;
  screen.dFade = 1;
  delta = 1;
  int frames = 0;
  // dFade is 1 from the start, so fade decides when the loop ends; the limit of 100 keeps a fade
  // that never arrives from hanging the test.
  while (!(screen.fade == 1 && screen.dFade == 1) && frames < 100) {
    screen._updateFade();
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(screen.alpha, 1.0f);
  EXPECT_EQ(screen.id, "Screen Object");
}

TEST_F(TimingTest, PrepareDeltaLeavesASmallFactor) {
  plat::delay(3000);
  TEkran screen;
  // Swallows the 3000 ms wait, which would otherwise reach the next update as a factor of 180.
  screen._prepareDelta();
  EXPECT_EQ(delta, 0.0f);
  plat::flip();
  deltaUpdate();
  EXPECT_NEAR(delta, 0.96f, 1e-5);  // the headless frame is 16.67 ms, read as 16
}

TEST_F(TimingTest, UpdateGuiGivesEveryWidgetTheScreenAlpha) {
  TEkran screen;
  screen._updateGui();  // no layout: nothing happens
  screen.Gui = createGui();
  auto widget = std::make_shared<TGuiObject>();
  widget->_alpha = 0.2f;
  screen.Gui->addItem(widget);
  screen.alpha = 0.6f;
  screen._updateGui();
  // The widget's own 0.2 is replaced, not multiplied in, which would give 0.12.
  EXPECT_EQ(widget->_alpha, 0.6f);
  EXPECT_EQ(widget->_dAlpha, 0.6f);
}

}  // namespace
