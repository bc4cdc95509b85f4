// The corner stage lights of the main menu and the cup-won screen: when a
// flare starts, and where each screen's light turns back at the top.

#include "screens/stagelights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/backend.h"
#include "platform/system.h"

namespace {

class StageLightsTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::startup(plat::BackendKind::Headless); }
  void TearDown() override { plat::shutdown(); }
};

TEST_F(StageLightsTest, AFlareStartsWhenItsTimeHasComeAndSetsTheNextWait) {
  TStageLights lights(TStageLights::Turn::NextFrame);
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

TEST_F(StageLightsTest, EachScreensLightTurnsBackAtTheTopAsItsTurnSays) {
  struct Case {
    TStageLights::Turn turn;
    bool showsFull;  // a frame ends with the light at full brightness
  };
  const Case cases[] = {
      {TStageLights::Turn::NextFrame, true},
      {TStageLights::Turn::SameFrame, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showsFull ? "main menu's turn" : "cup's turn");
    TStageLights lights(c.turn);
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
    EXPECT_EQ(framesAtTop, c.showsFull ? 1 : 0);
    EXPECT_GT(top, 0.98f);
    // Faded out, the light rests until its next flare.
    EXPECT_EQ(lights.la[0], 0);
    EXPECT_EQ(lights.dla[0], 0);
  }
}

}  // namespace
