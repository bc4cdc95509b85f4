#include <cmath>

#include "case_name.h"
#include "table_fixture.h"

using Scoring = TableTest;

TEST_F(Scoring, PickUnpickReplaceMatch) {
  auto sevenA = card(idOf("7", 1), 200, 200);
  auto sevenB = card(idOf("7", 2), 400, 200);
  auto nine = card(idOf("9", 1), 600, 200);

  mainGame.clickCard(sevenA);
  EXPECT_EQ(mainGame.picked, sevenA);
  mainGame.clickCard(sevenA);  // the picked card again puts it down
  EXPECT_EQ(mainGame.picked, nullptr);

  mainGame.clickCard(sevenA);
  mainGame.clickCard(nine);  // no pair: the new card becomes the picked one
  EXPECT_EQ(mainGame.picked, nine);
  EXPECT_EQ(mainGame.matchesCounter, 0);

  mainGame.clickCard(sevenA);
  mainGame.clickCard(sevenB);
  EXPECT_EQ(mainGame.picked, nullptr);
  EXPECT_EQ(mainGame.matchesCounter, 1);
  EXPECT_EQ(level->cards, TCardList{nine});  // both left the table in the same click
  ASSERT_EQ(mainGame.erasedCards.size(), 2u);
  EXPECT_EQ(mainGame.erasedCards[0], sevenA);  // first-picked to spot 0
  EXPECT_EQ(sevenA->state, CardState::Erase);
  EXPECT_EQ(sevenA->endDim->x, 485);
  EXPECT_EQ(sevenB->endDim->x, 565);
  EXPECT_EQ(mainGame.zapis.size(), 1u);
  frames(51);  // 50 steps of 0.02 summed in single precision fall just short of 1
  EXPECT_EQ(sevenA->state, CardState::Lie);
  EXPECT_EQ(sevenB->state, CardState::Lie);
  EXPECT_EQ(sevenB->side, 1);
  EXPECT_FLOAT_EQ(sevenB->sx, 1);
}

namespace {

struct PairPointsCase : CaseLabel {
  int suit1, suit2;
  float dPass;
  int total;
  int firstBow;  // from the card clicked second
};

constexpr float point3 = 0.1f + 0.2f;  // what a four-pair sequence leaves

class PairPoints : public TableTest, public ::testing::WithParamInterface<PairPointsCase> {};

}  // namespace

// A pair's points (the rules' total under the table's multiplier) travel in
// two bows, half from each card, and reach the match and the level only when
// the bows land.
TEST_P(PairPoints, ByColourAndSuitInSinglePrecision) {
  const auto& c = GetParam();
  mainGame.dPass = c.dPass;
  auto a = card(idOf("K", c.suit1), 300, 300);
  auto b = card(idOf("K", c.suit2), 500, 300);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  ASSERT_EQ(mainGame.bowsList.size(), 2u);
  EXPECT_EQ(mainGame.bowsList[0]->score, c.firstBow);
  EXPECT_EQ(mainGame.bowsList[1]->score, c.total - c.firstBow);
  EXPECT_EQ(match->punkty, 0);  // nothing lands before the bows arrive
  landBows();
  EXPECT_EQ(match->punkty, c.total);
  EXPECT_EQ(level->score, c.total);
  EXPECT_EQ(match->allScore, c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Scoring, PairPoints,
    ::testing::Values(PairPointsCase{"two colours", 1, 2, 0, 50, 25},
                      PairPointsCase{"one colour", 1, 4, 0, 75, 37},
                      PairPointsCase{"one colour after a four-pair sequence", 4, 1, point3, 97, 48},
                      PairPointsCase{"one colour at the pass 1.1", 1, 4, 1.1f, 157, 78}),
    NamedByLabel());

TEST_F(Scoring, CaptionsStackBelowTheSecondCard) {
  mainGame.lastSeqN = 12;  // a running sequence that a king continues
  mainGame.seqCombo = 2;
  auto a = card(idOf("K", 1), 300, 300);
  auto b = card(idOf("K", 4), 500, 400);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  ASSERT_EQ(captionsList.size(), 3u);
  struct Expected {
    int label, value;
    float y;
  } expected[] = {{kLabelPoints, 50, 360},
                  {kLabelColorMatch, 25, 400},  // same colour
                  {kLabelSequence, 1, 440}};    // the sequence mark
  for (int i = 0; i < 3; ++i) {
    auto caption = std::dynamic_pointer_cast<TTextCaption>(captionsList[i]);
    ASSERT_TRUE(caption) << i;
    EXPECT_EQ(caption->imageNumber, expected[i].label) << i;
    EXPECT_EQ(caption->v, expected[i].value) << i;
    EXPECT_EQ(caption->y, expected[i].y) << i;
  }
  EXPECT_EQ(mainGame.seqCombo, 3);
}

TEST_F(Scoring, FirstPairOfALevelStartsASequence) {
  mainGame.matchSequenceReset(nullptr);
  auto a = card(idOf("2", 1), 300, 300);
  auto b = card(idOf("2", 2), 500, 300);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  EXPECT_EQ(mainGame.seqCombo, 1);
  EXPECT_EQ(mainGame.lastSeqN, 2);
  EXPECT_EQ(mainGame.sequenceCard, b->cd);
}

// A sequence longer than the minimum raises the multiplier by the rules,
// capped at the table's maximum, and kicks the gauge.
TEST_F(Scoring, SequenceBreakRaisesTheMultiplier) {
  struct Case {
    int combo;
    float before, after;
  } cases[] = {
      {2, 0, 0}, {4, 0, 0.1f + 0.2f}, {9, 1.5f, 2.0f},  // capped
  };
  for (const auto& c : cases) {
    mainGame.dPass = c.before;
    mainGame.seqCombo = c.combo;
    mainGame.bestMultiplier = 0;
    mainGame.matchSequenceReset(card(idOf("9", 1), 100, 100));
    EXPECT_FLOAT_EQ(mainGame.dPass, c.after) << c.combo << " from " << c.before;
    EXPECT_EQ(mainGame.seqCombo, 1);
    EXPECT_FLOAT_EQ(mainGame.bestMultiplier, c.combo > 2 ? c.after : 0);
    EXPECT_EQ(mainGame.dKickFrame, c.combo > 2 ? 8 : 0);
    mainGame.dKickFrame = 0;
  }
  // The pair that breaks a sequence already earns the raised multiplier.
  mainGame.dPass = 0;
  mainGame.seqCombo = 4;
  mainGame.lastSeqN = 9;
  auto a = card(idOf("2", 1), 300, 300);
  auto b = card(idOf("2", 2), 500, 300);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  landBows();
  EXPECT_EQ(match->punkty, 65);

  mainGame.addPass(5);
  EXPECT_FLOAT_EQ(mainGame.dPass, 2.0f);
  mainGame.removePass(7);
  EXPECT_FLOAT_EQ(mainGame.dPass, 0);
}

TEST_F(Scoring, GoalsGoToThePlayersSide) {
  // Which awards make a goal is the rules'; here the goal reaches the
  // match, the level and the player's side.
  struct Case {
    int punktyBefore, award, punktyAfter, goals;
  } cases[] = {
      {1000, 1, 1, 1},
      {0, 1000, 1000, 0},
  };
  for (const auto& c : cases) {
    match->punkty = c.punktyBefore;
    match->wynik1 = match->wynik2 = 0;
    level->wynik1 = level->wynik2 = 0;
    mainGame.addScore(c.award);
    EXPECT_EQ(match->punkty, c.punktyAfter) << c.punktyBefore << "+" << c.award;
    EXPECT_EQ(match->wynik1, c.goals);
    EXPECT_EQ(level->wynik1, c.goals);
    EXPECT_EQ(mainGame.levelWynikGracza(), c.goals);
    EXPECT_EQ(match->wynik2, 0);
  }
  // Playing side B: the player's goals go to the second score.
  profile->team = them;
  match->punkty = 950;
  mainGame.addScore(100);  // side A's goal score (900) is the one to pass
  EXPECT_EQ(match->wynik2, 1);
  EXPECT_EQ(match->punkty, 150);
  mainGame.goalOpponent();
  EXPECT_EQ(match->wynik1, 1);
  EXPECT_EQ(mainGame.levelWynikWroga(), 1);
}

TEST_F(Scoring, NoMatchNoGoal) {
  // The editor's test run plays without a tournament.
  mainGame.setLevel(level, nullptr);
  mainGame.addScore(5000);
  EXPECT_EQ(level->score, 5000);
  EXPECT_EQ(mainGame.getGoalScore(), 0);
  mainGame.removeScore(100);
  EXPECT_EQ(level->score, 4900);
  EXPECT_EQ(mainGame.levelWynikGracza(), 0);
}

TEST_F(Scoring, RemoveScoreClampsOnlyTheMatchPoints) {
  match->punkty = 30;
  match->allScore = 30;
  level->score = 30;
  mainGame.removeScore(50);
  EXPECT_EQ(match->punkty, 0);
  EXPECT_EQ(match->allScore, -20);
  EXPECT_EQ(level->score, -20);
  EXPECT_EQ(particlesList.size(), 55u);
}

TEST_F(Scoring, DisplayedMultiplierWaitsForTheKick) {
  mainGame.dPass = 0.2f;
  mainGame.dKickFrame = 8;
  for (int i = 0; i < 26; ++i) mainGame._updatePass();  // the strip runs at 0.3 a frame
  EXPECT_GT(mainGame.kickFrame, 7.5f);
  EXPECT_FLOAT_EQ(mainGame.pass, 0);
  mainGame._updatePass();  // past frame 8: the kick is over and the gauge moves
  EXPECT_EQ(mainGame.kickFrame, 0);
  EXPECT_EQ(mainGame.dKickFrame, 0);
  EXPECT_FLOAT_EQ(mainGame.pass, 0.05f);
  for (int i = 0; i < 10; ++i) mainGame._updatePass();
  EXPECT_FLOAT_EQ(mainGame.pass, 0.2f);
}

// A new level starts without the bows of the last one: they would pay into
// its match.
TEST_F(Scoring, PreparingALevelDropsTheBowsUnderWay) {
  createScoreBow(300, 400, 923, 65, &mainGame.bowsList, 25);
  mainGame._prepareSelf(0);
  EXPECT_TRUE(mainGame.bowsList.empty());
  plat::delay(2000);
  landBows();
  EXPECT_EQ(match->punkty, 0);
  EXPECT_EQ(level->score, 0);
}
