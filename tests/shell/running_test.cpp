#include <gtest/gtest.h>

#include <optional>

#include "shell/base/autoinput.h"
#include "shell/base/ekran.h"
#include "shell/shelltest.h"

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
