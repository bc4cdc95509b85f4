#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/shelltest.h"
#include "shellbase/autoinput.h"
#include "shellbase/ekran.h"

// The list of running loops is what the automatic player reads to find the
// screen taking the input, so it must follow nesting and survive loops that
// end out of order (an exception unwinding two at once).
TEST(RunningScreens, ListsNestedLoopsInnermostLast) {
  TEkran menu, dialog, overlay;
  EXPECT_EQ(TEkran::inFront(), nullptr);
  {
    const TEkran::Running a(menu);
    EXPECT_EQ(TEkran::inFront(), &menu);
    {
      const TEkran::Running b(dialog);
      const TEkran::Running c(overlay);
      EXPECT_EQ(TEkran::running(), (std::vector<TEkran*>{&menu, &dialog, &overlay}));
    }
    EXPECT_EQ(TEkran::inFront(), &menu);
  }
  EXPECT_TRUE(TEkran::running().empty());
}

TEST(RunningScreens, RemovesTheEndedLoopWhereverItStands) {
  TEkran menu, dialog;
  std::optional<TEkran::Running> a(menu), b(dialog);
  a.reset();  // the outer loop ends first
  EXPECT_EQ(TEkran::running(), std::vector<TEkran*>{&dialog});
  b.reset();
  EXPECT_EQ(TEkran::inFront(), nullptr);
}

namespace {
// A screen that clicks once each time it is asked.
struct Clicker : TEkran {
  int asked = 0;
  void autoPlay(TAutoInput& input) override {
    ++asked;
    input.click(100, 200, 3);
  }
};
}  // namespace

// The automatic player asks only the screen in front, after each present,
// and leaves it alone for the frames it asked to settle.
TEST_F(ShellTest, AutoInputAsksTheScreenInFrontAfterEachSettle) {
  ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
  Clicker behind, front;
  TAutoInput input;
  autoinput::install(input);
  {
    const TEkran::Running a(behind), b(front);
    for (int i = 0; i < 8; ++i) plat::flip();
  }
  plat::flip();  // no loop is running: nobody is asked
  autoinput::uninstall();
  EXPECT_EQ(behind.asked, 0);
  EXPECT_EQ(front.asked, 2);  // presents 1 and 5 (3 frames of settling between)
  EXPECT_EQ(input.frame, 9);
  plat::pollSystem();
  EXPECT_EQ(plat::mouseX(), 100);
  EXPECT_EQ(plat::mouseY(), 200);
}

namespace {
// A screen that writes down each step of its loop and who is in front then.
struct Recorder : TEkran {
  std::vector<std::string> steps;
  int frames = 2;
  bool ready = true;
  void note(const std::string& step) {
    steps.push_back(step + (TEkran::inFront() == this ? "" : " (not in front)"));
  }
  void update() override { note("update"); }
  void draw() override { note("draw"); }
  void mainLoop() {
    runLoop(
        [this] {
          note("prepare");
          return ready;
        },
        [this] {
          note("controls");
          return --frames > 0;
        });
  }
};
}  // namespace

// Every screen's loop is this one: prepare inside the running mark, then per
// frame update, draw, present, then the screen's controls with its end test,
// which ends the loop after the frame it answers false on. A prepare that
// answers false ends the loop before its first frame.
TEST_F(ShellTest, TheScreenLoopRunsItsStepsInOrder) {
  ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
  struct Case {
    bool ready;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {true,
       {"prepare", "update", "draw", "present", "controls", "update", "draw", "present",
        "controls"}},
      {false, {"prepare"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ready);
    Recorder screen;
    screen.ready = c.ready;
    plat::headless::setInputHook([&screen](int) { screen.note("present"); });
    screen.mainLoop();
    plat::headless::setInputHook(nullptr);
    EXPECT_EQ(screen.steps, c.steps);
    EXPECT_EQ(TEkran::inFront(), nullptr);
  }
}
