#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../platform/temp_dir.h"
#include "case_name.h"
#include "datafile/listutil.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "table/rules.h"
#include "table_fixture.h"

using Deck = TableTest;

TEST_F(Deck, ClickDuringAFlightIsIgnoredAndDropsThePick) {
  level->deck = {getCardDataByID(idOf("3", 1)), getCardDataByID(idOf("4", 1))};
  auto seven = card(idOf("7", 1), 200, 200);
  mainGame.giveDeckCard();
  ASSERT_EQ(level->cards.size(), 2u);
  auto dealt = level->cards.back();
  EXPECT_EQ(dealt->cd->id, idOf("4", 1));  // the last entry is the top
  EXPECT_EQ(dealt->state, CardState::Move);
  EXPECT_EQ(mainGame.zapis.size(), 1u);
  EXPECT_EQ(mainGame.zapis[0]->typ, "ADD-DECK");

  mainGame.picked = seven;
  mainGame.giveDeckCard();  // still flying: nothing is dealt, the pick is dropped
  EXPECT_EQ(level->deck.size(), 1u);
  EXPECT_EQ(mainGame.picked, nullptr);
  EXPECT_EQ(mainGame.zapis.size(), 1u);

  frames(25);
  EXPECT_EQ(dealt->state, CardState::Normal);
  EXPECT_EQ(dealt->side, 1);
  mainGame.giveDeckCard();
  EXPECT_TRUE(level->deck.empty());
  EXPECT_EQ(sounding("deck"), 2);
}

TEST_F(Deck, RestoreGivesTheHelpDeckBackInTableOrder) {
  auto a = card(idOf("5", 1), 602, 700);
  auto b = card(idOf("9", 2), 692, 700);
  a->helpDeck = b->helpDeck = 1;
  auto table = card(idOf("K", 1), 300, 300);
  profile->CRestore = 1;

  mainGame.giveDeckCard();  // deals nothing
  EXPECT_EQ(level->cards, TCardList{table});
  ASSERT_EQ(level->deck.size(), 2u);
  EXPECT_EQ(level->deck[0], a->cd);
  EXPECT_EQ(level->deck[1], b->cd);
  EXPECT_EQ(profile->CRestore, 0);
  EXPECT_EQ(sounding("restore"), 1);
  EXPECT_EQ(queued("BAD"), 1);

  mainGame.giveDeckCard();
  EXPECT_EQ(level->cards.back()->cd, b->cd);
  EXPECT_EQ(mainGame.state, TableState::Game);
}

// The restore gathers the dealt cards that stay on the table: one flying off
// over the edge (a fired event card, a deck card a match event sends off)
// goes on leaving, and never comes back into the deck.
TEST_F(Deck, RestoreGathersOnlyTheDealtCardsThatStay) {
  auto staying = card(idOf("5", 1), 602, 700);
  auto fired = card(cardid::event, 692, 700);
  staying->helpDeck = fired->helpDeck = 1;
  const TDim above = createSimpleDim(300, -150);
  fired->eraseDefinitly2(&above, 0);

  level->addCardFromDeck();
  EXPECT_EQ(level->deck, TCardDataList{staying->cd});
  EXPECT_EQ(level->cards, TCardList{fired});
  frames(60);
  EXPECT_TRUE(level->cards.empty());
  EXPECT_EQ(level->deck, TCardDataList{staying->cd});
}

TEST_F(Deck, EmptyDeckWithoutRestoreEndsTheLevel) {
  auto a = card(idOf("5", 1), 602, 700);
  a->helpDeck = 1;
  card(idOf("K", 1), 300, 300);
  profile->CRestore = 0;
  EXPECT_EQ(level->isDeckCard(), 1);
  mainGame.giveDeckCard();
  EXPECT_EQ(mainGame.state, TableState::Win);
  EXPECT_EQ(mainGame.allreadyWin, 1);
  int bad = 0;
  for (int n = 0; n <= 5; ++n) bad += sounding("bad" + std::to_string(n));
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(sounding("perfect"), 0);  // only a cleared table plays it
}

TEST_F(Deck, TooManyDealsInARowAskForAComment) {
  for (int i = 0; i < 12; ++i) level->deck.push_back(getCardDataByID(idOf("2", 1 + i % 4)));
  auto deal = [&] {
    mainGame.giveDeckCard();
    frames(25);
  };
  for (int i = 0; i < 4; ++i) deal();
  EXPECT_EQ(queued("NEUTRAL"), 0);
  deal();
  EXPECT_EQ(queued("NEUTRAL"), 1);
  EXPECT_EQ(globalSnd.commentTime, plat::millisecs() + 10000);
  EXPECT_EQ(mainGame.deckCount, 0);
  globalSnd.comList.clear();  // that comment has played
  deal();
  EXPECT_EQ(queued("NEUTRAL"), 0);
  globalSnd.commentTime = 0;  // the comment spacing has run out
  for (int i = 0; i < 3; ++i) deal();
  EXPECT_EQ(queued("NEUTRAL"), 0);
  deal();
  EXPECT_EQ(queued("NEUTRAL"), 1);

  mainGame.deckCount = 3;  // a match starts the count again
  auto x = card(idOf("Q", 1), 200, 200);
  auto y = card(idOf("Q", 2), 300, 200);
  mainGame.clickCard(x);
  mainGame.clickCard(y);
  EXPECT_EQ(mainGame.deckCount, 0);
}

namespace {

struct OutOfMovesCase : CaseLabel {
  int tableSide;      // side of the table's seven
  const char* deck;   // rank of the one deck entry, "" for none
  int helpDeckSeven;  // a help-deck seven lies covered on a spot
  int restores;
  int reserveSeven;  // a face-up seven in the reserves
  bool dialog;
};

class OutOfMoves : public TableTest, public ::testing::WithParamInterface<OutOfMovesCase> {};

}  // namespace

// What the check finds is the rules'; the table asks it with the level's
// cards, its reserves and the player's restores, and opens the out-of-moves
// dialog only when nothing can match.
TEST_P(OutOfMoves, DialogOpensOnlyWhenNothingCanMatch) {
  const auto& c = GetParam();
  SCOPED_TRACE(c.what);
  card(idOf("7", 1), 300, 300, c.tableSide);
  if (*c.deck) level->deck.push_back(getCardDataByID(idOf(c.deck, 2)));
  if (c.helpDeckSeven) card(idOf("7", 3), 602, 700, 0)->helpDeck = 1;
  if (c.reserveSeven) {
    auto r = card(idOf("7", 4), 100, 500);
    level->cards.pop_back();
    level->listaRezerwowych.push_back(r);
  }
  profile->CRestore = c.restores;
  mainGame._updatePaires();
  EXPECT_EQ(playerDecision.wynik, c.dialog ? "END" : "");  // the dialog's answer
  EXPECT_EQ(mainGame.state, c.dialog ? TableState::Win : TableState::Game);
}

INSTANTIATE_TEST_SUITE_P(
    Deck, OutOfMoves,
    ::testing::Values(OutOfMovesCase{"the deck holds a seven", 1, "7", 0, 1, 0, false},
                      OutOfMovesCase{"the deck holds no seven", 1, "9", 0, 1, 0, true},
                      OutOfMovesCase{"a help-deck seven with a restore left", 1, "", 1, 1, 0,
                                     false},
                      OutOfMovesCase{"a help-deck seven without restores", 1, "", 1, 0, 0, true},
                      OutOfMovesCase{"a negative restore count is none", 1, "", 1, -1, 0, true},
                      OutOfMovesCase{"a reserve seven is tried", 0, "7", 0, 1, 1, false}),
    NamedByLabel());

namespace {

struct BusyCase : CaseLabel {
  TableState tableState;
  CardState cardState;
  float moveP;
  int shuffle;
  bool pairShowing;
};

class OutOfMovesWaits : public TableTest, public ::testing::WithParamInterface<BusyCase> {};

}  // namespace

TEST_P(OutOfMovesWaits, ForAStillTable) {
  const auto& c = GetParam();
  SCOPED_TRACE(c.what);
  auto seven = card(idOf("7", 1), 300, 300);
  seven->state = c.cardState;
  seven->moveP = c.moveP;
  if (c.pairShowing) card(idOf("7", 2), 600, 300);
  mainGame._shuffle = c.shuffle;
  mainGame.state = c.tableState;
  mainGame._updatePaires();
  EXPECT_EQ(playerDecision.wynik, "");  // never opened
}

INSTANTIATE_TEST_SUITE_P(
    Deck, OutOfMovesWaits,
    ::testing::Values(
        BusyCase{"a card turning over", TableState::Game, CardState::Show, 0, 0, false},
        BusyCase{"a card being dealt", TableState::Game, CardState::Move, 0.5f, 0, false},
        BusyCase{"an idle card mid-flight", TableState::Game, CardState::None, 0.5f, 0, false},
        BusyCase{"a reshuffle", TableState::Game, CardState::Normal, 0, 1, false},
        BusyCase{"another table state", TableState::Event, CardState::Normal, 0, 0, false},
        BusyCase{"a pair on the table", TableState::Game, CardState::Normal, 0, 0, true}),
    NamedByLabel());

// The table acts on the dialog's answer, chosen by the automatic player on
// the real dialog: a retry when the level is being lost and no reshuffle can
// help, a reshuffle while one is offered.
TEST_F(Deck, DecisionAnswersARetryWhenNoReshuffleCanHelp) {
  input.losing = false;
  card(idOf("7", 1), 300, 300);
  profile->CRetry = 2;
  level->wynik2 = 1;  // the opponent leads this level
  mainGame._GAME_update_checkDeck();
  EXPECT_EQ(playerDecision.wynik, "RETRY");
  EXPECT_EQ(mainGame.state, TableState::Restart);
  EXPECT_EQ(profile->CRetry, 1);
  mainGame._updateState();
  EXPECT_EQ(mainGame.wynik, "RESTART-LEVEL");
  EXPECT_EQ(mainGame.toExit, 1);
}

TEST_F(Deck, DecisionAnswersAReshuffleWhileOneIsOffered) {
  input.losing = false;
  card(idOf("7", 1), 300, 300);
  card(idOf("7", 2), 400, 300, 0);  // face down: a reshuffle may bring it up
  profile->CReshuffle = 1;
  mainGame._GAME_update_checkDeck();
  EXPECT_EQ(playerDecision.wynik, "SHUFFLE");
  EXPECT_EQ(mainGame.state, TableState::Game);
  EXPECT_EQ(profile->CReshuffle, 0);
}

TEST_F(Deck, ReservesTakeTheSubstitutesPlace) {
  auto dealt = card(idOf("8", 1), 602, 700);
  dealt->helpDeck = 1;
  auto substitute = card(101, 300, 300);
  level->deck.push_back(getCardDataByID(idOf("2", 1)));

  mainGame.clickCard(substitute);
  mainGame.clickCard(dealt);  // a substitute picked, then an ordinary card
  EXPECT_EQ(mainGame.picked, nullptr);
  EXPECT_FALSE(has(level->cards, dealt));
  EXPECT_TRUE(has(level->listaRezerwowych, dealt));
  EXPECT_EQ(dealt->state, CardState::Rezerwa);
  EXPECT_EQ(substitute->state, CardState::Erase4);
  EXPECT_LT(substitute->endDim->y, -99);
  frames(60);
  EXPECT_EQ(dealt->state, CardState::None);
  EXPECT_FLOAT_EQ(dealt->dim.x, 300);
  EXPECT_FLOAT_EQ(dealt->dim.y, 300);
  EXPECT_EQ(dealt->side, 1);
  EXPECT_FALSE(has(level->cards, substitute));
  // The dealt card lives on in the reserves only; its rank does not go back
  // on the deck as well.
  EXPECT_EQ(level->deck.size(), 1u);
  EXPECT_EQ(level->listaRezerwowych.size(), 1u);
  // Reserve cards count for pairs.
  auto eight = card(idOf("8", 2), 500, 300);
  EXPECT_EQ(mainGame.countPaires(), 1);
  mainGame.clickCard(eight);
  mainGame.clickCard(dealt);
  EXPECT_TRUE(level->listaRezerwowych.empty());
}

// A reserve card paired with a second substitute moves to that one's place
// and is still listed once among the reserves, in either order of picking.
namespace {

class ReserveMovedAgain : public TableTest, public ::testing::WithParamInterface<Labelled<bool>> {};

}  // namespace

TEST_P(ReserveMovedAgain, IsListedOnce) {
  const bool reserveFirst = GetParam().value;
  auto reserve = card(idOf("8", 1), 100, 500);
  level->cards.pop_back();
  level->listaRezerwowych.push_back(reserve);
  reserve->state = CardState::None;
  auto substitute = card(101, 400, 300);
  mainGame.clickCard(reserveFirst ? reserve : substitute);
  mainGame.clickCard(reserveFirst ? substitute : reserve);
  EXPECT_EQ(reserve->state, CardState::Rezerwa);
  EXPECT_EQ(level->listaRezerwowych, TCardList{reserve});
  frames(10);
  EXPECT_NEAR(reserve->moveP, 0.4f, 0.005f);  // one step of its flight a frame
  frames(60);
  EXPECT_EQ(reserve->state, CardState::None);
  EXPECT_FLOAT_EQ(reserve->dim.x, 400);
  EXPECT_FLOAT_EQ(reserve->dim.y, 300);
  EXPECT_EQ(level->listaRezerwowych, TCardList{reserve});
}

INSTANTIATE_TEST_SUITE_P(Deck, ReserveMovedAgain,
                         ::testing::Values(Labelled<bool>{"substitute picked first", false},
                                           Labelled<bool>{"reserve picked first", true}),
                         NamedByLabel());

TEST_F(Deck, AMatchedReserveCardLeavesTheReservesWhateverHappensInFlight) {
  auto reserve = card(idOf("8", 1), 100, 500);
  level->cards.pop_back();
  level->listaRezerwowych.push_back(reserve);
  auto eight = card(idOf("8", 2), 500, 300);
  mainGame.lastSeqN = 3;
  mainGame.clickCard(eight);
  mainGame.clickCard(reserve);
  EXPECT_TRUE(level->listaRezerwowych.empty());
  frames(5);
  auto q1 = card(idOf("Q", 1), 200, 200);  // a break while the eights still fly
  auto q2 = card(idOf("Q", 2), 300, 200);
  mainGame.clickCard(q1);
  mainGame.clickCard(q2);
  EXPECT_EQ(reserve->state, CardState::Erase3);
  frames(80);
  EXPECT_EQ(reserve->state, CardState::Erase2);
  EXPECT_EQ(level->playerWins(), 1);
  EXPECT_EQ(level->countOnlyPlayableCards(), 0);
}

TEST_F(Deck, ShownCardsAndRandomPositions) {
  auto up = card(idOf("8", 1), 100, 100);
  card(idOf("9", 1), 200, 100, 0);
  auto r1 = card(idOf("J", 1), 300, 300);
  auto r2 = card(101, 400, 300);
  level->cards.resize(2);
  level->listaRezerwowych = {r1, r2, r1};
  auto held = std::make_shared<TCard>();
  held->cd = getCardDataByID(idOf("A", 1));
  profile->specCards = {held};
  EXPECT_EQ(mainGame.getShowedCards(), (TCardList{up, held, r1}));
  EXPECT_EQ(mainGame.getOnlyGameCards(), TCardList{up});

  std::vector<TDim> one{createDim(10, 20, 30, 40)};
  one[0].x = 10.9f;
  auto d = mainGame.getRandomCardPosition(one);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->x, 10);
  EXPECT_EQ(d->h, 40);
  EXPECT_TRUE(one.empty());
  EXPECT_EQ(mainGame.getRandomCardPosition(one), nullptr);
}

// Ids up to 100 are ordinary cards and from 101 on special ones: the
// catalogue files a card and the level counts it as playable in the reserves
// by that border. The deck deals and the table shows only ids below 100: id
// 100 is ordinary, yet neither dealt nor shown.
TEST_F(Deck, OrdinaryAndSpecialCardsMeetBetweenIds100And101) {
  TempDir dir;
  std::string text = "cards {\n imgs = 1\n img1 = \"none.png\", \"0\"\n i = 4\n";
  int n = 0;
  for (int id : {1, 99, 100, 101})
    text += " c" + std::to_string(++n) + " {\n  id = " + std::to_string(id) +
            "\n  img = 1\n  nazwa = \"5\"\n  kolor = 1\n }\n";
  dir.write("cards.dat", text + "}\n");
  rsCardsList.clear();
  loadCards(dir / "cards.dat");
  const auto deck = createSimpleDeck();
  const struct Case {
    int id;
    bool ordinary, dealt;
  } cases[] = {{1, true, true}, {99, true, true}, {100, true, false}, {101, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(cardid::isSpecial(c.id), !c.ordinary);
    const TCardDataPtr cd = getCardDataByID(c.id);
    ASSERT_TRUE(cd);
    EXPECT_EQ(std::count(cardsList.begin(), cardsList.end(), cd), c.ordinary ? 1 : 0);
    EXPECT_EQ(std::count(rsCardsList.begin(), rsCardsList.end(), cd), c.ordinary ? 0 : 1);
    EXPECT_EQ(std::count(deck.begin(), deck.end(), cd), c.dealt ? 1 : 0) << "dealt";

    auto reserve = std::make_shared<TCard>();
    reserve->cd = cd;
    level->cards.clear();
    level->listaRezerwowych = {reserve};
    const int playable = c.ordinary ? 1 : 0;
    EXPECT_EQ(level->countPlayableCards(), playable);
    EXPECT_EQ(level->countOnlyPlayableCards(), playable);
    EXPECT_EQ(level->countPlayableCardsWin(), playable);
    EXPECT_EQ(level->playerWins(), 1 - playable);
    EXPECT_EQ(has(mainGame.getShowedCards(), reserve), c.dealt) << "shown";
  }
  level->listaRezerwowych.clear();
}

// The check's log (its text is the rules') is written only with the
// developer marker file present and M held.
namespace {

struct LogCase : CaseLabel {
  bool marker, keyHeld, written;
};

class OutOfMovesLog : public TableTest, public ::testing::WithParamInterface<LogCase> {};

}  // namespace

TEST_P(OutOfMovesLog, NeedsTheMarkerAndTheKey) {
  const auto& c = GetParam();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vantorra-log-" + std::to_string(::getpid()) + "-" + std::to_string(c.marker) +
                    std::to_string(c.keyHeld));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(plat::changeDir(dir.string()));
  card(idOf("7", 1), 300, 300);
  level->deck.push_back(getCardDataByID(idOf("9", 2)));
  if (c.marker) plat::saveText("", "CHEATS.txt");
  plat::headless::Event e;
  e.kind = c.keyHeld ? plat::headless::EventKind::KeyDown : plat::headless::EventKind::KeyUp;
  e.a = 77;
  plat::headless::post(e);
  plat::pollSystem();
  const auto check = tablerules::deckHoldsMatch(*level, level->deck);  // before the level ends
  ASSERT_FALSE(check.log.empty());
  mainGame._GAME_update_checkDeck();
  EXPECT_EQ(std::filesystem::exists(dir / "log.txt"), c.written);
  if (c.written) {
    auto text = plat::loadText("log.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, check.log);
  }
  plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game");
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Deck, OutOfMovesLog,
                         ::testing::Values(LogCase{"M held without the marker", false, true, false},
                                           LogCase{"the marker without M", true, false, false},
                                           LogCase{"the marker and M held", true, true, true}),
                         NamedByLabel());

// The deck takes a click on one back's rectangle where its top card lies:
// a long deck spreads its other backs right of the top card, and a click on
// them, or beside the top card, deals nothing.
TEST_F(Deck, AClickOnTheTopBackDeals) {
  mainGame.setup();
  TMainGame::trace = false;
  card(idOf("5", 1), 200, 200);  // a pair in view: the out-of-moves check stays away
  card(idOf("5", 2), 300, 200);
  level->deckX = 790;
  level->deckY = 650;
  mainGame.prepare(0);
  for (int n = 0; n < 120 && (mainGame.fade != 0 || mainGame.state != TableState::Game); ++n)
    mainGame.frame();
  ASSERT_EQ(mainGame.state, TableState::Game);
  const int w = plat::imageWidth(TCard::reversImg[0]);
  ASSERT_GT(w, 0);
  struct Case {
    const char* where;
    int dx;  // from the top back's centre
    bool deals;
  } cases[] = {{"the top back's centre", 0, true},
               {"the top back, at its right edge", w / 2 - 1, true},
               {"the top back, at its left edge", -(w / 2), true},
               {"the back under it, right of the top back", w / 2 + 3, false},
               {"left of the top back", -(w / 2) - 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    level->deck.clear();
    for (int i = 0; i < 30; ++i) level->deck.push_back(getCardDataByID(idOf("2", 1 + i % 4)));
    const TDim top = level->getDeckDim();
    ASSERT_LT(top.x + static_cast<float>(w / 2 + 3), static_cast<float>(level->deckX));
    plat::headless::postMove(static_cast<int>(top.x) + c.dx, static_cast<int>(top.y));
    mainGame.frame();
    plat::headless::postClick(1);
    for (int n = 0; n < 40; ++n) mainGame.frame();
    EXPECT_EQ(level->deck.size(), c.deals ? 29u : 30u);
    for (const auto& k : TCardList(level->cards))
      if (k->helpDeck != 0) removeFirst(level->cards, k);
  }
}
