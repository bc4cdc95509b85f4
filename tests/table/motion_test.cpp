#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "case_name.h"
#include "datafile/listutil.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "table_fixture.h"

using Motions = TableTest;
using TableScreen = TableTest;

// The card's dispatcher runs a motion only for the states that have one.
TEST_F(Motions, DispatchRunsOnlyTheHandledStates) {
  struct Case {
    CardState state;
    bool moves;
  } cases[] = {{CardState::Erase, true},   {CardState::Erase4, true},
               {CardState::Lie, false},    {CardState::Normal, false},
               {CardState::None, false},   {CardState::Shuffle2, false},
               {CardState::Erase1, false}, {CardState::MoveToDeck, true}};
  for (const auto& c : cases) {
    auto k = card(idOf("5", 1), 300, 300);
    k->startDim = createSimpleDim(300, 300);
    k->endDim = createSimpleDim(600, 600);
    k->mDim = createSimpleDim(300, 600);
    k->moveP = 0;
    k->time = 0;
    k->state = c.state;
    k->update();
    EXPECT_EQ(k->moveP > 0, c.moves) << c.state;
    EXPECT_EQ(k->state, c.state);  // none of them ends in one frame
  }
}

TEST_F(Motions, DealInGrowsEachCardAfterItsDelay) {
  auto a = card(idOf("5", 1), 300, 300);
  auto b = card(idOf("6", 1), 500, 300);
  a->rot = 30;
  a->showOnBegining(30);
  b->showOnBegining(60);
  EXPECT_EQ(a->ca, 0);
  plat::flip();
  plat::flip();  // 33 ms: the first card has begun, the second waits
  a->update();
  b->update();
  EXPECT_GT(a->sx, 0);
  EXPECT_EQ(b->sx, 0);
  for (int i = 0; i < 30; ++i) a->update();
  EXPECT_EQ(a->state, CardState::None);
  EXPECT_FLOAT_EQ(a->ca, 1);
  EXPECT_FLOAT_EQ(a->rot, 390);
  EXPECT_FLOAT_EQ(a->dim.x, 300);  // it never left its place
}

TEST_F(Motions, SequenceBreakDropsThePile) {
  auto a = card(idOf("5", 1), 300, 300);
  auto b = card(idOf("5", 2), 500, 300);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  frames(60);
  ASSERT_EQ(a->state, CardState::Lie);
  auto c = card(idOf("9", 1), 300, 300);
  auto d = card(idOf("9", 2), 500, 300);
  mainGame.clickCard(c);
  mainGame.clickCard(d);  // 9 does not follow 5
  EXPECT_EQ(a->state, CardState::Erase2);
  EXPECT_EQ(c->state, CardState::Erase);
  frames(60);
  EXPECT_FLOAT_EQ(a->dim.y, 850);  // parked below the screen, still on the list
  EXPECT_TRUE(has(mainGame.erasedCards, a));
  EXPECT_EQ(c->state, CardState::Lie);
}

TEST_F(Motions, UndoReturnLandsOnTopOfTheTable) {
  card(idOf("K", 1), 300, 300);
  auto k = std::make_shared<TCard>();
  k->cd = getCardDataByID(idOf("K", 2));
  k->level = level;
  k->revers = TCard::reversImg[0];
  k->side = 1;
  k->dim = createSimpleDim(485, 755);
  k->moveBack(createSimpleDim(310, 320));
  mainGame.backCards.push_back(k);
  for (int i = 0; i < 12; ++i) mainGame._updateBackCards();
  EXPECT_EQ(k->dim.x, static_cast<float>(static_cast<int>(k->dim.x)));  // whole pixels
  EXPECT_FALSE(has(level->cards, k));
  frames(20);
  EXPECT_EQ(k->state, CardState::Normal);
  EXPECT_EQ(level->cards.back(), k);
  EXPECT_TRUE(mainGame.backCards.empty());
}

TEST_F(Motions, CardsIntoTheDeckJoinItWhenTheyLand) {
  card(idOf("2", 1), 300, 300);  // a table not yet cleared
  auto flying = std::make_shared<TCard>();
  flying->cd = getCardDataByID(idOf("A", 1));
  flying->level = level;
  flying->dim = createSimpleDim(-150, -150);
  mainGame.additionalCards.push_back(flying);
  flying->moveToDeck2(level->getDeckDim(), 0);
  for (int i = 0; i < 99; ++i) mainGame._GAME_update_winOrLose();
  EXPECT_TRUE(level->deck.empty());
  for (int i = 0; i < 3; ++i) mainGame._GAME_update_winOrLose();
  ASSERT_EQ(level->deck.size(), 1u);
  EXPECT_EQ(level->deck[0], flying->cd);
  EXPECT_TRUE(mainGame.additionalCards.empty());
  EXPECT_EQ(flying->side, 0);
}

// Play begins with the whistle, also when the next pass turns "no state yet"
// or the end of a match event into play.
TEST_F(TableScreen, PlayStartsWithTheWhistle) {
  mainGame.setState(TableState::Game);
  EXPECT_EQ(mainGame.state, TableState::Game);
  EXPECT_EQ(sounding("gwizdek-begin"), 1);
  mainGame.setState(TableState::Restart);
  EXPECT_EQ(mainGame.state, TableState::Restart);
  EXPECT_EQ(sounding("gwizdek-begin"), 1);
  for (TableState s : {TableState::None, TableState::BackFromEvent}) {
    mainGame.state = s;
    mainGame._updateState();
    EXPECT_EQ(mainGame.state, TableState::Game) << s;
  }
  EXPECT_EQ(sounding("gwizdek-begin"), 3);
}

// The words the table's trace and the tutorial data use for its states.
TEST(TableStateNames, AreTheGameWords) {
  const std::pair<TableState, std::string_view> cases[] = {
      {TableState::None, ""},
      {TableState::Begin, "BEGIN"},
      {TableState::Begin1, "BEGIN1"},
      {TableState::Game, "GAME"},
      {TableState::CheckMatch, "CHECK-MATCH"},
      {TableState::Event, "EVENT"},
      {TableState::BackFromEvent, "NORMAL"},
      {TableState::Win, "WIN"},
      {TableState::Lose, "LOSE"},
      {TableState::End, "END"},
      {TableState::Restart, "RESTART"},
      {TableState::MainMenu, "MAIN-MENU"},
  };
  for (const auto& [state, word] : cases) EXPECT_EQ(name(state), word);
}

TEST_F(TableScreen, DealInEndsWhenEveryCardRests) {
  auto a = card(idOf("5", 1), 300, 300);
  auto b = card(idOf("6", 1), 500, 300);
  mainGame._prepareCards();
  mainGame.state = TableState::Begin;
  int frames = 0;
  while (mainGame.state == TableState::Begin && frames < 200) {
    plat::flip();
    mainGame._updateState();
    ++frames;
  }
  EXPECT_EQ(mainGame.state, TableState::CheckMatch);
  EXPECT_EQ(a->state, CardState::None);
  EXPECT_EQ(b->state, CardState::None);
  mainGame._updateState();
  EXPECT_EQ(mainGame.state, TableState::Game);

  level->cards.clear();  // with no cards the deal-in is over at once
  mainGame.state = TableState::Begin;
  mainGame._updateState();
  EXPECT_EQ(mainGame.state, TableState::CheckMatch);
}

TEST_F(TableScreen, ButtonsFollowTheCounters) {
  mainGame.Gui = loadGui("gfx/gui/mainGame/game.gui");
  ASSERT_TRUE(mainGame.Gui->getItem("back"));
  struct Case {
    int reshuffle, undo, retries;
    bool records;
    bool shuffleOn, backOn, retryOn;
  } cases[] = {{1, 1, 1, false, true, false, true},
               {0, 1, 0, true, false, true, false},
               {2, 0, 3, true, true, false, true}};
  for (const auto& c : cases) {
    profile->CReshuffle = c.reshuffle;
    profile->CUndo = c.undo;
    profile->CRetry = c.retries;
    mainGame.zapis.clear();
    if (c.records) mainGame.zapis.push_back(std::make_shared<TZdarzenie>());
    mainGame._updateGui();
    EXPECT_EQ(mainGame.Gui->getItem("shuffle")->_a != 0, c.shuffleOn);
    EXPECT_EQ(mainGame.Gui->getItem("back")->_a != 0, c.backOn);
    EXPECT_EQ(mainGame.Gui->getItem("retry")->_a != 0, c.retryOn);
    EXPECT_NE(mainGame.Gui->getItem("back")->_v, 0);
  }
  // A layout without the buttons still plays.
  mainGame.Gui = createGui();
  mainGame._updateGui();
  mainGame._controlGUI();
  mainGame.Gui = nullptr;
  mainGame._updateGui();
}

TEST_F(TableScreen, OneFrameRunsAndFadesIn) {
  mainGame.setup();
  TMainGame::trace = false;
  auto a = card(idOf("5", 1), 300, 300);
  card(idOf("5", 2), 600, 300);  // a pair showing: the out-of-moves check stays away
  mainGame.prepare(0);
  EXPECT_EQ(mainGame.state, TableState::Begin);
  EXPECT_EQ(mainGame.fade, 1);
  int n = 0;
  while (mainGame.frame() && n < 40) ++n;
  EXPECT_EQ(mainGame.fade, 0);
  EXPECT_EQ(mainGame.state, TableState::Game);
  EXPECT_EQ(a->state, CardState::None);
  EXPECT_TRUE(mainGame.Gui->getItem("MENU"));
}

TEST_F(TableScreen, MatchStartOnlyOnAMatchsFirstLevel) {
  struct Case {
    int levelId;
    int shown;
  } cases[] = {{1, 1}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    matchStartInfo.calls = 0;
    profile->levelId = c.levelId;
    mainGame.state = TableState::CheckMatch;
    mainGame._updateState();
    EXPECT_EQ(matchStartInfo.calls, c.shown) << c.levelId;
    EXPECT_EQ(mainGame.state, TableState::Game);
  }
}

TEST_F(TableScreen, KeysWaitForTheFadeIn) {
  mainGame.setup();
  playMenu();
  TMainGame::trace = false;
  card(idOf("5", 1), 300, 300);
  card(idOf("5", 2), 600, 300);
  mainGame.prepare(0);
  plat::headless::postKey(plat::key::Escape);
  mainGame.frame();  // still fading in: the key waits
  EXPECT_EQ(inGameMenu.wynik, "");
  while (mainGame.fade != 0) {
    mainGame.frame();
    EXPECT_EQ(inGameMenu.wynik, mainGame.fade == 0 ? "RESUME" : "") << mainGame.fade;
  }
  EXPECT_EQ(inGameMenu.wynik, "RESUME");  // taken in the frame whose update ends the fade
  EXPECT_EQ(mainGame.toExit, 0);          // "RESUME": play goes on
}

// Every motion a card can be in, ended at once (for a save, the reshuffle's
// gathering of the returning cards, and the rest) at any frame of it, even
// before its start time: the card ends as the motion's last frame leaves it
// when the motion runs to its end, on the same end point, with the same
// face, width and state, in the same lists, and the deck the same.
namespace {

struct MotionCase : CaseLabel {
  // Puts the card (made by the test) in motion; the card lies on the level.
  std::function<void(const TCardPtr&)> start;
  // The face the motion ends on is not the card's yet: the flight off the
  // table turns as the frames fall, and the reshuffle's slot test decides it.
  bool faceDecidedLater = false;
};

// Where a card stands, and with what, once its motion is over.
struct Outcome {
  CardState state;
  int x, y, side;
  float sx;
  bool onTable, inReserves, comingBack, intoTheDeck, onThePile, inTheFan;
  size_t deck;

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "\"" << name(o.state) << "\" at " << o.x << "," << o.y << " side " << o.side << " sx "
      << o.sx << " table " << o.onTable << " reserves " << o.inReserves << " back " << o.comingBack
      << " into the deck " << o.intoTheDeck << " pile " << o.onThePile << " fan " << o.inTheFan
      << " deck " << o.deck;
}

const MotionCase kMotionCases[] = {
    {"a deal to a help-deck spot",
     [](const TCardPtr& c) {
       c->side = 0;
       c->helpDeck = 1;
       c->moveToSpot(createSimpleDim(700, 600));
     }},
    {"the deal-in", [](const TCardPtr& c) { c->showOnBegining(30); }},
    {"a turn face up",
     [](const TCardPtr& c) {
       c->side = 0;
       c->showUp();
     }},
    {"a matched card to the pile",
     [](const TCardPtr& c) {
       const TDim pile = createSimpleDim(485, 755);
       c->erase(&pile, 0);
     }},
    {"a matched card dropped from its flight to the pile",
     [](const TCardPtr& c) {
       const TDim pile = createSimpleDim(485, 755);
       c->erase(&pile, 0);
       c->eraseDefinitly(0);
     }},
    {"a card sent off the table",
     [](const TCardPtr& c) {
       const TDim off = createSimpleDim(400, -150);
       c->eraseDefinitly2(&off, 250);
     }},
    {"a card destroyed", [](const TCardPtr& c) { c->destroyMe(nullptr, 0); }},
    {"an undone pair's card back to the table",
     [](const TCardPtr& c) {
       removeFirst(c->getLevel()->cards, c);
       c->dim = createSimpleDim(485, 755);
       c->moveBack(createSimpleDim(300, 300));
       mainGame.backCards.push_back(c);
     }},
    {"an undone deal back into the deck",
     [](const TCardPtr& c) {
       c->helpDeck = 1;
       c->moveToDeck(createSimpleDim(900, 650), 0);
     }},
    {"a new card into the deck",
     [](const TCardPtr& c) {
       removeFirst(c->getLevel()->cards, c);
       c->side = 0;
       c->dim = createSimpleDim(-150, -150);
       mainGame.additionalCards.push_back(c);
       c->moveToDeck2(createSimpleDim(900, 650), 500);
     }},
    {"a card to the reserves",
     [](const TCardPtr& c) {
       auto substitute = std::make_shared<TCard>();
       substitute->dim = createSimpleDim(150, 650);
       removeFirst(c->getLevel()->cards, c);
       c->getLevel()->listaRezerwowych.push_back(c);
       c->rezerwa(substitute);
     }},
    {"the fly-out of a won level", [](const TCardPtr& c) { c->flyOut(40); }},
    {"a reshuffle's flight back to a new slot",
     [](const TCardPtr& c) {
       c->dimPam = createDim(600, 400, 30, 3);
       c->side = 1;  // the slot's test leaves the other face: it lands face down
       c->shuffle3(20);
     }},
    {"a reshuffle's flight off the table",
     [](const TCardPtr& c) { c->shuffle(10, createDim(600, 400, 30, 3)); }, true},
    {"a wild card into the fan",
     [](const TCardPtr& c) {
       c->spec = 1;
       c->pickUp();
     }},
    {"a wild card of a rank held discarded",
     [](const TCardPtr& c) {
       auto held = std::make_shared<TCard>();
       held->cd = c->cd;
       held->spec = 1;
       currentProfile()->specCards.push_back(held);
       c->spec = 1;
       c->pickUp();
     }},
};

}  // namespace

class EveryMotionEndedAtOnce : public Motions, public ::testing::WithParamInterface<MotionCase> {
 protected:
  // The case's card, on a table of its own, set off with the generator in
  // the same state each time, so that its path is the same.
  TCardPtr setOff() {
    level = std::make_shared<TLevel>();
    level->countSpots();
    mainGame.setLevel(level, match);
    mainGame.additionalCards.clear();
    mainGame.backCards.clear();
    mainGame.erasedCards.clear();
    profile->specCards.clear();
    level->deck = {getCardDataByID(idOf("2", 3))};
    auto c = card(idOf("9", 1), 300, 300);
    c->rot = 10;
    plat::seedRnd(7);
    GetParam().start(c);
    return c;
  }

  void run(const TCardPtr& c, int frames) {
    for (int i = 0; i < frames; ++i) {
      plat::delay(17);
      c->update();
    }
  }

  Outcome outcome(const TCardPtr& c) const {
    return {c->state,
            static_cast<int>(std::lround(c->dim.x)),
            static_cast<int>(std::lround(c->dim.y)),
            c->side,
            c->sx,
            has(level->cards, c),
            has(level->listaRezerwowych, c),
            has(mainGame.backCards, c),
            has(mainGame.additionalCards, c),
            has(mainGame.erasedCards, c),
            has(profile->specCards, c),
            level->deck.size()};
  }
};

TEST_P(EveryMotionEndedAtOnce, EndsAsItsLastFrame) {
  delta = 1;
  auto c = setOff();
  run(c, 400);
  const Outcome last = outcome(c);
  for (int frames : {0, 1, 3, 8, 14}) {
    SCOPED_TRACE("ended after " + std::to_string(frames) + " frames");
    c = setOff();
    run(c, frames);
    c->finishMotion();
    Outcome ended = outcome(c);
    if (GetParam().faceDecidedLater) ended.side = last.side;
    EXPECT_EQ(ended, last);
  }
}

INSTANTIATE_TEST_SUITE_P(Motions, EveryMotionEndedAtOnce, ::testing::ValuesIn(kMotionCases),
                         NamedByLabel());
