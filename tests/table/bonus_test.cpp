#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "case_name.h"
#include "table_fixture.h"

namespace {

class Bonuses : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    restPointerAndStartClock();
  }

  // Frames of the table's card lists, with the clock running and the frame
  // factor taken from it in whole milliseconds, as in play.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      plat::flip();
      moveCards();
    }
  }

  // A dealt card lying on a help-deck spot.
  TCardPtr dealt(const std::string& rank, int spot) {
    auto c = card(idOf(rank, 3), level->spot[spot].x, level->spot[spot].y);
    c->helpDeck = 1;
    return c;
  }
};

}  // namespace

// A matched bonus carrier sends a ball bow beside its counter on the bottom
// panel (the restore's left of the deck); the counter rises only when the bow
// lands, and the card carries the bonus no more.
namespace {

struct CarrierCase : CaseLabel {
  int bonus;
  int tx, ty;
  int TProfile::*counter;
};

class Carriers : public Bonuses, public ::testing::WithParamInterface<CarrierCase> {};

}  // namespace

TEST_P(Carriers, CreditTheirCounterWhenTheBowLands) {
  const auto& c = GetParam();
  SCOPED_TRACE(c.bonus);
  level->deckX = 512;
  level->deckY = 700;
  auto a = card(idOf("6", 1), 300, 300);
  auto b = card(idOf("6", 2), 600, 300);
  b->bonusC = c.bonus;
  const int before = (*profile).*c.counter;
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  // One ball bow: a trail of balls from the card (within its 5 px jitter
  // and the first step of the curve) to the counter, the last one carrying
  // the bonus.
  ASSERT_EQ(particlesList.size(), 101u);
  EXPECT_NEAR(particlesList.front()->x, 600, 16);
  EXPECT_NEAR(particlesList.front()->y, 300, 16);
  const auto last = particlesList.back();
  EXPECT_EQ(last->giveBonusC, c.bonus);
  EXPECT_NEAR(last->x, c.tx, 5);
  EXPECT_NEAR(last->y, c.ty, 5);
  EXPECT_EQ(b->bonusC, 0);
  EXPECT_EQ(mainGame.zapis.back()->c2->bonusC, 0);  // recorded without it
  EXPECT_EQ((*profile).*c.counter, before);
  for (int i = 0; i < 100 && !particlesList.empty(); ++i) {
    plat::delay(17);
    _updateParticles(nullptr);
  }
  EXPECT_TRUE(particlesList.empty());
  EXPECT_EQ((*profile).*c.counter, before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, Carriers,
    ::testing::Values(CarrierCase{"reshuffle", 1, 77, 715, &TProfile::CReshuffle},
                      CarrierCase{"retry", 2, 77, 748, &TProfile::CRetry},
                      CarrierCase{"undo", 3, 173, 742, &TProfile::CUndo},
                      CarrierCase{"restore", 4, 512 - 160, 700, &TProfile::CRestore}),
    NamedByLabel());

// Undo of a match puts back the saved score, goals, pass and sequence, and
// the pair lands on top of the table. Its score bows, landed or not, bring
// nothing more.
namespace {

class UndoOfAMatch : public Bonuses, public ::testing::WithParamInterface<Labelled<bool>> {};

}  // namespace

TEST_P(UndoOfAMatch, PutsTheSavedValuesBack) {
  const bool bowsLanded = GetParam().value;
  auto c = card(idOf("9", 1), 450, 300);
  auto a = card(idOf("5", 1), 300, 300);
  auto b = card(idOf("5", 2), 600, 310);
  match->punkty = 120;
  match->allScore = 500;
  match->wynik1 = 1;
  level->score = 40;
  level->wynik1 = 1;
  mainGame.dPass = mainGame.pass = 0.3f;
  mainGame.seqCombo = 2;
  mainGame.lastSeqN = 4;
  mainGame.sequenceCard = getCardDataByID(idOf("4", 2));
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  EXPECT_EQ(mainGame.seqCombo, 3);
  if (bowsLanded) landBows();
  profile->CUndo = 2;
  mainGame.picked = c;
  mainGame.cofnij();
  EXPECT_EQ(profile->CUndo, 1);
  EXPECT_TRUE(mainGame.zapis.empty());
  EXPECT_EQ(mainGame.picked, nullptr);
  EXPECT_EQ(match->punkty, 120);
  EXPECT_EQ(match->allScore, 500);
  EXPECT_EQ(match->wynik1, 1);
  EXPECT_EQ(level->score, 40);
  EXPECT_FLOAT_EQ(mainGame.dPass, 0.3f);
  EXPECT_EQ(mainGame.seqCombo, 2);
  EXPECT_EQ(mainGame.lastSeqN, 4);
  EXPECT_EQ(mainGame.sequenceCard, getCardDataByID(idOf("4", 2)));
  EXPECT_FALSE(has(mainGame.erasedCards, a));
  EXPECT_TRUE(has(mainGame.backCards, b));
  landBows();
  EXPECT_EQ(match->punkty, 120);
  run(30);
  ASSERT_EQ(level->cards.size(), 3u);
  EXPECT_EQ(level->cards[1], a);
  EXPECT_EQ(level->cards[2], b);
  EXPECT_EQ(a->state, CardState::Normal);
  EXPECT_FLOAT_EQ(b->dim.x, 600);
  EXPECT_FLOAT_EQ(b->dim.y, 310);
  EXPECT_TRUE(mainGame.backCards.empty());
}

INSTANTIATE_TEST_SUITE_P(Bonuses, UndoOfAMatch,
                         ::testing::Values(Labelled<bool>{"bows in flight", false},
                                           Labelled<bool>{"bows landed", true}),
                         NamedByLabel());

// An undo brings back only the undone match's pair. A pair that continued the
// sequence left the pair before lying on the erase pile; one that broke it
// sent that pair away (landed or still flying there), and the undo does not
// lay it back: those cards come back only when their own match is undone, and
// then fly from their places on the pile.
TEST_F(Bonuses, UndoBringsBackOnlyTheUndoneMatchsPair) {
  struct Case {
    const char* name;
    const char* secondRank;
    int framesBetween;
    bool sentAway;
  } cases[] = {{"the sequence broken", "9", 80, true},
               {"the sequence continued", "3", 80, false},
               {"the sequence broken while the pair before flew", "9", 10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    level->cards.clear();
    mainGame.erasedCards.clear();
    mainGame.backCards.clear();
    mainGame.zapis.clear();
    mainGame.matchSequenceReset(nullptr);
    auto a = card(idOf("2", 1), 200, 200), b = card(idOf("2", 2), 400, 200);
    auto x = card(idOf(c.secondRank, 1), 600, 200), y = card(idOf(c.secondRank, 2), 800, 200);
    mainGame.clickCard(a);
    mainGame.clickCard(b);
    run(c.framesBetween);
    mainGame.clickCard(x);
    mainGame.clickCard(y);
    run(80);
    profile->CUndo = 1;
    mainGame.cofnij();
    run(80);
    EXPECT_TRUE(has(level->cards, x));
    EXPECT_TRUE(has(level->cards, y));
    for (const auto& k : {a, b}) {
      EXPECT_FALSE(has(level->cards, k));
      EXPECT_EQ(k->state == CardState::Lie, !c.sentAway);
    }
    if (!c.sentAway) {
      EXPECT_FLOAT_EQ(a->dim.x, 485);
      EXPECT_FLOAT_EQ(b->dim.x, 565);
      EXPECT_FLOAT_EQ(a->dim.y, 755);
      EXPECT_FLOAT_EQ(b->dim.y, 755);
    }

    profile->CUndo = 1;
    mainGame.cofnij();
    EXPECT_FLOAT_EQ(a->dim.x, 485);
    EXPECT_FLOAT_EQ(b->dim.x, 565);
    EXPECT_FLOAT_EQ(a->dim.y, 755);
    EXPECT_FLOAT_EQ(b->dim.y, 755);
    run(120);
    EXPECT_TRUE(has(level->cards, a));
    EXPECT_TRUE(has(level->cards, b));
  }
}

// Undo of a deal sends the card back to the top of the deck; the next deal
// gives it again. A dealt card that went back into the deck by the restore
// is not sent there a second time: its record is dropped, free of charge.
TEST_F(Bonuses, UndoOfADeal) {
  const auto x = getCardDataByID(idOf("3", 1)), y = getCardDataByID(idOf("J", 2));
  level->deck = {x, y};
  mainGame.giveDeckCard();
  run(30);
  ASSERT_EQ(level->cards.size(), 1u);
  EXPECT_EQ(level->cards[0]->cd, y);
  profile->CUndo = 1;
  mainGame.cofnij();
  EXPECT_EQ(profile->CUndo, 0);
  EXPECT_EQ(level->deck.size(), 1u);  // not before it lands
  run(30);
  EXPECT_TRUE(level->cards.empty());
  ASSERT_EQ(level->deck.size(), 2u);
  mainGame.giveDeckCard();
  EXPECT_EQ(level->cards[0]->cd, y);
}

// A match made while the undone deal's card flies back to the deck, past
// the middle of its flight where it has turned its back up, uncovers that
// card: it goes on into the deck, and does not stop to turn face up where
// the match caught it.
TEST_F(Bonuses, UndoOfADealLandsInTheDeckThroughAMatchOnItsWay) {
  auto a = card(idOf("5", 1), 200, 200), b = card(idOf("5", 2), 400, 200);
  level->deck = {getCardDataByID(idOf("3", 1)), getCardDataByID(idOf("J", 2))};
  mainGame.giveDeckCard();
  run(30);
  profile->CUndo = 1;
  mainGame.cofnij();
  run(14);
  ASSERT_EQ(level->cards.back()->state, CardState::MoveBackToDeck);
  ASSERT_EQ(level->cards.back()->side, 0);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  run(30);
  EXPECT_TRUE(level->cards.empty());
  EXPECT_EQ(level->deck.size(), 2u);
}

TEST_F(Bonuses, UndoOfADealTakenBackByTheRestoreIsDropped) {
  const auto y = getCardDataByID(idOf("J", 2));
  level->deck = {y};
  profile->CRestore = 1;
  mainGame.giveDeckCard();
  run(30);
  mainGame.giveDeckCard();  // the deck is empty: the restore takes the card back
  EXPECT_EQ(level->deck.size(), 1u);
  profile->CUndo = 1;
  mainGame.cofnij();
  run(30);
  EXPECT_EQ(level->deck.size(), 1u);
  EXPECT_EQ(profile->CUndo, 1);
  EXPECT_TRUE(mainGame.zapis.empty());
}

// Event and enemy attack cards dealt from the deck leave no record.
namespace {

class DealtCardRecord : public Bonuses, public ::testing::WithParamInterface<Labelled<int>> {};

}  // namespace

TEST_P(DealtCardRecord, OnlyForOrdinaryCards) {
  // The ordinary card's id comes from the catalogue, loaded by the fixture.
  const int id = GetParam().value ? GetParam().value : idOf("8", 1);
  level->deck = {getCardDataByID(id)};
  mainGame.giveDeckCard();
  EXPECT_EQ(mainGame.zapis.size(), id > 100 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, DealtCardRecord,
                         ::testing::Values(Labelled<int>{"an event card", 102},
                                           Labelled<int>{"an attack card", 103},
                                           Labelled<int>{"an ordinary card", 0}),
                         NamedByLabel());

// The reshuffle deals the whole deck; every card flies off and back, the
// table cards to distinct slots of the layout with the right faces, and
// every help-deck card into the deck. Help-deck cards ahead of the table
// cards take no slot, and a pair still flying back by undo joins in, so the
// reshuffle always completes. Undo and the deck wait for it.
TEST_F(Bonuses, Reshuffle) {
  auto h1 = dealt("K", 0);
  auto h2 = dealt("Q", 1);
  auto table = layoutOfSix();
  level->deck = {getCardDataByID(idOf("8", 2)), getCardDataByID(idOf("9", 2))};
  auto a = card(idOf("A", 1), 200, 200);  // a pair matched and taken back
  auto b = card(idOf("A", 2), 800, 200);
  level->allCards.push_back(createDim(200, 200, 0, 7));
  level->allCards.push_back(createDim(800, 200, 0, 8));
  auto c = card(idOf("10", 1), 150, 600);  // a pair matched before the reshuffle
  auto d = card(idOf("10", 2), 850, 600);
  mainGame.clickCard(c);
  mainGame.clickCard(d);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  profile->CUndo = 2;
  mainGame.cofnij();
  ASSERT_EQ(mainGame.backCards.size(), 2u);

  profile->CReshuffle = 1;
  mainGame.picked = table[0];
  mainGame.shuffle();
  EXPECT_EQ(profile->CReshuffle, 0);
  EXPECT_EQ(mainGame.picked, nullptr);
  EXPECT_EQ(mainGame._shuffle, 1);
  EXPECT_TRUE(level->deck.empty());
  EXPECT_TRUE(mainGame.backCards.empty());
  EXPECT_EQ(level->cards.size(), 12u);
  for (const auto& k : level->cards) EXPECT_EQ(k->state, CardState::Shuffle1);
  EXPECT_EQ(h1->numer, -1);
  EXPECT_EQ(h2->numer, -1);

  // Meanwhile neither the deck nor an undo does anything.
  level->deck.push_back(getCardDataByID(idOf("10", 4)));
  mainGame.giveDeckCard();
  EXPECT_EQ(level->deck.size(), 1u);
  level->deck.clear();
  run(10);
  mainGame.cofnij();
  EXPECT_EQ(profile->CUndo, 1);
  EXPECT_EQ(mainGame.zapis.size(), 1u);

  for (int i = 0; i < 600 && (mainGame._shuffle != 0 || level->cards.size() != 8u); ++i) run(1);
  EXPECT_EQ(mainGame._shuffle, 0);
  run(150);
  ASSERT_EQ(level->cards.size(), 8u);
  EXPECT_EQ(level->deck.size(), 4u);
  std::set<std::pair<int, int>> places;
  int lastNumer = 0;
  for (const auto& k : level->cards) {
    EXPECT_EQ(k->helpDeck, 0);
    EXPECT_EQ(k->state, CardState::None);
    places.insert({static_cast<int>(k->dim.x), static_cast<int>(k->dim.y)});
    const auto slot =
        std::find_if(level->allCards.begin(), level->allCards.end(),
                     [&](const TDim& s) { return s.x == k->dim.x && s.y == k->dim.y; });
    ASSERT_NE(slot, level->allCards.end());
    EXPECT_EQ(k->numer, static_cast<int>(slot->h));
    EXPECT_GT(k->numer, lastNumer);  // drawn in slot order
    lastNumer = k->numer;
  }
  EXPECT_EQ(places.size(), 8u);
  std::vector<int> sides;
  for (const auto& k : level->cards) sides.push_back(k->side);
  level->checkCards(1);  // the faces they landed with are the ones the heap gives
  for (size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(level->cards[i]->side, sides[i]) << i;
  EXPECT_NE(std::count(sides.begin(), sides.end(), 1), 0);

  // A match recorded before the reshuffle comes back to where it lay then.
  mainGame.cofnij();
  run(30);
  EXPECT_EQ(profile->CUndo, 0);
  EXPECT_FLOAT_EQ(c->dim.x, 150);
  EXPECT_FLOAT_EQ(d->dim.x, 850);
  EXPECT_EQ(level->cards.back(), d);
}

// With fewer slots than table cards, a card that finds none flies back to
// its own place; a second reshuffle without one left only restarts the hint.
TEST_F(Bonuses, ReshuffleBeyondTheLayout) {
  auto table = layoutOfSix();
  level->allCards.resize(5);
  profile->CReshuffle = 1;
  mainGame.shuffle();
  for (int i = 0; i < 600 && (mainGame._shuffle != 0 || table[5]->state != CardState::None); ++i)
    run(1);
  std::set<std::pair<int, int>> places;
  for (const auto& c : level->cards) places.insert({int(c->dim.x), int(c->dim.y)});
  EXPECT_EQ(places.size(), 6u);
  const int hint = mainGame.hintTime;
  plat::flip();
  mainGame.shuffle();
  EXPECT_GT(mainGame.hintTime, hint);
  EXPECT_EQ(mainGame._shuffle, 0);
  EXPECT_EQ(table[0]->state, CardState::None);
}

// Leaving for the menu mid-reshuffle puts every card on its slot and the
// help-deck cards back into the deck, so the saved level is whole.
TEST_F(Bonuses, LeavingMidReshuffle) {
  dealt("K", 0);
  auto table = layoutOfSix();
  profile->CReshuffle = 1;
  mainGame.shuffle();
  run(40);
  mainGame.finalizeLevel();
  EXPECT_EQ(mainGame._shuffle, 0);
  EXPECT_EQ(level->cards.size(), 6u);
  EXPECT_EQ(level->deck.size(), 1u);
  for (const auto& c : table) {
    EXPECT_EQ(c->state, CardState::None);
    EXPECT_GT(c->dim.x, 0);
  }
}

// Every bonus action is paid for, and none is made without a counter above
// 0; the counters never go below 0.
namespace {

struct ActionCase : CaseLabel {
  int TProfile::*counter;
};

class BonusAction : public Bonuses,
                    public ::testing::WithParamInterface<std::tuple<ActionCase, Labelled<int>>> {};

}  // namespace

TEST_P(BonusAction, NeedsACounter) {
  const auto& [c, counter] = GetParam();
  const std::string action = c.what;
  const int have = counter.value;
  layoutOfSix();
  level->deck = {getCardDataByID(idOf("8", 2))};
  mainGame.giveDeckCard();
  run(30);
  (*profile).*c.counter = have;
  if (action == "shuffle") mainGame.shuffle();
  if (action == "undo") mainGame.cofnij();
  if (action == "retry") mainGame.retry();
  mainGame._updateState();
  EXPECT_EQ((*profile).*c.counter, 0);
  const bool acted = action == "shuffle" ? mainGame._shuffle != 0
                     : action == "undo"  ? mainGame.zapis.empty()
                                         : mainGame.wynik == "RESTART-LEVEL";
  EXPECT_EQ(acted, have == 1);
  if (action == "retry") {
    EXPECT_EQ(mainGame.toExit, have);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, BonusAction,
    ::testing::Combine(::testing::Values(ActionCase{"shuffle", &TProfile::CReshuffle},
                                         ActionCase{"undo", &TProfile::CUndo},
                                         ActionCase{"retry", &TProfile::CRetry}),
                       ::testing::Values(Labelled<int>{"without a counter", 0},
                                         Labelled<int>{"with one", 1})),
    NamedByLabels());

// The buttons are offered only above 0.
TEST_F(Bonuses, ActionButtonsAreOfferedOnlyAboveZero) {
  mainGame.Gui = loadGui("gfx/gui/mainGame/game.gui");
  mainGame.zapis.push_back(std::make_shared<TZdarzenie>());
  for (int have : {1, -1}) {
    SCOPED_TRACE(have);
    profile->CReshuffle = profile->CUndo = profile->CRetry = have;
    mainGame._updateGui();
    for (const char* id : {"shuffle", "back", "retry"})
      EXPECT_EQ(mainGame.Gui->getItem(id)->_a, have > 0 ? 1 : 0) << id;
  }
  mainGame.Gui = nullptr;
}

// An undone pair lands back over the cards it lay on, and they turn face
// down as it lands, whichever card of the pair was picked first: the one over
// the face-down card, or the other.
namespace {

class UndoCoversAgain : public Bonuses, public ::testing::WithParamInterface<Labelled<bool>> {};

}  // namespace

TEST_P(UndoCoversAgain, TheCardUnderTheReturnedPair) {
  const bool coverPickedFirst = GetParam().value;
  auto under = card(idOf("7", 2), 400, 300, 0);
  auto over = card(idOf("A", 2), 410, 310);
  auto other = card(idOf("A", 3), 800, 300);
  level->checkCards(1);
  ASSERT_EQ(under->side, 0);
  mainGame.clickCard(coverPickedFirst ? over : other);
  mainGame.clickCard(coverPickedFirst ? other : over);
  run(80);
  ASSERT_EQ(under->side, 1);  // uncovered by the match
  profile->CUndo = 1;
  mainGame.cofnij();
  run(80);
  ASSERT_TRUE(has(level->cards, over));
  EXPECT_EQ(over->state, CardState::Normal);
  EXPECT_EQ(under->side, 0);
  EXPECT_EQ(under->state, CardState::Normal);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, UndoCoversAgain,
                         ::testing::Values(Labelled<bool>{"covering card picked first", true},
                                           Labelled<bool>{"covering card picked second", false}),
                         NamedByLabel());

// A card still turning face up when a returned pair lands over it turns face
// down at once and stays so: here a second match uncovers it while the pair
// is still flying back.
TEST_F(Bonuses, UndoCoversACardStillTurningUp) {
  auto under = card(idOf("7", 2), 400, 300, 0);
  auto over = card(idOf("A", 2), 410, 310);
  auto also = card(idOf("9", 1), 390, 290);  // covers it too
  auto other = card(idOf("A", 3), 800, 300);
  auto partner = card(idOf("9", 4), 800, 500);
  level->checkCards(1);
  ASSERT_EQ(under->side, 0);
  mainGame.clickCard(other);
  mainGame.clickCard(over);
  run(80);
  ASSERT_EQ(under->side, 0);  // still under the nine
  profile->CUndo = 1;
  mainGame.cofnij();
  run(18);
  ASSERT_EQ(over->state, CardState::MoveBack);
  mainGame.clickCard(also);
  mainGame.clickCard(partner);
  ASSERT_EQ(under->state, CardState::Show);
  for (int i = 0; i < 40 && over->state != CardState::Normal; ++i) run(1);
  EXPECT_NE(under->state, CardState::Show);  // the reveal stops as the pair lands
  run(80);
  EXPECT_EQ(under->side, 0);
  EXPECT_EQ(under->state, CardState::Normal);
  EXPECT_FLOAT_EQ(under->sx, 1);
}
