#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "../platform/temp_dir.h"
#include "case_name.h"
#include "effects/particle.h"
#include "platform/headless/headless.h"
#include "screens/decision.h"
#include "shellbase/shellhooks.h"
#include "shellbase/states.h"
#include "table/zdarzenie.h"
#include "table_fixture.h"

// Everything on its way to or from the table, the deck or a counter, on the
// real table frame by frame, from a table where the out-of-moves question can
// open: a dealt card flying to its spot, a match event's new cards flying
// in, deck cards or the table's own last cards a match event sends off, a
// fired event card flying off, a used substitute flying off, a deal taken
// back, an undone pair flying back (a dealt card, or two of the table's own),
// and each bonus ball flying to its counter; each by an empty deck or one
// that holds cards, with no restore left or one.
//
// At every frame of the flight: a click on the deck where it is drawn waits
// or acts as the deck does at rest (a deck that holds cards deals its top
// card unless a dealt card is still on its way; an empty deck neither
// restores nor ends the level until everything has landed, but a restore
// while deck cards are sent off takes them back at once); the question does
// not open; an undo takes nothing back twice; a level cleared in that frame
// is won only once every table card has landed, and graded on what landed;
// and the player may leave (MAIN MENU then CONTINUE in the same run, a close
// then RESUME, or RETRY). Once everything lands, or is landed for a save,
// every card is where its motion was taking it (at rest, on a slot, a spot or
// the reserve bench, a dealt card face up), every card is there once and no
// ball is counted twice or lost.
namespace {

enum class Flight {
  Deal,
  NewCards,
  SentOff,
  TableCardsOff,
  FiredEventCard,
  UsedSubstitute,
  UndoneDeal,
  UndonePair,
  UndoneTablePair,
  RestoreBall,
  RetryBall,
  ReshuffleBall,
  UndoBall,
};

using FlightCase = std::tuple<Labelled<Flight>, Labelled<bool>, Labelled<int>>;

const Labelled<Flight> kFlights[] = {
    {{"a deal"}, Flight::Deal},
    {{"new cards"}, Flight::NewCards},
    {{"deck cards sent off"}, Flight::SentOff},
    {{"the last table card sent off"}, Flight::TableCardsOff},
    {{"a fired event card"}, Flight::FiredEventCard},
    {{"a used substitute"}, Flight::UsedSubstitute},
    {{"a deal taken back"}, Flight::UndoneDeal},
    {{"an undone pair with a dealt card"}, Flight::UndonePair},
    {{"an undone pair of table cards"}, Flight::UndoneTablePair},
    {{"a restore ball"}, Flight::RestoreBall},
    {{"a retry ball"}, Flight::RetryBall},
    {{"a reshuffle ball"}, Flight::ReshuffleBall},
    {{"an undo ball"}, Flight::UndoBall},
};

constexpr const char* kNine = "9";

// How the player leaves while the flight is under way.
enum class Leave { MainMenuThenContinue, CloseThenResume, Retry };

const Labelled<Leave> kWaysOfLeaving[] = {
    {{"MAIN MENU then CONTINUE"}, Leave::MainMenuThenContinue},
    {{"a close then RESUME"}, Leave::CloseThenResume},
    {{"RETRY"}, Leave::Retry},
};

int ballOf(Flight f) {
  switch (f) {
    case Flight::RestoreBall:
      return bonus::restore;
    case Flight::RetryBall:
      return bonus::retry;
    case Flight::ReshuffleBall:
      return bonus::reshuffle;
    case Flight::UndoBall:
      return bonus::undo;
    default:
      return bonus::none;
  }
}

class DeckFlight : public TableTest, public ::testing::WithParamInterface<FlightCase> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    fromTheStart();
  }

  // The case's table on a fresh table; a test that tries every frame starts
  // each try here.
  void fromTheStart() {
    restPointerAndStartClock();
    mainGame.live = 0;
    landed = nullptr;
    change = start = 0;
  }

  void again() {
    freshTable();
    fromTheStart();
  }

  Flight flight() const { return std::get<0>(GetParam()).value; }
  bool deckEmpty() const { return std::get<1>(GetParam()).value; }
  int restores() const { return std::get<2>(GetParam()).value; }

  // A frame of the table with the pointer away from the deck. Nothing is
  // drawn: the frames before the moment tried are many, and what they
  // decide is all in the table's update.
  static void frameWithoutClick() {
    plat::headless::postMove(0, 0);
    mainGame.update();
    plat::flip();
    mainGame._controlFrame();
  }

  // A card of the table on a slot of the layout.
  TCardPtr onSlot(int id, float x, float y) {
    level->allCards.push_back(createSimpleDim(static_cast<int>(x), static_cast<int>(y)));
    return card(id, x, y);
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

  // Every card of the level that stays: the deck, the table's cards and the
  // dealt ones (but those leaving it) and the reserve bench.
  static int cardsHeld(const TLevel& of) {
    int n = static_cast<int>(of.deck.size() + of.listaRezerwowych.size());
    for (const auto& c : of.cards)
      if (!cardstate::isLeaving(c->state)) ++n;
    return n;
  }

  // The dealt card on its way to its spot, if one is.
  TCardPtr dealtOnItsWay() const {
    for (const auto& c : level->cards)
      if (c->helpDeck != 0 && c->state == CardState::Move) return c;
    return nullptr;
  }

  // The profile's count of a bonus.
  int& counter(int ball) const {
    switch (ball) {
      case bonus::reshuffle:
        return profile->CReshuffle;
      case bonus::retry:
        return profile->CRetry;
      case bonus::undo:
        return profile->CUndo;
      default:
        return profile->CRestore;
    }
  }

  // The table of the case, and its flight set off as the game sets it off:
  // `landed` tells, from what the flight moves, when it is over, and `change`
  // is what it gives the cards the level holds. A seven on the table that no
  // deck card pairs: with nothing on its way the question opens. A dealt
  // nine on a spot gives the restore its card. With `aPair` a second seven
  // lies on the table, which the player can match to clear it.
  void setOff(bool aPair = false) {
    const Flight f = flight();
    // The deal's seven pairs the table's; a second seven pairs it, but for
    // an event that sends both off.
    aPairAtRest = f == Flight::Deal || (aPair && f != Flight::TableCardsOff);
    seven = onSlot(idOf("7", 1), 300, 300);
    if (aPair) secondSeven = onSlot(idOf("7", 3), 450, 300);
    auto nine = onSpot(idOf(kNine, 3), 0);
    const int deckSize = deckEmpty() ? 0 : 12;
    profile->CUndo = 1;
    profile->CRestore = restores();
    profile->CRetry = profile->CReshuffle = 0;

    // The deck holds 12 nines or none once the flight sets off: the cards a
    // flight takes from it are put on top.
    const int taken = f == Flight::SentOff ? 2 : f == Flight::UndoneDeal ? 1 : 0;
    deckOf(deckSize + taken, kNine);
    // The deal's card pairs the seven on the table.
    if (f == Flight::Deal) level->deck.push_back(getCardDataByID(idOf("7", 2)));
    if (f == Flight::FiredEventCard) level->deck.push_back(getCardDataByID(cardid::event));
    if (f == Flight::UsedSubstitute) {
      substitute = onSpot(cardid::substitute, 1);
      mainGame.zdarzenie(Z_AddDeck(substitute));
    }
    TCardPtr tableNine, fiveA, fiveB, carrier;
    if (f == Flight::UndonePair) tableNine = onSlot(idOf(kNine, 4), 600, 300);
    if (f == Flight::UndoneTablePair) {
      fiveA = onSlot(idOf("5", 1), 450, 500);
      fiveB = onSlot(idOf("5", 2), 600, 500);
    }
    if (ballOf(f) != bonus::none) {
      carrier = onSlot(idOf("K", 1), 500, 200);
      carrier->bonusC = ballOf(f);
    }
    level->checkCards(1);
    start = cardsHeld(*level);
    ballsBefore = ballOf(f) != bonus::none ? counter(ballOf(f)) : 0;

    switch (f) {
      case Flight::Deal: {
        clickOnTheDeck();
        const auto dealt = level->cards.back();
        ASSERT_EQ(dealt->state, CardState::Move);
        // An undo sends a copy of it back: the card itself stops there.
        landed = [this, dealt] {
          return dealt->state != CardState::Move || !has(level->cards, dealt);
        };
        break;
      }
      case Flight::NewCards:
        mainGame.addDeckCards(3);  // the crowd's event
        landed = [] { return mainGame.additionalCards.empty(); };
        change = 3;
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
        sentOff = off;
        break;
      }
      case Flight::TableCardsOff: {
        // Every card of the table leaves: the event clears it.
        const int n = aPair ? 2 : 1;
        mainGame.eraseCards(n);
        TCardList off;
        for (const auto& k : level->cards)
          if (k->state == CardState::Erase4) off.push_back(k);
        ASSERT_EQ(off.size(), static_cast<size_t>(n));
        landed = [this, off] {
          return std::none_of(off.begin(), off.end(),
                              [&](const auto& k) { return has(level->cards, k); });
        };
        change = -n;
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
      case Flight::UsedSubstitute: {
        // Dealt (as the table records a deal), it takes the seven's place:
        // the seven goes to the bench and the substitute flies off.
        mainGame.clickCard(seven);
        mainGame.clickCard(substitute);
        ASSERT_EQ(substitute->state, CardState::Erase4);
        ASSERT_TRUE(has(level->listaRezerwowych, seven));
        landed = [this] { return !has(level->cards, substitute); };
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
      case Flight::UndonePair:
      case Flight::UndoneTablePair: {
        // Matched, then taken back.
        const auto a = f == Flight::UndonePair ? nine : fiveA;
        const auto b = f == Flight::UndonePair ? tableNine : fiveB;
        mainGame.clickCard(a);
        mainGame.clickCard(b);
        ASSERT_EQ(mainGame.zapis.size(), 1u);
        for (int n = 0; n < 200 && !atRest(); ++n) frameWithoutClick();
        mainGame.cofnij();
        ASSERT_TRUE(has(mainGame.backCards, a));
        landed = [] { return mainGame.backCards.empty(); };
        break;
      }
      case Flight::RestoreBall:
      case Flight::RetryBall:
      case Flight::ReshuffleBall:
      case Flight::UndoBall: {
        const int ball = ballOf(f);
        // Its ball flies as the carrier leaves the table, matched.
        mainGame.checkIfBonus(carrier);
        ASSERT_TRUE(bonusOnItsWay(ball));
        level->cards.erase(std::find(level->cards.begin(), level->cards.end(), carrier));
        change = -1;
        landed = [ball] { return !bonusOnItsWay(ball); };
        break;
      }
    }
  }

  bool atRest() const {
    for (const auto& c : level->cards)
      if (c->state != CardState::None && c->state != CardState::Normal) return false;
    for (const auto& c : level->listaRezerwowych)
      if (c->state != CardState::None && c->state != CardState::Normal) return false;
    return mainGame.backCards.empty() && mainGame.additionalCards.empty();
  }

  // The ball's count once it has landed: one more than before.
  void expectTheBallCountedOnce(const std::string& when) const {
    const int ball = ballOf(flight());
    if (ball == bonus::none) return;
    EXPECT_FALSE(bonusOnItsWay(ball)) << when << ": the ball still flies";
    EXPECT_EQ(counter(ball), ballsBefore + 1) << when << ": the ball's count";
  }

  // Every card of `of` where its motion was taking it: at rest, on a slot
  // of the layout, a help-deck spot or the bench; and nothing on its way to
  // the table or the deck. `faces`: the faces were kept (a level in memory;
  // a level file keeps none), and each is the one the face-up rule gives it.
  void expectLanded(TLevel& of, bool faces) const {
    for (const auto& c : of.cards) {
      SCOPED_TRACE("a card at " + std::to_string(c->dim.x) + ", " + std::to_string(c->dim.y));
      EXPECT_TRUE(c->state == CardState::None || c->state == CardState::Normal)
          << "in mid-air, state " << static_cast<int>(c->state);
      EXPECT_TRUE(onAPlace(*c, of)) << "between places";
    }
    // This table's bench is empty but for what flies there: onto the place
    // of the substitute it takes.
    for (const auto& c : of.listaRezerwowych) {
      SCOPED_TRACE("a reserve at " + std::to_string(c->dim.x) + ", " + std::to_string(c->dim.y));
      EXPECT_TRUE(c->state == CardState::None || c->state == CardState::Normal)
          << "in mid-air, state " << static_cast<int>(c->state);
      EXPECT_TRUE(onAPlace(*c, of)) << "between places";
    }
    EXPECT_TRUE(mainGame.backCards.empty()) << "cards still coming back";
    EXPECT_TRUE(mainGame.additionalCards.empty()) << "new cards still flying in";
    if (faces) expectFacesAtRest(of);
  }

  // The face-up pass at rest changes no face: no uncovered card lies face
  // down (nor a covered one face up).
  static void expectFacesAtRest(TLevel& of) {
    std::vector<int> sides;
    for (const auto& c : of.cards) sides.push_back(c->side);
    of.checkCards(1);
    for (size_t i = 0; i < sides.size(); ++i)
      EXPECT_EQ(of.cards[i]->side, sides[i])
          << "the card at " << of.cards[i]->dim.x << ", " << of.cards[i]->dim.y
          << (sides[i] ? " shows its face, covered" : " shows its back, uncovered");
  }

  // The play goes on from the level as the player finds it on coming back:
  // the table prepares it (its cards dealt in) and plays until play begins.
  // Where a pair lies on the table the question must not open: a card left
  // face down would hide it.
  void comeBack(const TLevelPtr& resumed) {
    level = resumed;
    mainGame.setLevel(level, match);
    // The table's preparation but for its sounds and music.
    mainGame._prepareSelf(0);
    mainGame.setState(TableState::Begin);
    mainGame._prepareCards();
    mainGame._preparePass();
    mainGame._prepareHint();
    for (int n = 0; n < 600 && mainGame.allreadyWin == 0 &&
                    (mainGame.fade != 0 || mainGame.state != TableState::Game || !atRest());
         ++n)
      frameWithoutClick();
    if (aPairAtRest) {
      EXPECT_EQ(playerDecision.wynik, "") << "the question opened with a pair on the table";
      ASSERT_EQ(mainGame.allreadyWin, 0) << "the level ended with a pair on the table";
    }
    if (mainGame.allreadyWin != 0) return;
    ASSERT_EQ(mainGame.state, TableState::Game) << "play never began";
    expectFacesAtRest(*level);
  }

  // The player leaves the table the given way now; the level kept (in
  // memory, or read back from the save) is handed to `comeBack`.
  void leave(Leave way) {
    const std::string path = dir / "questlevel.lvl";
    const HooksKept kept;
    int saves = 0;
    shellHooks.saveProfiles = [&] {
      ++saves;
      if (way == Leave::CloseThenResume) {
        EXPECT_TRUE(level->save(path));
      }
    };
    shellHooks.settleTable = [] { mainGame.settleIfPlaying(); };
    profile->questLevel = level;
    mainGame.live = 1;
    mainGame.settled = 0;
    switch (way) {
      case Leave::MainMenuThenContinue:
        mainGame.wynik = states::MAIN_MENU;
        mainGame.finish();
        break;
      case Leave::CloseThenResume:
        saveOnLeaving();
        break;
      case Leave::Retry:
        // A retry of its own to spend: a retry ball is counted on top of it.
        ++profile->CRetry;
        mainGame.retry();
        mainGame._updateState();  // the table's loop ends with the retry's result
        ASSERT_EQ(mainGame.wynik, states::RESTART_LEVEL);
        mainGame.finish();
        break;
    }
    mainGame.live = 0;
    ASSERT_GE(saves, 1) << "nothing saved";
    expectTheBallCountedOnce("as the player leaves");
    if (mainGame.allreadyWin != 0) return;  // the level was over: the quest goes on after it
    if (way == Leave::CloseThenResume) {
      const auto saved = loadLevel(path);
      ASSERT_TRUE(saved);
      SCOPED_TRACE("read back from the save");
      expectLanded(*saved, false);
      EXPECT_EQ(cardsHeld(*saved), start + change) << "the cards saved";
      comeBack(saved);
    } else {
      SCOPED_TRACE("the level left");
      EXPECT_TRUE(mainGame.tableMotions().settled()) << "something still on its way";
      expectLanded(*level, true);
      EXPECT_EQ(cardsHeld(*level), start + change) << "the cards kept";
      if (way == Leave::MainMenuThenContinue) comeBack(level);
    }
    expectTheBallCountedOnce("once back");
  }

  // Tries `act` at every frame of the flight, each on a table of its own set
  // off afresh: frame 0 is the flight's first frame, the last the first in
  // which it has landed.
  void atEveryFrame(const std::function<void(int)>& act, bool aPair = false) {
    ASSERT_NO_FATAL_FAILURE(setOff(aPair));
    int length = 0;
    for (; length < 600 && !landed(); ++length) frameWithoutClick();
    ASSERT_TRUE(landed()) << "the flight never ended";
    for (int frame = 0; frame <= length; ++frame) {
      again();
      ASSERT_NO_FATAL_FAILURE(setOff(aPair));
      for (int n = 0; n < frame; ++n) frameWithoutClick();
      SCOPED_TRACE("at frame " + std::to_string(frame) + " of the flight");
      act(frame);
      if (HasFailure()) return;
    }
  }

  TempDir dir;  // where a close saves the level
  std::function<bool()> landed;
  int change = 0;
  int start = 0;
  int ballsBefore = 0;
  TCardPtr seven, secondSeven, substitute;
  // Once everything has landed a pair lies on the table (or the bench).
  bool aPairAtRest = false;
  TCardList sentOff;
};

}  // namespace

TEST_P(DeckFlight, ClicksAndTheQuestionWaitOnlyWhereTheOutcomeDependsOnIt) {
  ASSERT_NO_FATAL_FAILURE(setOff());
  const bool restoreTakesThemBack = flight() == Flight::SentOff && deckEmpty() && restores() > 0;

  // At every frame of the flight a click on the deck where it is drawn.
  int frame = 0;
  for (; frame < 600 && !landed(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame) + " of the flight");
    // The deck takes clicks in play, not while an event's end is shown.
    const bool deckHeldCards = !level->deck.empty() && mainGame.state == TableState::Game;
    const bool emptyDeck = level->deck.empty() && mainGame.state == TableState::Game;
    const int restoresLeft = profile->CRestore;
    const TCardPtr onItsWay = dealtOnItsWay();
    const TCardPtr lastBefore = level->cards.empty() ? nullptr : level->cards.back();
    clickOnTheDeck();
    if (restoreTakesThemBack && emptyDeck && restoresLeft > 0 && !onItsWay) {
      // Cards sent away from the deck are help-deck cards until they have
      // gone: the restore acts at once and takes them back into the deck.
      // The question may then open on the rebuilt deck and end the level,
      // which deals the whole deck out: either way every card is there.
      EXPECT_EQ(profile->CRestore, restoresLeft - 1) << "the restore waited";
      for (const auto& k : sentOff) EXPECT_FALSE(has(level->cards, k)) << "still flying off";
      EXPECT_EQ(cardsHeld(*level), start) << "the restore's deck";
      return;
    }
    // The flight may have landed in this frame, before the click was taken.
    if (landed()) break;
    const bool dealt = !level->cards.empty() && level->cards.back() != lastBefore &&
                       level->cards.back()->state == CardState::Move;
    ASSERT_EQ(mainGame.allreadyWin, 0) << "the level ended while cards were on their way";
    EXPECT_EQ(playerDecision.wynik, "") << "the out-of-moves question opened";
    EXPECT_EQ(profile->CRestore, restoresLeft) << "a restore spent while cards were on their way";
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
  EXPECT_FALSE(restoreTakesThemBack) << "no restore during the flight";
  for (int n = 0; n < 300 && !atRest() && mainGame.allreadyWin == 0; ++n) frameWithoutClick();
  expectTheBallCountedOnce("once landed");
  if (mainGame.allreadyWin != 0) return;
  EXPECT_EQ(cardsHeld(*level), start + change) << "the cards once all landed";
  expectLanded(*level, true);

  // At rest an empty deck restores, with a restore left, or ends the level
  // (unless the question has ended it already).
  if (!level->deck.empty() || level->isDeckCard() == 0) return;
  const int restoresLeft = profile->CRestore;
  const int gathered = deckAndStaying();
  clickOnTheDeck();
  if (restoresLeft > 0) {
    EXPECT_EQ(profile->CRestore, restoresLeft - 1);
    // The question may open on the rebuilt deck and end the level, which
    // deals the whole deck out: either way every card is there.
    EXPECT_EQ(deckAndStaying(), gathered) << "the restore's deck";
  } else {
    EXPECT_NE(mainGame.allreadyWin, 0) << "the empty deck did not end the level";
  }
}

// An undo at any frame of the flight takes back only what is still the
// player's to take back: once everything lands every card is there once.
TEST_P(DeckFlight, AnUndoAtAnyFrameTakesNothingBackTwice) {
  atEveryFrame(
      [this](int) {
        // An undo to spend: an undo ball is counted on top of it.
        ++profile->CUndo;
        const size_t records = mainGame.zapis.size();
        mainGame.cofnij();
        const bool spent = mainGame.zapis.size() != records;
        if (ballOf(flight()) == bonus::undo && !spent) ++ballsBefore;
        for (int n = 0; n < 600 && !(landed() && atRest()) && mainGame.allreadyWin == 0; ++n)
          frameWithoutClick();
        if (mainGame.allreadyWin != 0) return;  // the table was cleared
        ASSERT_TRUE(landed() && atRest()) << "the table never came to rest";
        EXPECT_EQ(cardsHeld(*level), start + change) << "the cards once all landed";
        expectLanded(*level, true);
        expectTheBallCountedOnce("once landed");
      },
      true);
}

// The player clears the table at any frame of the flight (a second seven lies
// there to match): the level is won only once every table card has landed,
// graded on the cards that landed, and whatever still flies to the deck
// goes on to land through the win.
TEST_P(DeckFlight, TheWinWaitsForEveryTableCard) {
  atEveryFrame(
      [this](int) {
        if (has(level->cards, seven) && has(level->cards, secondSeven)) {
          mainGame.clickCard(seven);
          mainGame.clickCard(secondSeven);
        }
        auto tableCardsOnTheirWay = [this] {
          bool any = std::any_of(mainGame.backCards.begin(), mainGame.backCards.end(),
                                 [](const TCardPtr& k) { return k->helpDeck == 0; });
          for (const auto& k : level->cards)
            any |= k->helpDeck == 0 && k->state == CardState::Erase4;
          return any;
        };
        for (int n = 0; n < 900 && mainGame.allreadyWin == 0 && !(landed() && atRest()); ++n)
          frameWithoutClick();
        const bool cleared = level->playerWins() != 0;
        if (mainGame.allreadyWin == 0) {
          for (int n = 0; n < 200 && mainGame.allreadyWin == 0; ++n) frameWithoutClick();
          EXPECT_EQ(mainGame.allreadyWin != 0, cleared) << "won with table cards left, or not won";
          return;
        }
        EXPECT_FALSE(tableCardsOnTheirWay()) << "won while table cards were on their way";
        EXPECT_TRUE(level->playerWins()) << "won with table cards back on the table";
        // The cards flying to the deck land during the win.
        for (int n = 0; n < 400 && !mainGame.additionalCards.empty(); ++n) frameWithoutClick();
        EXPECT_TRUE(mainGame.additionalCards.empty()) << "new cards frozen in mid-air";
        for (int n = 0; n < 400 && bonusOnItsWay(ballOf(flight())); ++n) frameWithoutClick();
        expectTheBallCountedOnce("through the win");
      },
      true);
}

// The player leaves at any frame of the flight: the level kept has every card
// landed where it was going and every ball counted once, and play goes on
// from it as from a table at rest.
TEST_P(DeckFlight, LeavingAtAnyFrameLandsEveryCardAndBall) {
  for (const auto& way : kWaysOfLeaving) {
    SCOPED_TRACE(way.what);
    if (&way != &kWaysOfLeaving[0]) again();
    atEveryFrame([&](int) { leave(way.value); }, true);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    DeckFlight, DeckFlight,
    ::testing::Combine(::testing::ValuesIn(kFlights),
                       ::testing::Values(Labelled<bool>{{"by the empty deck"}, true},
                                         Labelled<bool>{{"by the deck"}, false}),
                       ::testing::Values(Labelled<int>{{"no restore"}, 0},
                                         Labelled<int>{{"a restore"}, 1})),
    NamedByLabels());
