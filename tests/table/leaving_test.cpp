#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "case_name.h"
#include "datafile/listutil.h"
#include "levels/leveldata.h"
#include "minigames/eventids.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/penaltykick.h"
#include "platform/headless/headless.h"
#include "shellbase/shellhooks.h"
#include "shellbase/states.h"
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

// The matched-cards pile as the player leaves, whatever lies on it or flies to
// it: a resumed level starts with the pile empty, both in this run and from the
// level read back from the save; nothing is drawn at the pile's places.
namespace {

struct PileCase : CaseLabel {
  std::function<void(Leaving&)> play;
};

// Matches a pair of that rank (suits 1 and 2) and lets it fly for `frames`.
void matchPair(Leaving& t, const std::string& rank, int frames) {
  auto a = t.card(Leaving::idOf(rank, 1), 300, 300);
  auto b = t.card(Leaving::idOf(rank, 2), 500, 300);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  t.run(frames);
}

void undo(Leaving& t) {
  t.profile->CUndo = 1;
  mainGame.cofnij();
  t.run(120);
}

const PileCase kPileCases[] = {
    {"NoPairYet", [](Leaving&) {}},
    {"APairStillFlying", [](Leaving& t) { matchPair(t, "K", 3); }},
    {"TwoPairsTheLastStillFlying",
     [](Leaving& t) {
       matchPair(t, "K", 120);
       matchPair(t, "Q", 3);
     }},
    {"ThePairBeforeTheLastUndone",
     [](Leaving& t) {
       matchPair(t, "K", 120);
       matchPair(t, "Q", 120);
       undo(t);
     }},
    {"EveryPairUndone",
     [](Leaving& t) {
       matchPair(t, "K", 120);
       undo(t);
     }},
};

class PileAfterLeaving : public Leaving, public ::testing::WithParamInterface<PileCase> {
 protected:
  void expectEmptyPile() {
    EXPECT_TRUE(mainGame.erasedCards.empty());
    plat::cls();
    mainGame._drawErasedCards();
    const auto shot = plat::grabFramebuffer();
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const TDim place = mainGame.getEraseDim(i);
      EXPECT_EQ(
          shot->readPixel(static_cast<int>(place.x), static_cast<int>(place.y) - 20) & 0xffffff,
          0u);
    }
  }
};

}  // namespace

TEST_P(PileAfterLeaving, AResumedLevelStartsWithAnEmptyPile) {
  card(idOf("2", 1), 700, 300);  // the level goes on after the save
  GetParam().play(*this);
  mainGame.settleForLeaving();
  ASSERT_FALSE(level->playerWins());

  {
    SCOPED_TRACE("resumed in this run");
    mainGame._preparePass();
    expectEmptyPile();
  }
  {
    SCOPED_TRACE("read back from the save");
    TempDir dir;
    ASSERT_TRUE(level->save(dir / "quest.lvl"));
    mainGame.setLevel(loadLevel(dir / "quest.lvl"), match);
    mainGame._preparePass();
    expectEmptyPile();
  }
}

INSTANTIATE_TEST_SUITE_P(Leaving, PileAfterLeaving, ::testing::ValuesIn(kPileCases),
                         NamedByLabel());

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

// Leaving inside a match event or an opponent's attack: the dealt card's
// panel, the mini-game it opened, or the mini-game's result. Whenever the
// player leaves, the event is played exactly once over the save and the
// resume: counted as the player leaves once its panel has picked a card (a
// mini-game not won by then counts as not won, a penalty already struck as
// its flight ends), else still to come, its card
// kept on the table and its panel opening as the resumed level starts.
namespace {

struct EventLeavingCase {
  const char* moment;
  int special;                // the dealt card: 102 an event, 103 an attack
  int drawn;                  // the one card of the panel's table
  bool winning;               // the automatic player plays the mini-game to win
  std::function<bool()> now;  // after each frame: the player leaves now (null: as it lands)
  bool toCome;                // the save keeps the card: its event is still to come
  int ourGoals;               // over the save and the resume, exactly once
  int theirGoals;
  int pointsOff;
};

void PrintTo(const EventLeavingCase& c, std::ostream* os) { *os << c.moment; }

bool inFront(const TEkran& screen) { return TEkran::inFront() == &screen; }

bool running(const TEkran& screen) {
  const auto& open = TEkran::running();
  return std::find(open.begin(), open.end(), &screen) != open.end();
}

// The pop-up with a mini-game's result over that game.
bool resultOf(const TEkran& game) { return inFront(myPopUp) && running(game); }

const EventLeavingCase kEventLeavingCases[] = {
    {"TheEventCardAsItLands", 102, eventid::goal, true, nullptr, true, 1, 0, 0},
    {"TheEventPanelTurningItsCards", 102, eventid::goal, true,
     [] { return inFront(eventPanel) && eventPanel.state == DrawState::Random; }, true, 1, 0, 0},
    {"TheEventPanelOnItsPick", 102, eventid::goal, true,
     [] { return inFront(eventPanel) && eventPanel.state == DrawState::Picked; }, false, 1, 0, 0},
    {"TheAttackPanelTurningItsCards", 103, eventid::attackScores, true,
     [] { return inFront(enemyGoal) && enemyGoal.state == DrawState::Random; }, true, 0, 1, 0},
    {"TheAttackPanelOnItsPick", 103, eventid::attackScores, true,
     [] { return inFront(enemyGoal) && enemyGoal.state == DrawState::Picked; }, false, 0, 1, 0},
    {"TheAttackPanelOnAMiss", 103, 2, true,
     [] { return inFront(enemyGoal) && enemyGoal.state == DrawState::Move; }, false, 0, 0, 0},
    {"FindTheBallRunning", 102, eventid::findBall, true,
     [] { return inFront(findBall) && findBall.alpha == 1; }, false, 0, 0, 500},
    {"FindTheBallOnItsWin", 102, eventid::findBall, true, [] { return resultOf(findBall); }, false,
     0, 0, 0},
    {"FindTheBallOnItsLoss", 102, eventid::findBall, false, [] { return resultOf(findBall); },
     false, 0, 0, 500},
    {"FreeKickRunning", 102, eventid::freeKick, true,
     [] { return inFront(find3Cards) && find3Cards.alpha == 1; }, false, 0, 0, 0},
    {"FreeKickOnItsWin", 102, eventid::freeKick, true, [] { return resultOf(find3Cards); }, false,
     1, 0, 0},
    {"FreeKickOnItsLoss", 102, eventid::freeKick, false, [] { return resultOf(find3Cards); }, false,
     0, 0, 0},
    {"PenaltyKickAiming", 102, eventid::penaltyKick, true,
     [] { return inFront(penaltyKick) && penaltyKick.state == KickState::Wait; }, false, 0, 0, 0},
    {"PenaltyKickInFlightGoingIn", 102, eventid::penaltyKick, true,
     [] {
       return inFront(penaltyKick) && penaltyKick.state == KickState::Move &&
              penaltyKick.trafiono == 0;
     },
     false, 1, 0, 0},
    {"PenaltyKickInFlightGoingWide", 102, eventid::penaltyKick, false,
     [] { return inFront(penaltyKick) && penaltyKick.state == KickState::Move; }, false, 0, 0, 0},
    {"PenaltyKickInTheNet", 102, eventid::penaltyKick, true,
     [] { return inFront(penaltyKick) && penaltyKick.trafiono != 0; }, false, 1, 0, 0},
    {"PenaltyKickOnItsMiss", 102, eventid::penaltyKick, false, [] { return resultOf(penaltyKick); },
     false, 0, 0, 0},
};

class LeavingInsideAnEvent : public Leaving,
                             public ::testing::WithParamInterface<EventLeavingCase> {
 protected:
  void SetUp() override {
    Leaving::SetUp();
    static const bool miniGamesSet = [] {
      loadMenu();  // the pop-up
      findBall.setup();
      find3Cards.setup();
      penaltyKick.setup();
      return true;
    }();
    (void)miniGamesSet;
  }

  // The table's panels draw the case's card; the automatic player answers
  // every screen in front, and `leave` runs once `now` says so.
  void play(const EventLeavingCase& c, const std::function<void()>& leave) {
    panelCards(eventPanel, {c.drawn});
    panelCards(enemyGoal, {c.drawn});
    input.losing = !c.winning;
    plat::headless::setInputHook([this, &c, leave](int frame) {
      if (leave && c.now && c.now()) leave();
      autoinput::answer(input, frame);
    });
  }

  // Dealt event and attack cards lying on the table.
  int dealtSpecials() const {
    int n = 0;
    for (const auto& k : level->cards)
      if (k->helpDeck != 0 && !cardstate::isLeaving(k->state) &&
          (specialId(k) == cardid::event || specialId(k) == cardid::enemyAttack))
        ++n;
    return n;
  }

  static int specialId(const TCardPtr& k) { return k->cd ? k->cd->id : 0; }
};

std::string eventCaseName(const ::testing::TestParamInfo<EventLeavingCase>& info) {
  return info.param.moment;
}

}  // namespace

TEST_P(LeavingInsideAnEvent, TheEventIsPlayedExactlyOnce) {
  const auto& c = GetParam();
  TempDir dir;
  const std::string path = dir.path() + "/questlevel.lvl";
  layout();
  match->punkty = 2000;
  // What the save keeps: the level and the match's goals and points.
  struct {
    bool taken = false;
    int ours = 0, theirs = 0, points = 0, dealt = 0;
  } saved;
  auto leave = [&] {
    if (saved.taken) return;
    mainGame.settleForLeaving();
    saved = {true, match->wynik1, match->wynik2, match->punkty, dealtSpecials()};
    ASSERT_TRUE(level->save(path));
  };
  play(c, leave);
  level->deck = {getCardDataByID(c.special)};
  mainGame.giveDeckCard();
  auto dealt = level->cards.back();
  dealt->moveP = 0.99f;  // face up, about to land
  dealt->side = 1;
  level->updateCards();  // it lands: an attack plays its panel at once
  if (!c.now) leave();
  if (mainGame.state == TableState::Event) mainGame._updateState();  // the event's panel
  ASSERT_TRUE(saved.taken) << "the moment never came";
  EXPECT_EQ(saved.dealt, c.toCome ? 1 : 0);
  if (c.toCome) {
    EXPECT_EQ(saved.ours, 0);
    EXPECT_EQ(saved.theirs, 0);
    EXPECT_EQ(saved.points, 2000);
  }

  // The resume: the saved level on a fresh table, its match as saved.
  mainGame.live = 0;
  freshTable();
  restPointerAndStartClock();
  mainGame.live = 1;
  mainGame.settled = 0;
  level = loadLevel(path);
  ASSERT_TRUE(level);
  mainGame.setLevel(level, match);
  match->wynik1 = saved.ours;
  match->wynik2 = saved.theirs;
  match->punkty = saved.points;
  play(c, nullptr);
  mainGame._STATE_check_match();  // the table starts play: a pending card comes into play
  if (mainGame.state == TableState::Event) mainGame._updateState();
  EXPECT_EQ(match->wynik1, c.ourGoals);
  EXPECT_EQ(match->wynik2, c.theirGoals);
  EXPECT_EQ(match->punkty, 2000 - c.pointsOff);
  EXPECT_EQ(dealtSpecials(), 0);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeavingInsideAnEvent, ::testing::ValuesIn(kEventLeavingCases),
                         eventCaseName);

// A match event's cards leave, or join the deck, one after another; a player
// who leaves before their turn finds them where they were going.
namespace {

struct EventCardsCase {
  const char* event;
  std::function<void()> apply;
  size_t tableCards;  // of the layout's seven, with the dealt one
  size_t deckCards;   // of three
};

void PrintTo(const EventCardsCase& c, std::ostream* os) { *os << c.event; }

const EventCardsCase kEventCardsCases[] = {
    {"CardsIntoTheDeck", [] { mainGame.addDeckCards(5); }, 7, 8},
    {"DeckCardsOff", [] { mainGame.eraseDeckCards(2); }, 7, 1},
    {"TableCardsOff", [] { mainGame.eraseCards(2); }, 5, 3},
};

class LeavingAsAnEventsCardsFly : public Leaving,
                                  public ::testing::WithParamInterface<EventCardsCase> {};

}  // namespace

TEST_P(LeavingAsAnEventsCardsFly, TheyArriveBeforeTheSave) {
  const auto& c = GetParam();
  layout();
  level->deck = {getCardDataByID(idOf("8", 1)), getCardDataByID(idOf("9", 1)),
                 getCardDataByID(idOf("10", 1))};
  c.apply();
  run(3);  // the first card has not left yet
  mainGame.settleForLeaving();
  EXPECT_EQ(level->cards.size(), c.tableCards);
  EXPECT_EQ(level->deck.size(), c.deckCards);
  EXPECT_TRUE(mainGame.additionalCards.empty());
  EXPECT_EQ(cardsOutside(), 0);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeavingAsAnEventsCardsFly, ::testing::ValuesIn(kEventCardsCases),
                         [](const auto& param) { return std::string(param.param.event); });

// A retry, once chosen, is what every save holds from then on, however the
// table is left: the level dealt afresh from its match's file (every card of
// it, nothing scored on it, none of the played level's cards), the match's
// points those the level began with, and the retry spent once. A game cut
// short before the next pass deals the level again resumes exactly that,
// never the played level with its points taken back.
namespace {

struct RetrySaveCase : CaseLabel {
  bool leftInTheFade;  // the quit request comes while the table fades out for the retry
  bool tableEnds;      // the table's loop ends for the retry and saves
};

const RetrySaveCase kRetrySaveCases[] = {
    {"TheTableEndsForTheRetry", false, true},
    {"LeftWhileTheTableFadesOut", true, false},
    {"LeftWhileTheTableFadesOutThenTheTableEnds", true, true},
};

class RetrySave : public Leaving, public ::testing::WithParamInterface<RetrySaveCase> {
 protected:
  void SetUp() override {
    Leaving::SetUp();
    hooksBefore_ = shellHooks;
  }
  void TearDown() override {
    shellHooks = hooksBefore_;
    Leaving::TearDown();
  }

 private:
  TShellHooks hooksBefore_;
};

}  // namespace

TEST_P(RetrySave, HoldsTheLevelDealtAfreshAndTheRetrySpent) {
  const auto& c = GetParam();
  const std::string file = "data/levels/level-01.lvl";
  auto entry = std::make_shared<TLevelData>();
  entry->id = profile->levelId;
  entry->url = file;
  match->levels = {entry};
  const size_t dealt = loadLevel(file)->cards.size();
  ASSERT_GT(dealt, 2u);

  // The level as the tournament deals it, 700 points into the match, then
  // played: two of its cards matched and 200 points scored.
  match->punkty = 700;
  level = profile->levelAtStart();
  profile->questLevel = level;
  mainGame.setLevel(level, match);
  ASSERT_EQ(level->cards.size(), dealt);
  level->cards.resize(dealt - 2);
  mainGame.addScore(200);
  ASSERT_EQ(level->score, 200);
  ASSERT_EQ(match->punkty, 900);
  // On their way as the retry is chosen: a pair's 50 points to the
  // scoreboard, and a ball to the undo counter. The points are the played
  // level's and go back with it; the ball is earned and counted once.
  createScoreBow(300, 300, 100, 50, &mainGame.bowsList, 50);
  profile->CUndo = 0;
  auto carrier = card(idOf("K", 1), 500, 200);
  carrier->bonusC = bonus::undo;
  mainGame.checkIfBonus(carrier);
  profile->CRetry = 1;
  mainGame.retry();
  ASSERT_EQ(mainGame.state, TableState::Restart);
  ASSERT_EQ(profile->CRetry, 0);

  // Each save as the profile writes it: its quest level, its retries and the match's points.
  struct Saved {
    TLevelPtr level;
    int retries, points, undos;
  };
  std::vector<Saved> saves;
  shellHooks.saveProfiles = [&] {
    saves.push_back({profile->questLevel, profile->CRetry, match->punkty, profile->CUndo});
  };
  shellHooks.settleTable = [] { mainGame.settleIfPlaying(); };
  if (c.leftInTheFade) saveOnLeaving();
  if (c.tableEnds) {
    mainGame._updateState();  // the table's loop ends with the retry's result
    ASSERT_EQ(mainGame.wynik, states::RESTART_LEVEL);
    mainGame.finish();
  }

  ASSERT_EQ(saves.size(), (c.leftInTheFade ? 1u : 0u) + (c.tableEnds ? 1u : 0u));
  for (size_t n = 0; n < saves.size(); ++n) {
    SCOPED_TRACE("save " + std::to_string(n + 1));
    const auto& s = saves[n];
    ASSERT_TRUE(s.level);
    EXPECT_NE(s.level, level) << "the played level saved";
    EXPECT_EQ(s.level->cards.size(), dealt);
    EXPECT_EQ(s.level->score, 0);
    EXPECT_EQ(s.level->wynik1 + s.level->wynik2, 0);
    EXPECT_EQ(s.level->fewestCardsLeft, -1) << "a level the match clock has counted";
    EXPECT_EQ(s.level->pointsAtStart, 700);
    EXPECT_EQ(s.points, 700);
    EXPECT_EQ(s.retries, 0);
    EXPECT_EQ(s.undos, 1) << "the ball on its way";
    // Saved again, the retry is not carried out a second time: the same deal.
    EXPECT_EQ(s.level, saves.front().level);
  }
  // What flew on lands on nothing more: the next table counts neither again.
  for (int n = 0; n < 300; ++n) {
    plat::delay(17);
    mainGame._updateBows();
    _updateParticles(nullptr);
  }
  EXPECT_EQ(match->punkty, 700);
  EXPECT_EQ(profile->CUndo, 1);
}

INSTANTIATE_TEST_SUITE_P(Leaving, RetrySave, ::testing::ValuesIn(kRetrySaveCases), NamedByLabel());

// A card dealt from the deck, and the player leaving at any frame of its
// flight: MAIN MENU, then CONTINUE in the same run (the level in memory
// shown again), or a close, then RESUME (the level read back from its save).
// Either way the card lies on its spot face up and at rest, and pairs: the
// out-of-moves question, which would offer only END here, does not open.
namespace {

class LeavingADeal : public Leaving, public ::testing::WithParamInterface<Labelled<bool>> {
 protected:
  void startOver() {
    mainGame.live = 0;
    freshTable();
    restPointerAndStartClock();
    mainGame.live = 1;
    mainGame.settled = 0;
  }

  static void frameWithoutClick() {
    plat::headless::postMove(0, 0);
    mainGame.frame();
  }

  // The dealt card of the level, if it holds one.
  TCardPtr dealtCard() const {
    for (const auto& c : level->cards)
      if (c->helpDeck != 0) return c;
    return nullptr;
  }

  bool onASpot(const TCard& c) const {
    return std::any_of(level->spot.begin(), level->spot.end(), [&](const TDim& s) {
      return std::abs(c.dim.x - s.x) <= 1 && std::abs(c.dim.y - s.y) <= 1;
    });
  }
};

}  // namespace

TEST_P(LeavingADeal, TheDealtCardLiesFaceUpOnItsSpotAndPairs) {
  const bool close = GetParam().value;
  // The deal lasts 20 frames; the last ones leave a card that has landed.
  for (int at = 0; at <= 22; ++at) {
    SCOPED_TRACE("left " + std::to_string(at) + " frames into the deal");
    startOver();
    auto seven = card(idOf("7", 1), 300, 300);
    card(idOf("2", 1), 600, 300);
    level->deck = {getCardDataByID(idOf("7", 2))};
    profile->CRestore = profile->CRetry = profile->CReshuffle = 0;
    level->checkCards(1);
    clickOnTheDeck();
    ASSERT_TRUE(dealtCard()) << "the deck dealt nothing";
    ASSERT_EQ(dealtCard()->state, CardState::Move);
    for (int n = 0; n < at; ++n) frameWithoutClick();

    if (close) {
      TempDir dir;
      mainGame.settleIfPlaying();
      ASSERT_TRUE(level->save(dir / "quest.lvl"));
      level = loadLevel(dir / "quest.lvl");
      ASSERT_TRUE(level);
      mainGame.setLevel(level, match);
      seven = level->cards.front();
    } else {
      clickInMenu("MAINMENU");
      mainGame.goMENU();
      mainGame._updateState();
      ASSERT_EQ(mainGame.finish(), "MAIN-MENU");
    }
    auto dealt = dealtCard();
    ASSERT_TRUE(dealt);
    EXPECT_EQ(dealt->isMoving(), 0) << "still marked as moving";
    EXPECT_EQ(dealt->side, 1) << "face down";
    EXPECT_FLOAT_EQ(dealt->sx, 1);
    EXPECT_TRUE(onASpot(*dealt)) << dealt->dim.x << ", " << dealt->dim.y;

    // The level comes back on the table and play goes on.
    mainGame.settled = 0;
    mainGame.prepare(0);
    for (int n = 0; n < 300 && mainGame.state != TableState::Game; ++n) frameWithoutClick();
    ASSERT_EQ(mainGame.state, TableState::Game);
    for (int n = 0; n < 30; ++n) frameWithoutClick();
    EXPECT_EQ(mainGame.allreadyWin, 0) << "the level ended";
    EXPECT_EQ(playerDecision.wynik, "") << "the out-of-moves question opened";
    EXPECT_EQ(dealt->side, 1);
    mainGame.clickCard(seven);
    mainGame.clickCard(dealt);
    EXPECT_EQ(dealt->state, CardState::Erase) << "the pair was not taken";
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeavingADeal,
                         ::testing::Values(Labelled<bool>{"main menu then continue", false},
                                           Labelled<bool>{"a close then resume", true}),
                         NamedByLabel());

// Everything on its way to or from the table, the deck or a counter at once,
// and the one landing every save goes through: afterwards nothing is on its
// way (the table's one answer says so), every card rests where its motion
// was going, every pair's points and every bonus ball have arrived, and none
// of them arrives a second time later.
TEST_F(Leaving, TheLandingLeavesNothingOnItsWay) {
  layout();
  auto sentOff = card(idOf("J", 2), level->spot[1].x, level->spot[1].y);
  sentOff->helpDeck = 1;
  level->deck = {getCardDataByID(idOf("8", 1)), getCardDataByID(idOf("9", 1))};
  profile->CUndo = 1;
  // A pair matched, landed on the pile, and taken back: it flies back.
  auto a = card(idOf("Q", 1), 200, 600);
  auto b = card(idOf("Q", 2), 800, 600);
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  run(80);
  mainGame.cofnij();
  ASSERT_TRUE(has(mainGame.backCards, a));
  // A dealt card, new cards into the deck, a dealt card sent off, a pair's
  // points and a ball to every counter.
  mainGame.giveDeckCard();
  mainGame.addDeckCards(2);
  sentOff->eraseDefinitly2(nullptr, 0);
  createScoreBow(300, 300, 100, 50, &mainGame.bowsList, 40);
  profile->CReshuffle = profile->CRetry = profile->CUndo = profile->CRestore = 0;
  for (int kind : {bonus::reshuffle, bonus::retry, bonus::undo, bonus::restore}) {
    auto carrier = card(idOf("A", 1), 500, 200);
    carrier->bonusC = kind;
    mainGame.checkIfBonus(carrier);
    removeFirst(level->cards, carrier);
  }
  run(3);
  ASSERT_FALSE(mainGame.tableMotions().settled());
  const int points = match->punkty;

  mainGame.landTableMotions();
  EXPECT_TRUE(mainGame.tableMotions().settled());
  EXPECT_TRUE(mainGame.backCards.empty());
  EXPECT_TRUE(mainGame.additionalCards.empty());
  EXPECT_TRUE(mainGame.bowsList.empty());
  for (const TCardList* list : {&level->cards, &level->listaRezerwowych})
    for (const auto& k : *list) {
      SCOPED_TRACE(k->dim.x);
      EXPECT_TRUE(k->state == CardState::None || k->state == CardState::Normal) << k->state;
    }
  EXPECT_FALSE(has(level->cards, sentOff));
  EXPECT_EQ(level->deck.size(), 3u);  // one of two dealt, two new
  EXPECT_EQ(match->punkty, points + 40);
  const int counters[] = {profile->CReshuffle, profile->CRetry, profile->CUndo, profile->CRestore};
  for (int n : counters) EXPECT_EQ(n, 1);

  // What is left of the trails lands on nothing more.
  run(300);
  EXPECT_EQ(match->punkty, points + 40);
  EXPECT_EQ(profile->CReshuffle + profile->CRetry + profile->CUndo + profile->CRestore, 4);
}
