// The corner stage lights of the main menu and the cup-won screen: when a
// flare starts, and how a light turns back at the top.

#include "screens/stagelights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/backend.h"
#include "platform/system.h"
#include "screens/mainmenu.h"
#include "screens/wincup.h"

namespace {

class StageLightsTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::startup(plat::BackendKind::Headless); }
  void TearDown() override { plat::shutdown(); }
};

TEST_F(StageLightsTest, AFlareStartsWhenItsTimeHasComeAndSetsTheNextWait) {
  TStageLights lights;
  const int now = plat::millisecs();
  lights.lightTime = {now - 1, std::numeric_limits<int>::max()};
  lights.update(0);
  EXPECT_EQ(lights.dla[0], 1);
  EXPECT_GE(lights.lightTime[0] - now, lights.minLightInterwal);
  EXPECT_LE(lights.lightTime[0] - now, lights.maxLightInterwal);
  // The other light waits for its own time.
  EXPECT_EQ(lights.dla[1], 0);
  EXPECT_EQ(lights.lightTime[1], std::numeric_limits<int>::max());
}

// Both screens' lights reverse at once: a light that gets to full brightness
// starts to fall in the same frame, so no frame ends with it quite full.
TEST_F(StageLightsTest, EachScreensLightTurnsBackInTheFrameItReachesTheTop) {
  struct Case {
    const char* screen;
    const TStageLights* lights;
  };
  const Case cases[] = {{"main menu", &mainMenu.lights}, {"cup won", &winCup.lights}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    TStageLights lights = *c.lights;
    lights.la = {0, 0};
    lights.lightTime = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    lights.dla = {1, 1};
    float top = 0;
    int framesAtTop = 0;
    for (int frame = 0; frame < 250; ++frame) {
      lights.update(1);
      top = std::max(top, lights.la[0]);
      if (lights.la[0] == 1) ++framesAtTop;
      EXPECT_EQ(lights.la[0], lights.la[1]);
    }
    EXPECT_EQ(framesAtTop, 0);
    EXPECT_GT(top, 0.98f);
    // Faded out, the light rests until its next flare.
    EXPECT_EQ(lights.la[0], 0);
    EXPECT_EQ(lights.dla[0], 0);
  }
}

}  // namespace
