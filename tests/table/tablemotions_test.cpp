#include <algorithm>
#include <string>

#include "platform/headless/headless.h"
#include "table_fixture.h"

// The table at rest before it is judged, on the real table frame by frame:
// the win waits for the cards still on their way to or from it (an undone
// pair flying back, a match event's new cards flying into the deck, the
// cards an event sends off), and the undo never gives back a used dealt
// substitute flying off.
namespace {

class TableAtRest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    restPointerAndStartClock();
    mainGame.live = 0;
  }

  static void frameWithoutClick() {
    plat::headless::postMove(0, 0);
    mainGame.frame();
  }

  bool atRest() const {
    for (const auto& c : level->cards)
      if (c->state != CardState::None && c->state != CardState::Normal) return false;
    return mainGame.backCards.empty() && mainGame.additionalCards.empty();
  }

  void settle() {
    for (int n = 0; n < 300 && !atRest(); ++n) frameWithoutClick();
    ASSERT_TRUE(atRest());
  }

  // A help-deck card resting on spot i.
  TCardPtr onSpot(int id, size_t i) {
    auto c = card(id, level->spot[i].x, level->spot[i].y);
    c->helpDeck = 1;
    return c;
  }
};

}  // namespace

// Undo, then the last pair matched while the undone pair flies back: the
// table is not cleared, as the pair lands on it again.
TEST_F(TableAtRest, AnUndonePairFlyingBackKeepsTheTableFromBeingWon) {
  auto a1 = card(idOf("8", 1), 300, 300);
  auto a2 = card(idOf("8", 2), 500, 300);
  auto b1 = card(idOf("5", 1), 300, 500);
  auto b2 = card(idOf("5", 2), 500, 500);
  profile->CUndo = 1;
  mainGame.clickCard(a1);
  mainGame.clickCard(a2);
  ASSERT_NO_FATAL_FAILURE(settle());
  mainGame.cofnij();
  ASSERT_TRUE(has(mainGame.backCards, a1));
  mainGame.clickCard(b1);
  mainGame.clickCard(b2);
  ASSERT_FALSE(has(level->cards, b1));
  const int score = level->score;
  for (int n = 0; n < 300 && !mainGame.backCards.empty(); ++n) {
    frameWithoutClick();
    ASSERT_EQ(mainGame.allreadyWin, 0) << "won while the undone pair flies back, frame " << n;
  }
  ASSERT_TRUE(mainGame.backCards.empty());
  for (int n = 0; n < 60; ++n) frameWithoutClick();
  EXPECT_EQ(mainGame.allreadyWin, 0) << "won with the undone pair on the table";
  EXPECT_TRUE(has(level->cards, a1) && has(level->cards, a2));
  EXPECT_LT(level->score, score + 500) << "the perfect table's points";
}

// With no restore left, a click on the empty deck while an event sends the
// last table cards off waits: once they have gone the table is cleared, and
// the level is won with the points of a perfect table.
TEST_F(TableAtRest, TheEmptyDecksEndWaitsForTheLastTableCardsSentOff) {
  card(idOf("7", 1), 300, 300);
  card(idOf("8", 1), 600, 300);
  onSpot(idOf("9", 3), 0);
  level->checkCards(1);
  profile->CRestore = 0;
  mainGame.eraseCards(2);
  const int score = level->score;
  auto tableCardsLeft = [this] {
    return std::count_if(level->cards.begin(), level->cards.end(),
                         [](const TCardPtr& c) { return c->helpDeck == 0; });
  };
  int frame = 0;
  for (; frame < 300 && tableCardsLeft() > 0; ++frame) {
    const TDim top = level->getDeckDim();
    clickAt(top.x, top.y);
    if (tableCardsLeft() == 0) break;
    ASSERT_EQ(mainGame.allreadyWin, 0) << "ended while table cards fly off, frame " << frame;
  }
  EXPECT_GT(frame, 0);
  for (int n = 0; n < 5 && mainGame.allreadyWin == 0; ++n) frameWithoutClick();
  EXPECT_EQ(mainGame.allreadyWin, 1) << "the cleared table was not won";
  EXPECT_EQ(level->score, score + 500) << "the perfect table's points";
}

// A match event's new cards flying into the deck as the table is cleared:
// the win waits for them, so they land in the deck and none hangs in mid-air
// through the win, the summary and the fade.
TEST_F(TableAtRest, AMatchEventsNewCardsLandBeforeTheWin) {
  auto a1 = card(idOf("8", 1), 300, 300);
  auto a2 = card(idOf("8", 2), 500, 300);
  mainGame.addDeckCards(3);
  mainGame.clickCard(a1);
  mainGame.clickCard(a2);
  const TCardList flying = mainGame.additionalCards;
  ASSERT_EQ(flying.size(), 3u);
  int frame = 0;
  for (; frame < 600 && mainGame.allreadyWin == 0; ++frame) {
    frameWithoutClick();
    if (mainGame.allreadyWin == 0) continue;
    EXPECT_TRUE(mainGame.additionalCards.empty()) << "won with new cards in mid-air";
  }
  EXPECT_EQ(mainGame.allreadyWin, 1);
  for (int n = 0; n < 300; ++n) frameWithoutClick();
  EXPECT_TRUE(mainGame.additionalCards.empty());
  for (const auto& c : flying) EXPECT_EQ(c->moveP, 1.0f) << "a new card left in mid-air";
}

// A level whose deck holds a substitute: dealt and used, it flies off. Its
// deal is not taken back, during the flight or after: the substitute is not
// given to the deck a second time.
TEST_F(TableAtRest, UndoWhileAUsedDealtSubstituteFliesOffLeavesItGone) {
  auto seven = card(idOf("7", 1), 300, 300);
  // A pair in view, so the out-of-moves question stays shut.
  card(idOf("K", 1), 600, 300);
  card(idOf("K", 2), 800, 300);
  level->deck.push_back(getCardDataByID(cardid::substitute));
  level->checkCards(1);
  profile->CUndo = 1;
  const TDim top = level->getDeckDim();
  clickAt(top.x, top.y);
  const auto substitute = level->cards.back();
  ASSERT_EQ(substitute->cd->id, cardid::substitute);
  ASSERT_NO_FATAL_FAILURE(settle());
  mainGame.clickCard(seven);
  mainGame.clickCard(substitute);
  ASSERT_EQ(substitute->state, CardState::Erase4);
  for (int n = 0; n < 300 && has(level->cards, substitute); ++n) {
    mainGame.cofnij();
    frameWithoutClick();
  }
  ASSERT_FALSE(has(level->cards, substitute));
  mainGame.cofnij();
  for (int n = 0; n < 100; ++n) frameWithoutClick();
  auto isSubstitute = [](const auto& c) { return c && c->cd && c->cd->id == cardid::substitute; };
  EXPECT_TRUE(std::none_of(level->deck.begin(), level->deck.end(), [](const TCardDataPtr& d) {
    return d && d->id == cardid::substitute;
  })) << "the used substitute is back in the deck";
  EXPECT_TRUE(std::none_of(level->cards.begin(), level->cards.end(), isSubstitute))
      << "the used substitute is back on the table";
  EXPECT_EQ(profile->CUndo, 1) << "an undo spent on a move that cannot be taken back";
}
