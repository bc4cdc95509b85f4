/*
 * Checks which pairs mainGame counts, which one it hints at and when it takes the table to be
 * still. The tests lay cards into the fixture's level with card(), set states, counters or lists
 * directly, then query mainGame. A card meant for the reserves or the erase pile is first popped
 * from level->cards, so that it sits in one list only. The timed hint needs _prepareHint before
 * the frames are counted, and _updateHint to notice that the time has come.
 */
#include "case_name.h"
#include "platform/graphics.h"
#include "table_fixture.h"

using Pairs = TableTest;

// The table counts the pairs among its face-up cards only (how cards of one
// rank pair up is the rules'), and none while the level ends or a reshuffle
// runs.
TEST_F(Pairs, CountsFaceUpCardsOnlyAndNothingWhileTheLevelEndsOrAReshuffleRuns) {
  for (int i = 0; i < 3; ++i) card(idOf("7", 1 + i), 100.0f + 150 * i, 500, 0);
  EXPECT_EQ(mainGame.countPaires(), 0);  // face down, they would make a pair
  // Five face-up sevens give two pairs with one card left over; counting the three face-down ones
  // as well would give four from eight.
  for (int i = 0; i < 5; ++i) card(idOf("7", 1 + i % 4), 100.0f + 150 * i, 200);
  ASSERT_EQ(mainGame.countPaires(), 2);
  mainGame.state = TableState::Win;
  EXPECT_EQ(mainGame.countPaires(), 0);
  // Back to Game, so that the running reshuffle alone accounts for the next zero.
  mainGame.state = TableState::Game;
  mainGame._shuffle = 1;
  EXPECT_EQ(mainGame.countPaires(), 0);
}

TEST_F(Pairs, WildCardsPairOnlyFromTheFan) {
  auto onTable = card(idOf("9", 1), 100, 100);
  onTable->spec = 1;
  card(idOf("9", 2), 300, 100);
  EXPECT_EQ(mainGame.countPaires(), 0);

  auto held = std::make_shared<TCard>();
  held->cd = getCardDataByID(idOf("9", 3));
  held->spec = 1;
  profile->specCards = {held};
  ASSERT_EQ(mainGame.countPaires(), 1);
  auto pair = mainGame.getRandomPair();  // no table pair: the fan's pair is shown
  ASSERT_TRUE(pair);
  EXPECT_TRUE(pair->card1 == held || pair->card2 == held);
}

TEST_F(Pairs, HintPrefersTableCards) {
  auto reserve = card(idOf("J", 1), 100, 100);
  level->cards.pop_back();
  level->listaRezerwowych.push_back(reserve);
  auto j = card(idOf("J", 2), 300, 100);
  auto q1 = card(idOf("Q", 1), 500, 100);
  auto q2 = card(idOf("Q", 2), 700, 100);
  // The pick is random, so one draw could hit the queens by luck; twenty in a row make that very
  // unlikely.
  for (int i = 0; i < 20; ++i) {
    auto pair = mainGame.getRandomPair();
    ASSERT_TRUE(pair);
    EXPECT_TRUE(pair->card1 == q1 || pair->card1 == q2);
  }
  // The jack pair is listed too, so the loop above passed by preference and not for want of
  // another pair.
  EXPECT_EQ(mainGame.getPairesList().size(), 2u);
  (void)j;
}

TEST_F(Pairs, IdleHintAfterTenSecondsUntilTheNextAction) {
  auto a = card(idOf("4", 1), 300, 300);
  auto b = card(idOf("4", 2), 500, 300);
  mainGame._prepareHint();
  for (int i = 0; i < 600; ++i) {  // 10 s at 60 frames a second
    plat::flip();
    mainGame._updateHint();
  }
  EXPECT_EQ(mainGame.hintPair, nullptr);
  // 600 frames only reach the ten seconds; two more step past them.
  plat::flip();
  plat::flip();
  mainGame._updateHint();
  ASSERT_TRUE(mainGame.hintPair);
  EXPECT_EQ(queued("NEUTRAL"), 1);
  EXPECT_EQ(a->isPair(), 1);
  EXPECT_EQ(b->isPair(), 1);
  mainGame.clickCard(a);  // any action ends the hint
  EXPECT_EQ(mainGame.hintPair, nullptr);
  EXPECT_EQ(a->isPair(), 0);

  // A due time of zero has already passed, so the next update shows the hint without a wait.
  mainGame.hintTime = 0;  // pulses end the hint by themselves
  mainGame._updateHint();
  ASSERT_TRUE(mainGame.hintPair);
  // No flip here: the hint runs out by the number of updates, and the bound of 200 stops a hint
  // that never ends.
  for (int i = 0; i < 200 && mainGame.hintPair; ++i) mainGame._updateHint();
  EXPECT_EQ(mainGame.hintPair, nullptr);
  EXPECT_GT(mainGame.hintTime, plat::millisecs() + 9000);
}

namespace {

struct StillCase : CaseLabel {
  CardState state;
  float moveP;
  int still;
};

class StillTable : public TableTest, public ::testing::WithParamInterface<StillCase> {};

}  // namespace

TEST_P(StillTable, ByTheOneCardsStateAndMotion) {
  const auto& c = GetParam();
  auto k = card(idOf("4", 1), 300, 300);
  k->state = c.state;
  k->moveP = c.moveP;
  EXPECT_EQ(mainGame.nothingIsHappening(), c.still);
}

// Neither field decides alone: Normal is still at moveP 0 and Move is busy at 1, while None is
// still at 1 but busy at 0.5.
INSTANTIATE_TEST_SUITE_P(Pairs, StillTable,
                         ::testing::Values(StillCase{"a card at rest", CardState::Normal, 0, 1},
                                           StillCase{"a card lying face up", CardState::Lie, 1, 1},
                                           StillCase{"a card landed", CardState::None, 1, 1},
                                           StillCase{"a card turning over", CardState::Show, 0, 0},
                                           StillCase{"a card half way", CardState::None, 0.5f, 0},
                                           StillCase{"a card moving", CardState::Move, 1, 0},
                                           StillCase{"a card going to the reserves",
                                                     CardState::Rezerwa, 0, 0}),
                         NamedByLabel());

TEST_F(Pairs, ACardFlyingToThePileKeepsTheTableBusy) {
  auto k = card(idOf("4", 1), 300, 300);
  k->state = CardState::Normal;  // at rest
  ASSERT_EQ(mainGame.nothingIsHappening(), 1);
  auto flying = card(idOf("4", 2), 300, 300);  // a card on its way to the pile
  // Left in level->cards, the card could keep the table busy from there, and the erase pile would
  // go untested.
  level->cards.pop_back();
  flying->moveP = 0.3f;
  mainGame.erasedCards.push_back(flying);
  EXPECT_EQ(mainGame.nothingIsHappening(), 0);
}
