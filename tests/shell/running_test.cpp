#include <gtest/gtest.h>

#include <optional>

#include "shell/base/ekran.h"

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
