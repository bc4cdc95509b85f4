#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../platform/temp_dir.h"
#include "case_name.h"
#include "effects/particle.h"
#include "levels/leveldata.h"
#include "shellbase/shellhooks.h"
#include "shellbase/states.h"
#include "table/zdarzenie.h"
#include "table_fixture.h"

// A reshuffle, an undo, a deal, a restore, the player's picks, a save, a
// match event's cards flying in or off and a bonus ball, in any order and at
// any frame, leave a table that can be played out: once
// every card has come to rest no card lies off the table or between places,
// no covered card shows its face (nor an uncovered one its back), and the
// deck holds what the moves gave it. A click on the deck while cards fly into
// it takes nothing from the player, and whatever the game saves, read back,
// has every card on a place of the table.
namespace {

bool atRest(const TCard& c) { return c.state == CardState::None || c.state == CardState::Normal; }

constexpr char kShippedLevel[] = "data/levels/level-01.lvl";

class Reshuffling : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    restPointerAndStartClock();
  }

  // A level of the game as it ships, its cards dealt out at random by `seed`
  // as the tournament deals them, with wild cards among the covered ones. It
  // is the profile's level of its match, which a retry deals afresh.
  void shippedLevel(unsigned seed) {
    plat::seedRnd(static_cast<int>(seed));
    auto entry = std::make_shared<TLevelData>();
    entry->id = profile->levelId;
    entry->url = kShippedLevel;
    match->levels = {entry};
    level = loadLevel(kShippedLevel);
    ASSERT_TRUE(level);
    level->wildCardsMin = 0;
    level->wildCardsMax = 2;
    level->_prepareCardsShuffle();
    level->_prepareWildCards();
    level->_prepareDeckShuffle();
    mainGame.setLevel(level, match);
    // What the table's preparation clears for a new level.
    mainGame.picked = mainGame.specClicked = nullptr;
    profile->specCards.clear();
  }

  // One frame of the table in the order of its own: the level's cards (the
  // state "GAME"), the reshuffle's step, then the erase pile, the wild-card
  // fan, the score bows and the cards flying back by undo.
  void frame() {
    plat::flip();
    deltaTime.Update();
    delta = deltaTime.CurrDelta();
    level->updateCards();
    mainGame._updateCardsShuffle();
    mainGame._updateErasedCards();
    mainGame._updateSpecCards();
    mainGame._updateBows();
    mainGame._updateBackCards();
    for (const auto& c : TCardList(mainGame.additionalCards)) c->update();
    _updateParticles(nullptr);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  bool quiet() const {
    if (!mainGame.tableMotions().settled() || !mainGame.backCards.empty()) return false;
    for (const auto& c : level->cards)
      if (!atRest(*c)) return false;
    for (const auto& c : mainGame.erasedCards)
      if (c->state == CardState::Erase || c->state == CardState::Erase3) return false;
    return true;
  }

  // Frames until a card of a running reshuffle has landed, if one runs.
  void untilLanding() {
    auto landing = [&] {
      return mainGame._shuffle == 0 &&
             std::any_of(level->cards.begin(), level->cards.end(),
                         [](const TCardPtr& c) { return c->state == CardState::Shuffle3; }) &&
             std::any_of(level->cards.begin(), level->cards.end(),
                         [](const TCardPtr& c) { return atRest(*c); });
    };
    for (int i = 0; i < 600 && reshuffleRunning() && !landing(); ++i) frame();
  }

  // Frames until every card rests; false when the table never comes to rest.
  bool settle() {
    for (int i = 0; i < 3000; ++i) {
      if (quiet()) return true;
      frame();
    }
    return quiet();
  }

  // The places a card may rest on, of the level being played.
  using TableTest::onAPlace;
  bool onAPlace(const TCard& c) const { return onAPlace(c, *level); }

  static bool onTheScreen(const TCard& c) {
    return c.dim.x >= 0 && c.dim.x <= 1024 && c.dim.y >= 0 && c.dim.y <= 768;
  }

  // The help-deck cards on the table and the deck, and the table's own
  // cards, as the test's count of the moves has them.
  struct Counts {
    int deckAndHelpDeck = 0;
    int table = 0;
  };

  Counts counted() const { return counted(*level); }

  static Counts counted(const TLevel& of) {
    Counts n;
    n.deckAndHelpDeck = static_cast<int>(of.deck.size());
    for (const auto& c : of.cards) {
      if (c->helpDeck != 0)
        ++n.deckAndHelpDeck;
      else if (c->spec == 0)
        ++n.table;
    }
    return n;
  }

  // What a settled table must be; `what` names the moment.
  void expectSound(const Counts& expected, const std::string& what) {
    SCOPED_TRACE(what);
    expectPlaced(*level, expected);
    // The face-up pass at rest changes no face.
    std::vector<int> sides;
    for (const auto& c : level->cards) sides.push_back(c->side);
    level->checkCards(1);
    for (size_t i = 0; i < sides.size(); ++i)
      EXPECT_EQ(level->cards[i]->side, sides[i])
          << "card " << i << " at " << level->cards[i]->dim.x << ", " << level->cards[i]->dim.y
          << (sides[i] ? " shows its face, covered" : " shows its back, uncovered");
  }

  // Every card of `of` (the level played, or one read back from a save) on
  // the screen and on a place, and as many as the moves left.
  void expectPlaced(const TLevel& of, const Counts& expected) const {
    for (const auto& c : of.cards) {
      EXPECT_TRUE(onTheScreen(*c)) << "a card at " << c->dim.x << ", " << c->dim.y;
      EXPECT_TRUE(onAPlace(*c)) << "a card between places, at " << c->dim.x << ", " << c->dim.y;
    }
    const Counts now = counted(of);
    EXPECT_EQ(now.deckAndHelpDeck, expected.deckAndHelpDeck) << "the deck and its dealt cards";
    EXPECT_EQ(now.table, expected.table) << "the table's cards";
  }

  // The shipped level as a retry deals it again: every card of its file, each
  // on the screen and on a place of its own, nothing dealt from the deck and
  // nothing played.
  void expectDealtAfresh(const TLevel& of) {
    EXPECT_NE(&of, level.get());
    if (!shippedFile_) shippedFile_ = loadLevel(kShippedLevel);
    const auto& file = shippedFile_;
    EXPECT_EQ(of.cards.size(), file->cards.size());
    std::set<std::pair<float, float>> places;
    for (const auto& c : of.cards) {
      EXPECT_TRUE(onTheScreen(*c)) << "a card at " << c->dim.x << ", " << c->dim.y;
      EXPECT_TRUE(onAPlace(*c, *file))
          << "a card between places, at " << c->dim.x << ", " << c->dim.y;
      EXPECT_EQ(c->helpDeck, 0);
      places.insert({c->dim.x, c->dim.y});
    }
    EXPECT_EQ(places.size(), of.cards.size()) << "two cards on one place";
    EXPECT_EQ(of.score, 0);
    EXPECT_EQ(of.fewestCardsLeft, -1) << "a level the match clock has counted";
  }

  // From the first frame of a reshuffle until its last card has landed.
  static bool reshuffleRunning() { return mainGame.reshuffleRunning() != 0; }

  // The cards the player can click: face up and at rest.
  std::vector<TCardPtr> clickable() const {
    std::vector<TCardPtr> list;
    for (const auto& c : level->cards)
      if (c->side == 1 && atRest(*c)) list.push_back(c);
    return list;
  }

  // The player's moves, each made through the table's own operation.
  // A match event's new cards, deck cards or table cards it sends off and
  // each bonus's ball are flights the player's moves meet.
  enum class Move {
    Reshuffle,
    Undo,
    Deal,
    Restore,
    Pick,
    Match,
    Save,
    NewCards,
    SendOff,
    Ball,
    TableCardsOff
  };

  struct Player {
    explicit Player(unsigned seed) : random(seed) {}
    int chance(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    std::mt19937 random;
  };

  // One move; `expected` follows what it did to the counts: a match takes
  // its two cards off, an undone match brings them back, every other move
  // keeps them.
  void play(Move kind, Player& player, Counts& expected) {
    const std::vector<TZdarzeniePtr> before = mainGame.zapis;
    switch (kind) {
      case Move::Reshuffle:
        profile->CReshuffle = 1;
        mainGame.shuffle();
        break;
      case Move::Undo:
        undo();
        break;
      case Move::Deal:
        clickDeck(false, expected);
        break;
      case Move::Restore:
        clickDeck(true, expected);
        break;
      case Move::Save:
        // The level read back starts with no undo record: nothing to count.
        save(player, expected);
        return;
      case Move::Pick:
      case Move::Match:
        pick(player, kind == Move::Match);
        break;
      case Move::NewCards: {
        const int n = player.chance(1, 5);
        mainGame.addDeckCards(n);
        expected.deckAndHelpDeck += n;
        break;
      }
      case Move::SendOff: {
        const int n = std::min(player.chance(1, 3), static_cast<int>(level->deck.size()));
        mainGame.eraseDeckCards(n);
        expected.deckAndHelpDeck -= n;
        break;
      }
      case Move::Ball: {
        const auto list = clickable();
        if (list.empty()) break;
        const auto& carrier =
            list[static_cast<size_t>(player.chance(0, static_cast<int>(list.size()) - 1))];
        carrier->bonusC = player.chance(bonus::reshuffle, bonus::restore);
        mainGame.checkIfBonus(carrier);
        break;
      }
      case Move::TableCardsOff: {
        const int flying = leaving(false);
        mainGame.eraseCards(player.chance(1, 2));
        expected.table -= leaving(false) - flying;
        break;
      }
    }
    auto count = [&](const TZdarzenie& record, int by) {
      if (record.typ != recordtype::matchNormal) return;
      for (const auto& c : {record.card1, record.card2})
        if (c->spec == 0) (c->helpDeck != 0 ? expected.deckAndHelpDeck : expected.table) += by;
    };
    if (mainGame.zapis.size() > before.size()) count(*mainGame.zapis.back(), -1);
    if (mainGame.zapis.size() < before.size()) count(*before[mainGame.zapis.size()], +1);
  }

  // A click where the deck is drawn, with no restore left or with one. A
  // deck that holds cards deals its top card, also while cards fly into it
  // or off the table; only a dealt card still on its way and a reshuffle
  // hold the click back. An empty deck restores once nothing is on its way
  // into or out of it; until then the click is no click: it deals nothing,
  // spends no restore and does not end the level. At rest, a click on an
  // empty deck with no restore left ends the level, which is not a move of
  // this test. A restore does not wait for deck cards a match event sends
  // off: it takes them back.
  void clickDeck(bool restoreLeft, Counts& expected) {
    profile->CRestore = restoreLeft ? 1 : 0;
    const TableMotions motions = mainGame.tableMotions();
    const bool empty = level->deck.empty();
    if (empty && !restoreLeft && motions.settled()) return;
    const TDim top = level->getDeckDim();
    mouse.x = static_cast<int>(top.x);
    mouse.y = static_cast<int>(top.y);
    const bool onTheDeck = level->updateDeckOVER() != 0;
    mouse.x = mouse.y = 0;
    if (!onTheDeck) return;  // an empty deck with no dealt card left does not react
    const size_t deck = level->deck.size(), cards = level->cards.size();
    const int sentOff = leaving(true);
    mainGame.giveDeckCard();
    const bool restores = empty && restoreLeft && !motions.dealing && !motions.reshuffling &&
                          motions.settledForRestore();
    const bool waits =
        !restores && (motions.dealing || motions.reshuffling || (empty && !motions.settled()));
    SCOPED_TRACE(std::string(empty ? "the empty deck" : "the deck") + " clicked with " +
                 (restoreLeft ? "a restore left" : "no restore left") +
                 (motions.settled() ? "" : ", cards on their way"));
    EXPECT_EQ(mainGame.allreadyWin, 0) << "the level ended";
    EXPECT_EQ(mainGame.state, TableState::Game);
    if (waits) {
      EXPECT_EQ(profile->CRestore, restoreLeft ? 1 : 0) << "a restore spent";
      EXPECT_EQ(level->deck.size(), deck) << "the deck changed";
      EXPECT_EQ(level->cards.size(), cards) << "a card dealt or taken off";
    } else if (!empty) {
      EXPECT_EQ(level->deck.size(), deck - 1) << "a deck holding cards dealt none";
      EXPECT_EQ(level->cards.size(), cards + 1) << "no card dealt";
    } else {
      EXPECT_EQ(profile->CRestore, 0) << "no restore";
      expected.deckAndHelpDeck += sentOff - leaving(true);
    }
  }

  // The dealt cards, or the table's own, flying off the table.
  int leaving(bool dealt) const {
    return static_cast<int>(
        std::count_if(level->cards.begin(), level->cards.end(), [dealt](const TCardPtr& c) {
          return (c->helpDeck != 0) == dealt && c->spec == 0 && c->state == CardState::Erase4;
        }));
  }

  // The game saved at this frame, as it saves while a level is played: a
  // close of the window saves through the shell, and the table ending for a
  // retry (RETRY, or RESTART in the pause menu) saves the level dealt afresh.
  // Read back, the saved level has every card on the screen and on a place:
  // the level left with the cards the moves left, or the whole new deal. The
  // table lands every card of the level it leaves, a retried one too: play
  // goes on with that level written and read back, as a game cut short after
  // a close resumes it.
  void save(Player& player, const Counts& expected) {
    TempDir dir;
    const std::string path = dir / "questlevel.lvl";
    profile->questLevel = level;
    const HooksKept kept;
    shellHooks.saveProfiles = [&] { EXPECT_TRUE(profile->questLevel->save(path)); };
    shellHooks.settleTable = [] { mainGame.settleIfPlaying(); };
    // A close with the table cleared would count the level's end.
    const bool retrying = player.chance(0, 1) == 0 || level->playerWins();
    if (retrying) {
      profile->CRetry = 1;
      mainGame.retry();
      mainGame._updateState();  // the table's loop ends with the retry's result
      ASSERT_EQ(mainGame.wynik, states::RESTART_LEVEL);
      mainGame.finish();
      const auto saved = loadLevel(path);
      ASSERT_TRUE(saved);
      SCOPED_TRACE("the level saved as the table ends for a retry");
      expectDealtAfresh(*saved);
      ASSERT_TRUE(level->save(path));
    } else {
      mainGame.live = 1;
      mainGame.settled = 0;
      saveOnLeaving();
      mainGame.live = 0;
    }
    const auto saved = loadLevel(path);
    ASSERT_TRUE(saved);
    {
      SCOPED_TRACE(retrying ? "the level the table left for a retry"
                            : "the level saved as the window closes");
      expectPlaced(*saved, expected);
    }
    level = saved;
    mainGame.setLevel(level, match);
    // What the table's preparation clears for a level it is given.
    mainGame.picked = mainGame.specClicked = nullptr;
    mainGame.additionalCards.clear();
    mainGame._shuffle = 0;
    mainGame.state = TableState::Game;
    mainGame.wynik.clear();
    mainGame.toExit = 0;
    mainGame.dFade = 0;
  }

  // Undo is refused, and not paid for, while a reshuffle runs.
  void undo() {
    profile->CUndo = 1;
    const size_t records = mainGame.zapis.size();
    const bool running = reshuffleRunning();
    mainGame.cofnij();
    if (!running) return;
    EXPECT_EQ(mainGame.zapis.size(), records) << "an undo taken during a reshuffle";
    EXPECT_EQ(profile->CUndo, 1) << "an undo paid for during a reshuffle";
  }

  // A click on a card the player can click and, for a match, on another of
  // its rank.
  void pick(Player& player, bool pair) {
    const auto list = clickable();
    if (list.empty()) return;
    const auto first =
        list[static_cast<size_t>(player.chance(0, static_cast<int>(list.size()) - 1))];
    mainGame.clickCard(first);
    if (!pair || mainGame.picked != first) return;
    for (const auto& other : clickable())
      if (other != first && other->cd && first->cd && other->cd->nazwa == first->cd->nazwa) {
        mainGame.clickCard(other);
        return;
      }
  }

 private:
  TLevelPtr shippedFile_;  // the shipped level as its file holds it, read once
};

}  // namespace

TEST_F(Reshuffling, AnyMixOfMovesAtAnyFrameLeavesASoundTable) {
  constexpr unsigned kSeeds = 200;
  constexpr int kMoves = 40;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    shippedLevel(seed);
    Player player(seed);
    Counts expected = counted();
    for (int move = 0; move < kMoves; ++move) {
      // A moment later: soon, a while later, or just as the reshuffle's
      // cards begin to land (some at rest on their new slots, the others
      // still flying there), when a pair among the landed ones is matched
      // more often than not.
      Move kind = static_cast<Move>(player.chance(0, 10));
      switch (player.chance(0, 3)) {
        case 0:
          frames(player.chance(0, 4));
          break;
        case 1:
          untilLanding();
          frames(player.chance(0, 6));
          if (player.chance(0, 1) == 0) kind = Move::Match;
          break;
        default:
          frames(player.chance(0, 120));
      }
      play(kind, player, expected);
      if (HasFailure()) return;
      if (player.chance(0, 3) == 0) {
        ASSERT_TRUE(settle()) << "the table never came to rest after move " << move;
        expectSound(expected, "after move " + std::to_string(move));
        if (HasFailure()) return;
      }
    }
    ASSERT_TRUE(settle()) << "the table never came to rest";
    expectSound(expected, "at the end");
    if (HasFailure()) return;
  }
}

// Two reserve cards matched while the reshuffle's cards are away or flying
// back to their slots: the face-up pass of the match takes over no card's
// flight. Every card lands on a slot of its own, the reshuffle ends, and the
// faces are those of the heap they landed in.
namespace {

struct MatchMidReshuffleCase : CaseLabel {
  bool flyingBack;  // else while they gather off the table
  int frames;       // into that part of the reshuffle
};

class MatchMidReshuffle : public Reshuffling,
                          public ::testing::WithParamInterface<MatchMidReshuffleCase> {
 protected:
  TCardPtr reserve(const std::string& rank, int suit, float x) {
    auto c = card(idOf(rank, suit), x, 100);
    level->cards.pop_back();
    c->state = CardState::None;
    level->listaRezerwowych.push_back(c);
    return c;
  }
};

}  // namespace

TEST_P(MatchMidReshuffle, StopsNoCardInItsFlight) {
  const auto& c = GetParam();
  const auto table = layoutOfSix();
  level->checkCards(1);
  const auto a = reserve("9", 1, 850), b = reserve("9", 2, 950);
  profile->CReshuffle = 1;
  mainGame.shuffle();
  if (c.flyingBack)
    for (int i = 0; i < 600 && mainGame._shuffle != 0; ++i) frame();
  frames(c.frames);
  ASSERT_TRUE(reshuffleRunning());
  mainGame.clickCard(a);
  mainGame.clickCard(b);
  ASSERT_EQ(mainGame.zapis.size(), 1u);  // matched

  ASSERT_TRUE(settle()) << "the reshuffle never ended";
  std::set<std::pair<float, float>> places;
  for (const auto& k : table) {
    EXPECT_TRUE(onAPlace(*k)) << "a card at " << k->dim.x << ", " << k->dim.y;
    places.insert({k->dim.x, k->dim.y});
  }
  EXPECT_EQ(places.size(), table.size());
  expectSound({0, 6}, c.what);
}

INSTANTIATE_TEST_SUITE_P(Reshuffling, MatchMidReshuffle,
                         ::testing::Values(MatchMidReshuffleCase{{"as they leave"}, false, 30},
                                           MatchMidReshuffleCase{{"as they wait"}, false, 110},
                                           MatchMidReshuffleCase{{"as they set off back"}, true, 0},
                                           MatchMidReshuffleCase{{"as they land"}, true, 85}),
                         NamedByLabel());

// The player's own sequence on the table's screen: a pair matched (or a card
// dealt), SHUFFLE pressed, then UNDO clicked where it is drawn every third
// frame. From the first frame of the reshuffle until its last card has
// landed "back" shows inactive and no click takes the move back; the first
// click after that does. The table then settles sound, and so does the level
// saved as the player leaves.
namespace {

struct SequenceCase : CaseLabel {
  bool deal;       // the move made before the reshuffle: a card dealt, else a pair matched
  int undosAfter;  // of three: a dealt card the reshuffle put back into the deck is not
                   // sent there again, and its record goes free of charge
};

// The table's own screen, frame by frame, with the player's clicks where
// things are drawn.
class OnTheTable : public Reshuffling {
 protected:
  // The pointer's image of the hover test, as the game loads it at its start.
  void SetUp() override {
    Reshuffling::SetUp();
    pointBefore_ = collidePoint;
    loadCollidePoint();
  }

  void TearDown() override {
    collidePoint = pointBefore_;
    Reshuffling::TearDown();
  }

  void clickDeck() { clickOnTheDeck(); }

  static bool showsAPair() { return !mainGame.getCardsPairesList().empty(); }

  // The first dealing from seed 1 on whose table `wanted` holds, on the
  // table's screen; beginPlay then prepares it and plays until play begins.
  void startLevel(const std::function<bool()>& wanted) {
    autoinput::uninstall();
    mainGame.setup();
    TMainGame::trace = false;
    for (unsigned seed = 1;; ++seed) {
      ASSERT_LT(seed, 50u);
      shippedLevel(seed);
      if (wanted()) break;
    }
  }

  void beginPlay() {
    mainGame.prepare(0);
    for (int n = 0; n < 600 && (mainGame.fade != 0 || mainGame.state != TableState::Game); ++n)
      mainGame.frame();
    ASSERT_EQ(mainGame.state, TableState::Game);
  }

  // Frames until every card rests, the table's own frames.
  bool settleOnTheTable() {
    for (int n = 0; n < 600 && !quiet(); ++n) mainGame.frame();
    return quiet();
  }

 private:
  plat::ImagePtr pointBefore_;
};

class PlayersSequence : public OnTheTable, public ::testing::WithParamInterface<SequenceCase> {};

}  // namespace

TEST_P(PlayersSequence, UndoWaitsForTheLastCardOfTheReshuffle) {
  // A dealing whose table shows a pair.
  ASSERT_NO_FATAL_FAILURE(startLevel(showsAPair));
  profile->CReshuffle = 1;
  profile->CUndo = 3;
  ASSERT_NO_FATAL_FAILURE(beginPlay());
  const Counts start = counted();

  if (GetParam().deal) {
    clickDeck();
  } else {
    const auto pair = mainGame.getCardsPairesList().front();
    clickAt(pair->card1->dim.x, pair->card1->dim.y);
    clickAt(pair->card2->dim.x, pair->card2->dim.y);
  }
  ASSERT_EQ(mainGame.zapis.size(), 1u);
  for (int n = 0; n < 60; ++n) mainGame.frame();

  TAutoInput hand;
  ASSERT_TRUE(hand.clickWidget(mainGame, "shuffle", 0));
  mainGame.frame();
  ASSERT_TRUE(reshuffleRunning());
  const auto back = mainGame.Gui->getItem("back");
  int landedAt = -1;
  int offeredAt = -1, takenAt = -1;  // the first frame of the reshuffle that did
  for (int n = 0; n < 1200 && (landedAt < 0 || n < landedAt + 30); ++n) {
    if (n % 3 == 0) hand.clickWidget(mainGame, "back", 0);
    mainGame.frame();
    if (reshuffleRunning()) {
      if (back->_a != 0 && offeredAt < 0) offeredAt = n;
      if ((mainGame.zapis.size() != 1u || profile->CUndo != 3) && takenAt < 0) takenAt = n;
    } else if (landedAt < 0) {
      landedAt = n;
    }
  }
  EXPECT_EQ(offeredAt, -1) << "\"back\" offered in the reshuffle's frame " << offeredAt;
  EXPECT_EQ(takenAt, -1) << "an undo taken in the reshuffle's frame " << takenAt;
  ASSERT_GE(landedAt, 0) << "the reshuffle never ended";
  EXPECT_TRUE(mainGame.zapis.empty());
  EXPECT_EQ(profile->CUndo, GetParam().undosAfter);

  ASSERT_TRUE(settleOnTheTable()) << "the table never came to rest";
  expectSound(start, "on the table");

  TempDir dir;
  mainGame.live = 1;
  mainGame.settled = 0;
  mainGame.settleForLeaving();
  mainGame.live = 0;
  ASSERT_TRUE(level->save(dir / "questlevel.lvl"));
  level = loadLevel(dir / "questlevel.lvl");
  ASSERT_TRUE(level);
  mainGame.setLevel(level, match);
  expectSound(start, "read back from the save");
}

INSTANTIATE_TEST_SUITE_P(Reshuffling, PlayersSequence,
                         ::testing::Values(SequenceCase{{"a pair matched"}, false, 2},
                                           SequenceCase{{"a card dealt"}, true, 3}),
                         NamedByLabel());

// The player clicks the deck while cards fly into it: after a reshuffle has
// gathered the cards (the deck is empty while the dealt deck and the help-deck
// cards fly back to it), while a deal taken back flies to an otherwise empty
// deck, or while a match event's new cards fly to an empty deck. The click is
// ignored, as a click while a dealt card is on its way to its spot is: the
// level goes on, no restore is spent, nothing is dealt; once the cards have
// landed the deck holds every one of them and deals again.
namespace {

enum class IntoTheDeck { Reshuffle, UndoneDeal, EventCards };

struct DeckClickCase : CaseLabel {
  IntoTheDeck flight;
  int frames;    // after the flight sets off (a reshuffle's: after it gathered the cards)
  int restores;  // left as the player clicks
};

const DeckClickCase kDeckClickCases[] = {
    {{"as the reshuffle gathers the cards, no restore left"}, IntoTheDeck::Reshuffle, 0, 0},
    {{"as the reshuffle gathers the cards, a restore left"}, IntoTheDeck::Reshuffle, 0, 1},
    {{"20 frames after the gathering, no restore left"}, IntoTheDeck::Reshuffle, 20, 0},
    {{"20 frames after the gathering, a restore left"}, IntoTheDeck::Reshuffle, 20, 1},
    {{"60 frames after the gathering, no restore left"}, IntoTheDeck::Reshuffle, 60, 0},
    {{"60 frames after the gathering, a restore left"}, IntoTheDeck::Reshuffle, 60, 1},
    {{"90 frames after the gathering, no restore left"}, IntoTheDeck::Reshuffle, 90, 0},
    {{"90 frames after the gathering, a restore left"}, IntoTheDeck::Reshuffle, 90, 1},
    {{"as an undone deal sets off back, no restore left"}, IntoTheDeck::UndoneDeal, 0, 0},
    {{"as an undone deal sets off back, a restore left"}, IntoTheDeck::UndoneDeal, 0, 1},
    {{"with an undone deal half way back, no restore left"}, IntoTheDeck::UndoneDeal, 10, 0},
    {{"with an undone deal half way back, a restore left"}, IntoTheDeck::UndoneDeal, 10, 1},
    {{"while an event's cards fly in, no restore left"}, IntoTheDeck::EventCards, 20, 0},
    {{"while an event's cards fly in, a restore left"}, IntoTheDeck::EventCards, 20, 1},
};

class DeckClickInFlight : public OnTheTable, public ::testing::WithParamInterface<DeckClickCase> {
 protected:
  // Sets the flight of the case off; the cards that are to end in the deck.
  int setOff(IntoTheDeck flight) {
    TAutoInput hand;
    switch (flight) {
      case IntoTheDeck::Reshuffle: {
        const int all = counted().deckAndHelpDeck;
        EXPECT_TRUE(hand.clickWidget(mainGame, "shuffle", 0));
        mainGame.frame();
        EXPECT_NE(mainGame._shuffle, 0) << "no reshuffle";
        for (int n = 0; n < 600 && mainGame._shuffle != 0; ++n) mainGame.frame();
        return all;
      }
      case IntoTheDeck::UndoneDeal:
        clickDeck();  // the deck's one card
        EXPECT_TRUE(settleOnTheTable());
        EXPECT_TRUE(level->deck.empty());
        hand.clickWidget(mainGame, "back", 0);
        mainGame.frame();
        return 1;
      case IntoTheDeck::EventCards:
        clickDeck();
        EXPECT_TRUE(settleOnTheTable());
        mainGame.addDeckCards(2);  // as a match event gives them
        return 2;
    }
    return 0;
  }
};

}  // namespace

TEST_P(DeckClickInFlight, TakesNothingFromThePlayer) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startLevel(showsAPair));
  // The reshuffle deals the whole deck; for the other flights it holds one
  // card, dealt before they set off, so they fly to an empty deck.
  if (c.flight != IntoTheDeck::Reshuffle) level->deck.resize(1);
  profile->CReshuffle = 1;
  profile->CUndo = 1;
  ASSERT_NO_FATAL_FAILURE(beginPlay());
  const int toTheDeck = setOff(c.flight);
  ASSERT_FALSE(HasFailure());
  for (int n = 0; n < c.frames; ++n) mainGame.frame();
  ASSERT_FALSE(mainGame.tableMotions().settled()) << "the cards have landed";
  ASSERT_TRUE(level->deck.empty());
  ASSERT_NE(level->isDeckCard(), 0) << "a deck that takes no click";

  profile->CRestore = c.restores;
  const size_t records = mainGame.zapis.size();
  clickDeck();
  // An ended level would open its summary, which nobody answers here.
  ASSERT_EQ(mainGame.allreadyWin, 0) << "the click ended the level";
  EXPECT_EQ(mainGame.state, TableState::Game);
  EXPECT_EQ(profile->CRestore, c.restores) << "the click spent a restore";
  EXPECT_EQ(mainGame.zapis.size(), records) << "the click dealt a card";

  for (int n = 0; n < 600 && !mainGame.additionalCards.empty(); ++n) mainGame.frame();
  ASSERT_TRUE(settleOnTheTable()) << "the table never came to rest";
  EXPECT_EQ(static_cast<int>(level->deck.size()), toTheDeck) << "the deck once the cards landed";
  clickDeck();
  EXPECT_EQ(mainGame.zapis.size(), records + 1) << "the deck deals again";
}

INSTANTIATE_TEST_SUITE_P(Reshuffling, DeckClickInFlight, ::testing::ValuesIn(kDeckClickCases),
                         NamedByLabel());

// RETRY, or RESTART in the pause menu, while the reshuffle's cards fly: the
// table ends for the retry, every card of the level it leaves landed on a
// slot of the layout or a help-deck spot and none lost, and saves the level
// dealt afresh before the next pass deals it for the table. A game cut short
// in that moment resumes that save: read back, the whole new deal on its
// places.
namespace {

struct RetryMidReshuffleCase : CaseLabel {
  bool fromTheMenu;  // RESTART in the pause menu, else the table's RETRY
  bool flyingBack;   // else while the cards leave the table
  int frames;        // into that part of the reshuffle
};

const RetryMidReshuffleCase kRetryMidReshuffleCases[] = {
    {{"RETRY as the cards leave"}, false, false, 15},
    {{"RETRY as the cards set off back"}, false, true, 0},
    {{"RETRY as the cards land"}, false, true, 60},
    {{"RESTART as the cards leave"}, true, false, 15},
    {{"RESTART as the cards set off back"}, true, true, 0},
    {{"RESTART as the cards land"}, true, true, 60},
};

class RetryMidReshuffle : public OnTheTable,
                          public ::testing::WithParamInterface<RetryMidReshuffleCase> {
 protected:
  // The pause menu opens over the table: its RESTART is clicked once its
  // buttons show, and its question answered yes.
  static void restartInTheMenu() {
    loadMenu();
    auto clicked = std::make_shared<bool>(false);
    plat::headless::setInputHook([clicked](int) {
      TEkran* front = TEkran::inFront();
      if (front == &inGameMenu && inGameMenu.state == MenuState::Rest && !*clicked) {
        *clicked = true;
        TAutoInput hand;
        hand.clickWidget(inGameMenu, "RESTART");
      } else if (front == &myPopUp) {
        plat::headless::postKey(plat::key::Enter);
      }
    });
    plat::headless::postKey(plat::key::Escape);
  }
};

}  // namespace

TEST_P(RetryMidReshuffle, LandsEveryCardAndSavesTheLevelDealtAfresh) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startLevel(showsAPair));
  profile->CReshuffle = 1;
  profile->CRetry = 1;
  ASSERT_NO_FATAL_FAILURE(beginPlay());
  const Counts start = counted();

  TAutoInput hand;
  ASSERT_TRUE(hand.clickWidget(mainGame, "shuffle", 0));
  mainGame.frame();
  if (c.flyingBack)
    for (int n = 0; n < 600 && mainGame._shuffle != 0; ++n) mainGame.frame();
  for (int n = 0; n < c.frames; ++n) mainGame.frame();
  ASSERT_TRUE(reshuffleRunning());

  if (c.fromTheMenu)
    restartInTheMenu();
  else
    hand.clickWidget(mainGame, "retry", 0);
  bool more = true;
  for (int n = 0; n < 600 && more; ++n) more = mainGame.frame();
  plat::headless::setInputHook(nullptr);
  ASSERT_FALSE(more) << "the table never ended";
  ASSERT_EQ(mainGame.wynik, states::RESTART_LEVEL);
  EXPECT_EQ(profile->CRetry, 0);

  TempDir dir;
  const std::string path = dir / "questlevel.lvl";
  profile->questLevel = level;
  const HooksKept kept;
  int saves = 0;
  shellHooks.saveProfiles = [&] {
    ++saves;
    EXPECT_TRUE(profile->questLevel->save(path));
  };
  mainGame.finish();
  ASSERT_EQ(saves, 1);
  {
    SCOPED_TRACE("the level the table left");
    expectPlaced(*level, start);
  }
  const auto saved = loadLevel(path);
  ASSERT_TRUE(saved);
  SCOPED_TRACE("the level saved");
  expectDealtAfresh(*saved);
}

INSTANTIATE_TEST_SUITE_P(Reshuffling, RetryMidReshuffle,
                         ::testing::ValuesIn(kRetryMidReshuffleCases), NamedByLabel());
