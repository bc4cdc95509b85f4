#include "table/autoplayer.h"
#include "table_fixture.h"

namespace {

class AutoPlayBonuses : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    loadTeams();
    setupCaptions();
    setupParticles();
    mainGame.setup();
    TMainGame::trace = false;
  }
};

}  // namespace

// The automatic player plays held wild cards from the fan and presses the
// "back" and "shuffle" buttons, and the level still ends as won.
TEST_F(AutoPlayBonuses, WildCardsUndoAndReshuffleInPlay) {
  plat::seedRnd(9);
  auto r = autoPlayLevel("data/levels/level-19.lvl", 18000);
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.wynik, "GET-NEXT-LEVEL");
  EXPECT_GT(r.fanPlays, 0);
  EXPECT_EQ(r.shuffles, 1);
  EXPECT_EQ(r.undos, 1);
  EXPECT_EQ(mainGame._shuffle, 0);
}

// The reported reshuffles and undos are what the profile spent, however they
// were asked for: here the "shuffle" button and then the out-of-moves
// dialog, where the automatic player takes the reshuffle offered, make two
// reshuffles: the profile's one and one won from a bonus card during the
// level, which leaves it none.
TEST_F(AutoPlayBonuses, ReportsEveryBonusSpent) {
  plat::seedRnd(2);
  auto r = autoPlayLevel("data/levels/level-01.lvl", 18000);
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.shuffles, 2);
  EXPECT_EQ(currentProfile()->CReshuffle, 0);
  EXPECT_EQ(r.undos, 1);
  EXPECT_EQ(currentProfile()->CUndo, 0);
}
