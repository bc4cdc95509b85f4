#include <functional>
#include <string>

#include "case_name.h"
#include "table_fixture.h"

// Leaving the game at any frame of a level: every way of leaving brings the
// table to rest first (the shell's saveOnLeaving), and the level saved then
// resumes without a card out of sight, a point lost or a point paid twice.
namespace {

class Leaving : public TableTest {
 public:
  using TableTest::card;
  using TableTest::idOf;
  using TableTest::level;
  using TableTest::profile;

 protected:
  void SetUp() override {
    TableTest::SetUp();
    restPointerAndStartClock();
    // The table's loop is open, as while the player plays.
    mainGame.live = 1;
    mainGame.settled = 0;
  }

  void TearDown() override {
    mainGame.live = 0;
    TableTest::TearDown();
  }

 public:
  // Frames of the table's moving parts, the clock running.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      plat::flip();
      moveCards();
      mainGame._updateBows();
    }
  }

  // Six cards on six slots of the layout, and one dealt on the help deck.
  void layout() {
    const char* ranks[6] = {"2", "3", "4", "5", "6", "7"};
    for (int i = 0; i < 6; ++i) {
      const float x = 300.0f + 150 * (i % 3), y = 300.0f + 200 * static_cast<float>(i / 3);
      level->allCards.push_back(createDim(static_cast<int>(x), static_cast<int>(y), 0, i + 1));
      card(idOf(ranks[i], 1), x, y)->numer = i + 1;
    }
    auto dealt = card(idOf("K", 3), level->spot[0].x, level->spot[0].y);
    dealt->helpDeck = 1;
  }

  // Cards of the level (table and reserves) that lie outside the screen.
  int cardsOutside() const {
    int n = 0;
    auto outside = [](const TCard& c) {
      return c.dim.x < 0 || c.dim.x > 1024 || c.dim.y < 0 || c.dim.y > 768;
    };
    for (const auto& c : level->cards) n += outside(*c) ? 1 : 0;
    for (const auto& c : level->listaRezerwowych) n += outside(*c) ? 1 : 0;
    return n;
  }
};

struct LeavingCase : CaseLabel {
  std::function<void(Leaving&)> play;  // the play up to the moment the player leaves
  int points;                          // the match's points in the save
  bool ended;                          // the saved level is over: the quest goes on after it
};

class LeavingAt : public Leaving, public ::testing::WithParamInterface<LeavingCase> {};

const LeavingCase kLeavingCases[] = {
    {"MidReshuffle",
     [](Leaving& t) {
       t.layout();
       t.profile->CReshuffle = 1;
       mainGame.shuffle();
       t.run(40);
     },
     0, false},
    {"APairsPointsInFlight",
     [](Leaving& t) {
       auto a = t.card(Leaving::idOf("K", 1), 300, 300);
       auto b = t.card(Leaving::idOf("K", 2), 500, 300);
       t.card(Leaving::idOf("2", 1), 700, 300);
       mainGame.clickCard(a);
       mainGame.clickCard(b);
       t.run(3);
     },
     50, false},
    {"TheLastPairLandedBeforeTheWinWasCounted", [](Leaving&) {}, 500, true},
    {"TheEndCaptionsWithCardsLeft",
     [](Leaving& t) {
       t.layout();
       mainGame.WIN();
       t.run(20);
     },
     0, true},
    {"TheSummaryOfAPerfectLevel",
     [](Leaving& t) {
       mainGame.WIN();
       t.run(200);
     },
     500, true},
    {"TheEndCaptionsWithAReserveOnTheBench",
     [](Leaving& t) {
       t.layout();
       auto bench = std::make_shared<TCard>(*t.level->cards.front());
       bench->dim = createSimpleDim(900, 700);
       t.level->listaRezerwowych.push_back(bench);
       mainGame.WIN();
     },
     0, true},
};

}  // namespace

TEST_P(LeavingAt, TheSaveResumesWithEveryCardInSightAndThePointsCountedOnce) {
  const auto& c = GetParam();
  c.play(*this);
  mainGame.settleForLeaving();
  EXPECT_EQ(cardsOutside(), 0);
  EXPECT_EQ(mainGame._shuffle, 0);
  EXPECT_TRUE(mainGame.bowsList.empty());
  EXPECT_EQ(match->punkty, c.points);
  EXPECT_EQ(level->playerWins() != 0, c.ended);
  if (c.ended) {
    EXPECT_TRUE(level->cards.empty());
    EXPECT_TRUE(level->deck.empty());
  }
  // Leaving saves more than once (the quit request, then the end of the
  // program): nothing is counted twice.
  mainGame.settleForLeaving();
  EXPECT_EQ(match->punkty, c.points);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeavingAt, ::testing::ValuesIn(kLeavingCases), NamedByLabel());

// A reshuffle's cards land on their slots, the dealt card back in the deck.
TEST_F(Leaving, MidReshuffleEveryTableCardLandsOnItsSlot) {
  layout();
  profile->CReshuffle = 1;
  level->deck.clear();
  mainGame.shuffle();
  run(40);
  mainGame.settleForLeaving();
  EXPECT_EQ(level->cards.size(), 6u);
  EXPECT_EQ(level->deck.size(), 1u);
  for (const auto& k : level->cards) EXPECT_EQ(k->state, CardState::None) << k->dim.x;
}

// Outside the table's loop (the tables screen, the match's end) nothing of
// the level is touched: it was closed as the table ended.
TEST_F(Leaving, OutsideTheTablesLoopNothingMoves) {
  layout();
  mainGame.live = 0;
  mainGame.settleIfPlaying();
  EXPECT_EQ(level->cards.size(), 7u);
  EXPECT_EQ(match->punkty, 0);
  EXPECT_EQ(mainGame.allreadyWin, 0);
}

// The level closes as the table ends after its summary, so a game left on the
// screens that follow saves no flown-out card.
TEST_F(Leaving, ALevelEndingNormallyKeepsNoFlownOutCards) {
  layout();
  mainGame.WIN();
  run(300);
  mainGame.live = 0;
  mainGame.wynik = "GET-NEXT-LEVEL";
  mainGame.finish();
  EXPECT_TRUE(level->cards.empty());
  EXPECT_TRUE(level->playerWins());
}
