#include <algorithm>
#include <functional>
#include <string>

#include "case_name.h"
#include "effects/particle.h"
#include "platform/headless/headless.h"
#include "screens/decision.h"
#include "table_fixture.h"

// Cards and balls on their way to or from the table, the deck or a counter,
// on the real table frame by frame, from a table where the out-of-moves
// question can open: a match event's new cards flying in, deck cards a match
// event sends off, a fired event card flying off, a deal taken back, an
// undone pair's dealt card flying back to its spot, an undone pair of table
// cards flying back, a table card a match event sends off, a restore's,
// retry's or reshuffle's ball flying to its counter. The
// player clicks the deck where it is drawn at every frame of the flight.
// Each click waits or acts as the deck does at rest: a deck that holds cards
// deals its top card unless a dealt card is still on its way; an empty deck
// neither restores nor ends the level until every card has landed, except
// that a restore takes back at once the deck cards a match event sends off. The
// question does not open while the flight lasts. Once it has landed the deck
// and its dealt cards hold what the flight gave them, and an empty deck
// restores.
namespace {

enum class Flight {
  NewCards,
  SentOff,
  FiredEventCard,
  UndoneDeal,
  UndonePair,
  RestoreBall,
  UndoneTablePair,
  TableCardSentOff,
  RetryBall,
  ReshuffleBall
};

struct FlightCase : CaseLabel {
  Flight flight;
  bool deckEmpty;  // as the flight sets off
  int restores;
};

constexpr const char* kNine = "9";

class DeckFlight : public TableTest, public ::testing::WithParamInterface<FlightCase> {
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

  // A help-deck card resting on spot i.
  TCardPtr onSpot(int id, size_t i) {
    auto c = card(id, level->spot[i].x, level->spot[i].y);
    c->helpDeck = 1;
    return c;
  }

  void deckOf(int n, const std::string& rank) {
    for (int i = 0; i < n; ++i) level->deck.push_back(getCardDataByID(idOf(rank, 2)));
  }

  // The deck and the dealt cards that stay on the table.
  int deckAndStaying() const {
    int n = static_cast<int>(level->deck.size());
    for (const auto& c : level->cards)
      if (c->helpDeck != 0 && !cardstate::isLeaving(c->state)) ++n;
    return n;
  }

  // The dealt card on its way to its spot, if one is.
  TCardPtr dealtOnItsWay() const {
    for (const auto& c : level->cards)
      if (c->helpDeck != 0 && c->state == CardState::Move) return c;
    return nullptr;
  }

  // The table of the case, and its flight set off as the game sets it off:
  // `landed` tells, from what the flight moves, when it is over, and `change`
  // is what it gives the deck and the dealt cards. A seven on the table that
  // no deck card pairs: with nothing on its way the question opens. A dealt
  // nine on a spot gives the restore its card.
  void setOff(const FlightCase& c) {
    card(idOf("7", 1), 300, 300);
    auto nine = onSpot(idOf(kNine, 3), 0);
    level->checkCards(1);
    const int deckSize = c.deckEmpty ? 0 : 12;
    profile->CUndo = 1;
    profile->CRestore = c.restores;

    // The deck holds 12 nines or none once the flight sets off: the cards a
    // flight takes from it are put on top.
    const int taken = c.flight == Flight::SentOff ? 2 : c.flight == Flight::UndoneDeal ? 1 : 0;
    deckOf(deckSize + taken, kNine);
    if (c.flight == Flight::FiredEventCard) level->deck.push_back(getCardDataByID(cardid::event));
    start = deckAndStaying();
    switch (c.flight) {
      case Flight::NewCards:
        mainGame.addDeckCards(5);  // the crowd's event
        landed = [] { return mainGame.additionalCards.empty(); };
        change = 5;
        break;
      case Flight::SentOff: {
        mainGame.eraseDeckCards(2);  // a yellow card's penalty
        TCardList off;
        for (const auto& k : level->cards)
          if (k->state == CardState::Erase4) off.push_back(k);
        ASSERT_EQ(off.size(), 2u);
        landed = [this, off] {
          return std::none_of(off.begin(), off.end(),
                              [&](const auto& k) { return has(level->cards, k); });
        };
        change = -2;
        break;
      }
      case Flight::FiredEventCard: {
        // The event card is the deck's top card; dealt, it lands, its event is
        // played (the panel has no card to show) and it flies off.
        clickOnTheDeck();
        const auto event = level->cards.back();
        ASSERT_EQ(event->cd->id, cardid::event);
        for (int n = 0; n < 200 && event->state != CardState::Erase4; ++n) frameWithoutClick();
        ASSERT_EQ(event->state, CardState::Erase4);
        landed = [this, event] { return !has(level->cards, event); };
        change = -1;
        break;
      }
      case Flight::UndoneDeal: {
        clickOnTheDeck();
        for (int n = 0; n < 100 && !atRest(); ++n) frameWithoutClick();
        mainGame.cofnij();
        ASSERT_EQ(level->cards.back()->state, CardState::MoveBackToDeck);
        const auto back = level->cards.back();
        landed = [this, back] { return !has(level->cards, back); };
        break;
      }
      case Flight::UndonePair: {
        // The nine on the spot matched with a nine of the table, then taken back.
        auto tableNine = card(idOf(kNine, 4), 600, 300);
        mainGame.clickCard(nine);
        mainGame.clickCard(tableNine);
        ASSERT_EQ(mainGame.zapis.size(), 1u);
        for (int n = 0; n < 200 && !atRest(); ++n) frameWithoutClick();
        mainGame.cofnij();
        ASSERT_TRUE(has(mainGame.backCards, nine));
        landed = [this] { return mainGame.backCards.empty(); };
        change = 0;
        break;
      }
      case Flight::RestoreBall:
      case Flight::RetryBall:
      case Flight::ReshuffleBall: {
        const int kind = c.flight == Flight::RestoreBall ? bonus::restore
                         : c.flight == Flight::RetryBall ? bonus::retry
                                                         : bonus::reshuffle;
        // No retry or reshuffle left: the question would offer only END.
        profile->CRetry = profile->CReshuffle = 0;
        auto carrier = card(idOf("K", 1), 500, 200);
        carrier->bonusC = kind;
        mainGame.checkIfBonus(carrier);
        ASSERT_TRUE(bonusOnItsWay(kind));
        landed = [kind] { return !bonusOnItsWay(kind); };
        break;
      }
      case Flight::UndoneTablePair: {
        // Two eights of the table matched, then taken back.
        auto a = card(idOf("8", 1), 600, 300);
        auto b = card(idOf("8", 2), 700, 300);
        mainGame.clickCard(a);
        mainGame.clickCard(b);
        ASSERT_EQ(mainGame.zapis.size(), 1u);
        for (int n = 0; n < 200 && !atRest(); ++n) frameWithoutClick();
        mainGame.cofnij();
        ASSERT_TRUE(has(mainGame.backCards, a));
        landed = [] { return mainGame.backCards.empty(); };
        break;
      }
      case Flight::TableCardSentOff: {
        // A match event sends one of the two table cards off.
        card(idOf("8", 1), 600, 300);
        mainGame.eraseCards(1);
        TCardPtr off;
        for (const auto& k : level->cards)
          if (k->state == CardState::Erase4) off = k;
        ASSERT_TRUE(off);
        landed = [this, off] { return !has(level->cards, off); };
        break;
      }
    }
  }

  std::function<bool()> landed;
  int change = 0;
  int start = 0;

  bool atRest() const {
    for (const auto& c : level->cards)
      if (c->state != CardState::None && c->state != CardState::Normal) return false;
    return mainGame.backCards.empty() && mainGame.additionalCards.empty();
  }
};

}  // namespace

TEST_P(DeckFlight, ClicksAndTheQuestionWaitOnlyWhereTheOutcomeDependsOnIt) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(setOff(c));

  // At every frame of the flight a click on the deck where it is drawn.
  int frame = 0;
  for (; frame < 600 && !landed(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame) + " of the flight");
    // The deck takes clicks in play, not while an event's end is shown.
    const bool deckHeldCards = !level->deck.empty() && mainGame.state == TableState::Game;
    const int restores = profile->CRestore;
    const TCardPtr onItsWay = dealtOnItsWay();
    const TCardPtr lastBefore = level->cards.empty() ? nullptr : level->cards.back();
    // Deck cards a match event sends off are help-deck cards until they have
    // gone: a restore meanwhile acts at once and takes them back.
    const bool takesThemBack = c.flight == Flight::SentOff && level->deck.empty() && restores > 0 &&
                               mainGame.state == TableState::Game;
    clickOnTheDeck();
    if (takesThemBack) {
      EXPECT_EQ(profile->CRestore, restores - 1) << "the restore did not act";
      EXPECT_TRUE(landed()) << "the cards sent off are still on the table";
      // The question may open on the rebuilt deck and end the level, which
      // deals the whole deck out: either way every card is there.
      EXPECT_EQ(deckAndStaying(), start) << "the restore's deck";
      return;
    }
    // The flight may have landed in this frame, before the click was taken.
    if (landed()) break;
    const bool dealt = !level->cards.empty() && level->cards.back() != lastBefore &&
                       level->cards.back()->state == CardState::Move;
    ASSERT_EQ(mainGame.allreadyWin, 0) << "the level ended while cards were on their way";
    EXPECT_EQ(playerDecision.wynik, "") << "the out-of-moves question opened";
    EXPECT_EQ(profile->CRestore, restores) << "a restore spent while cards were on their way";
    if (deckHeldCards && !onItsWay) {
      EXPECT_TRUE(dealt) << "a deck holding cards dealt none";
    }
    if (onItsWay && onItsWay->state == CardState::Move) {
      EXPECT_FALSE(dealt) << "a card dealt while one was on its way";
    }
    if (HasFailure()) return;
  }
  ASSERT_TRUE(landed()) << "the flight never ended";
  EXPECT_GT(frame, 0) << "the flight ended before the first click";
  EXPECT_EQ(deckAndStaying(), start + change) << "the deck and its dealt cards once all landed";
  if (c.flight == Flight::RestoreBall) {
    EXPECT_EQ(profile->CRestore, c.restores + 1) << "the restore's ball";
  }
  if (c.flight == Flight::RetryBall) {
    EXPECT_EQ(profile->CRetry, 1) << "the retry's ball";
  }
  if (c.flight == Flight::ReshuffleBall) {
    EXPECT_EQ(profile->CReshuffle, 1) << "the reshuffle's ball";
  }
  for (int n = 0; n < 300 && !atRest() && mainGame.allreadyWin == 0; ++n) frameWithoutClick();

  // At rest an empty deck restores, with a restore left, or ends the level
  // (unless the question has ended it already).
  if (mainGame.allreadyWin != 0 || !level->deck.empty() || level->isDeckCard() == 0) return;
  const int restores = profile->CRestore;
  const int gathered = deckAndStaying();
  clickOnTheDeck();
  if (restores > 0) {
    EXPECT_EQ(profile->CRestore, restores - 1);
    // The question may open on the rebuilt deck and end the level, which
    // deals the whole deck out: either way every card is there.
    EXPECT_EQ(deckAndStaying(), gathered) << "the restore's deck";
  } else {
    EXPECT_NE(mainGame.allreadyWin, 0) << "the empty deck did not end the level";
  }
}

// The player leaves while the flight is under way: the level saved then has
// every card landed where it was going, and a restore's ball is counted.
TEST_P(DeckFlight, LeavingLandsTheFlight) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(setOff(c));
  for (int n = 0; n < 10; ++n) frameWithoutClick();
  ASSERT_FALSE(landed());
  mainGame.live = 1;
  mainGame.settled = 0;
  mainGame.settleForLeaving();
  mainGame.live = 0;
  EXPECT_TRUE(landed());
  EXPECT_TRUE(mainGame.tableMotions().settled());
  EXPECT_EQ(deckAndStaying(), start + change) << "the deck and its dealt cards";
  EXPECT_EQ(profile->CRestore, c.restores + (c.flight == Flight::RestoreBall ? 1 : 0));
}

namespace {
const FlightCase kFlightCases[] = {
    {{"new cards into the empty deck, no restore"}, Flight::NewCards, true, 0},
    {{"new cards into the empty deck, a restore"}, Flight::NewCards, true, 1},
    {{"new cards onto the deck, no restore"}, Flight::NewCards, false, 0},
    {{"new cards onto the deck, a restore"}, Flight::NewCards, false, 1},
    {{"the deck's last cards sent off, no restore"}, Flight::SentOff, true, 0},
    {{"the deck's last cards sent off, a restore"}, Flight::SentOff, true, 1},
    {{"deck cards sent off, no restore"}, Flight::SentOff, false, 0},
    {{"deck cards sent off, a restore"}, Flight::SentOff, false, 1},
    {{"the deck's last card fired, no restore"}, Flight::FiredEventCard, true, 0},
    {{"the deck's last card fired, a restore"}, Flight::FiredEventCard, true, 1},
    {{"an event card fired, no restore"}, Flight::FiredEventCard, false, 0},
    {{"an event card fired, a restore"}, Flight::FiredEventCard, false, 1},
    {{"a deal back into the empty deck, no restore"}, Flight::UndoneDeal, true, 0},
    {{"a deal back into the empty deck, a restore"}, Flight::UndoneDeal, true, 1},
    {{"a deal back onto the deck, no restore"}, Flight::UndoneDeal, false, 0},
    {{"a deal back onto the deck, a restore"}, Flight::UndoneDeal, false, 1},
    {{"an undone pair by the empty deck, no restore"}, Flight::UndonePair, true, 0},
    {{"an undone pair by the empty deck, a restore"}, Flight::UndonePair, true, 1},
    {{"an undone pair by the deck, no restore"}, Flight::UndonePair, false, 0},
    {{"an undone pair by the deck, a restore"}, Flight::UndonePair, false, 1},
    {{"a restore's ball by the empty deck, no restore"}, Flight::RestoreBall, true, 0},
    {{"a restore's ball by the empty deck, a restore"}, Flight::RestoreBall, true, 1},
    {{"a restore's ball by the deck, no restore"}, Flight::RestoreBall, false, 0},
    {{"a restore's ball by the deck, a restore"}, Flight::RestoreBall, false, 1},
    {{"an undone table pair by the empty deck, no restore"}, Flight::UndoneTablePair, true, 0},
    {{"an undone table pair by the empty deck, a restore"}, Flight::UndoneTablePair, true, 1},
    {{"an undone table pair by the deck, no restore"}, Flight::UndoneTablePair, false, 0},
    {{"a table card sent off by the empty deck, no restore"}, Flight::TableCardSentOff, true, 0},
    {{"a table card sent off by the empty deck, a restore"}, Flight::TableCardSentOff, true, 1},
    {{"a table card sent off by the deck, no restore"}, Flight::TableCardSentOff, false, 0},
    {{"a retry's ball by the empty deck, no restore"}, Flight::RetryBall, true, 0},
    {{"a retry's ball by the empty deck, a restore"}, Flight::RetryBall, true, 1},
    {{"a retry's ball by the deck, no restore"}, Flight::RetryBall, false, 0},
    {{"a reshuffle's ball by the empty deck, no restore"}, Flight::ReshuffleBall, true, 0},
    {{"a reshuffle's ball by the empty deck, a restore"}, Flight::ReshuffleBall, true, 1},
    {{"a reshuffle's ball by the deck, no restore"}, Flight::ReshuffleBall, false, 0},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(DeckFlight, DeckFlight, ::testing::ValuesIn(kFlightCases), NamedByLabel());
