/*
 * Drives the confetti through its static state on a clock that moves only by plat::delay. Timing
 * runs through _updateKonfetti, while the motion tests call createNew and step the piece directly.
 * Since pictures and pieces outlive a test, the fixture sets them up again on both sides of each
 * one.
 */
#include <algorithm>

#include "effects_fixture.h"

namespace {

class Konfetti : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    TKonfetti::setup();
  }
  void TearDown() override {
    // Needed after a test that empties img, which is shared by all pieces.
    TKonfetti::setup();
    TKonfetti::reset();
    EffectsTest::TearDown();
  }
};

}  // namespace

// One piece at most every 50 ms; the list is emptied by the screen's reset.
TEST_F(Konfetti, PiecesComeOneAtATimeAfterAReset) {
  // The due time must be passed, not just reached: nothing at 30 ms, a piece at 31, nothing at 81,
  // the second at 82.
  TKonfetti::nextKon = plat::millisecs() + 30;
  _prepareKonfetti();
  EXPECT_TRUE(TKonfetti::konfettiList.empty());
  plat::delay(30);
  _updateKonfetti();
  EXPECT_TRUE(TKonfetti::konfettiList.empty()) << "not past the time yet";
  plat::delay(1);
  _updateKonfetti();
  EXPECT_EQ(TKonfetti::konfettiList.size(), 1u);
  plat::delay(50);
  _updateKonfetti();
  EXPECT_EQ(TKonfetti::konfettiList.size(), 1u);
  plat::delay(1);
  _updateKonfetti();
  EXPECT_EQ(TKonfetti::konfettiList.size(), 2u);
}

TEST_F(Konfetti, APieceStartsAboveTheTopAndFallsAtTheSpeedOfItsKind) {
  for (int i = 0; i < 200; ++i) {
    auto k = TKonfetti::createNew();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->y, -static_cast<float>(plat::imageHeight(TKonfetti::img[k->n])));
    // Kinds from 3 up fall 1 to 3 px a frame, the lower ones 3 to 5.
    const bool slow = k->n >= 3;
    EXPECT_GE(k->ay, slow ? 1 : 3) << k->n;
    EXPECT_LE(k->ay, slow ? 3 : 5) << k->n;
    EXPECT_GE(k->s, 0.5f);
    EXPECT_LE(k->s, 1);
    EXPECT_EQ(k->sx, 1);
  }
}

// The width swings from 1 to -1 and back, 40 frames each way; the piece
// falls and leaves only once it is beyond y 800.
TEST_F(Konfetti, APieceTurnsOverAndLeavesBelowTheScreen) {
  auto k = TKonfetti::createNew();
  k->ay = 0;
  float lowest = 1, highest = -1;
  for (int i = 0; i < 40; ++i) k->update();
  EXPECT_FLOAT_EQ(k->sx, -1);
  // dsx holds only the direction; the width itself moves 2 / 40 = 0.05 a frame.
  EXPECT_EQ(k->dsx, 1);
  for (int i = 0; i < 40; ++i) {
    k->update();
    lowest = std::min(lowest, k->sx);
    highest = std::max(highest, k->sx);
  }
  EXPECT_FLOAT_EQ(k->sx, 1);
  EXPECT_EQ(k->dsx, -1);
  EXPECT_GE(lowest, -1);
  EXPECT_LE(highest, 1);
  // 799 + 1 gives 800, which stays; the next step reaches 801 and removes the piece.
  k->y = 799;
  k->ay = 1;
  k->update();
  EXPECT_EQ(TKonfetti::konfettiList.size(), 1u) << "exactly at 800 it stays";
  k->update();
  EXPECT_TRUE(TKonfetti::konfettiList.empty());
}

TEST_F(Konfetti, AMissingPictureMakesNoPiece) {
  TKonfetti::img = {};
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(TKonfetti::createNew());
  EXPECT_TRUE(TKonfetti::konfettiList.empty());
  plat::delay(100);
  _updateKonfetti();
  _drawKonfetti();
  EXPECT_TRUE(TKonfetti::konfettiList.empty());
}
