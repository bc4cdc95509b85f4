/*
 * Exercises a level's table: where the spots beside the deck lie, which one the next deal takes,
 * how a dealt card flies there and how the cards return once the deck is empty. Levels are built
 * by hand, and countSpots has to run after the deck position and number of spots are set and
 * before a deal. The deck is a list whose last entry is on top. Hovering is driven by writing the
 * global mouse before an update, and output printed while dealing is captured.
 */
#include <gtest/gtest.h>

#include <random>

#include "gui/mouse.h"
#include "level_fixture.h"

using LevelTable = LevelTest;

// Spot i lies at deckX + 90 * (i + 1) on the deck's own height, so a deck at 100 puts the four at
// 190, 280, 370 and 460. A bare TLevel has no spots until countSpots runs, whereas createNewLevel
// returns with two already worked out.
TEST_F(LevelTable, SpotsLieRightOfTheDeck) {
  auto level = std::make_shared<TLevel>();
  EXPECT_TRUE(level->spot.empty());
  level->spots = 4;
  level->deckX = 100;
  level->deckY = 650;
  level->countSpots();
  ASSERT_EQ(level->spot.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(level->spot[static_cast<size_t>(i)].x, 190 + 90 * i);
    EXPECT_EQ(level->spot[static_cast<size_t>(i)].y, 650);
  }
  auto fresh = createNewLevel();
  ASSERT_EQ(fresh->spot.size(), 2u);
  EXPECT_EQ(fresh->spot[0].x, 602);
  EXPECT_EQ(fresh->spot[1].x, 692);
}

// A help-deck card belongs to a spot when it lies less than 3 px away, and the spot with the
// fewest cards wins, the first one on a tie. With two cards on spot 0, one of them 1 px low, and
// one on spot 1, the deal goes to spot 1.
TEST_F(LevelTable, TheEmptiestSpotTakesTheDeal) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> cards;  // offsets from spot 0
    int spot;
  } cases[] = {
      {"both empty", {}, 0},
      {"one on the first", {{0, 0}}, 1},
      {"one on each", {{0, 0}, {90, 0}}, 0},
      {"exactly 3 px off does not count", {{3, 0}}, 0},
      {"2.99 px off counts", {{2.99f, 0}}, 1},
      {"two on the first, one on the second", {{0, 0}, {0, 1}, {90, 0}}, 1},
  };
  for (const auto& c : cases) {
    auto level = std::make_shared<TLevel>();
    level->countSpots();
    for (const auto& [dx, dy] : c.cards)
      addCard(level, 3, level->spot[0].x + dx, level->spot[0].y + dy, 1);
    testing::internal::CaptureStdout();
    TDim s = level->getFreeSpot();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.x, level->spot[static_cast<size_t>(c.spot)].x) << c.name;
    EXPECT_NE(out.find("SPOT [0] : "), std::string::npos);
    EXPECT_NE(out.find("SPOT [1] : "), std::string::npos);
  }
  // A card still flying counts where it lands.
  auto level = std::make_shared<TLevel>();
  level->countSpots();
  // dim is still (0, 0), far from both spots, so only endDim can mark spot 0 as taken and send the
  // next deal to spot 1.
  auto flying = addCard(level, 3, 0, 0, 1);
  flying->endDim = level->spot[0];
  testing::internal::CaptureStdout();
  EXPECT_EQ(level->getFreeSpot().x, level->spot[1].x);
  testing::internal::GetCapturedStdout();
}

TEST_F(LevelTable, DealingFliesToASpotAndTheRestoreRebuildsTheDeck) {
  // The spy replaces the table that cards report to and counts specialEvent, which has to fire
  // exactly once for card 102 by the time it has landed.
  struct : TNoCardTable {
    void specialEvent(const TCardPtr&) override { ++events; }
    int events = 0;
  } spy;
  int& events = spy.events;
  TCard::table = &spy;
  auto level = std::make_shared<TLevel>();
  level->countSpots();
  level->deck = {getCardDataByID(4), getCardDataByID(102)};
  int w = plat::imageWidth(TCard::reversImg[static_cast<size_t>(level->reversN)]);
  TDim start = level->getDeckDim();
  // The start moves left as the pile grows: 0.1 of the back's width for one card and 0.09 more for
  // the second, cut to a whole pixel. A back 100 px wide would give 512 - 10 - 9 = 493.
  EXPECT_EQ(start.x, static_cast<int>(512 - 0.1f * w - 0.09f * w));

  testing::internal::CaptureStdout();
  auto first = level->addCardFromDeck();  // the event card, from the top
  ASSERT_TRUE(first);
  EXPECT_EQ(first->cd->id, 102);
  EXPECT_EQ(first->startDim->x, start.x);  // it starts where the next back would lie
  EXPECT_EQ(level->isCardMoving(), 1);
  EXPECT_EQ(level->spotd, 1);
  ASSERT_TRUE(first->dimPam);
  EXPECT_EQ(first->dimPam->x, level->spot[0].x);
  // At a delta of 1, 25 updates are enough for the flight and the turn; the resting state and the
  // event count can be read only after that.
  for (int frame = 0; frame < 25; ++frame) level->updateCards();
  EXPECT_EQ(first->state, CardState::Normal);
  EXPECT_EQ(first->side, 1);
  EXPECT_EQ(first->dim.x, level->spot[0].x);
  EXPECT_EQ(events, 1);

  auto second = level->addCardFromDeck();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->endDim->x, level->spot[1].x);
  EXPECT_EQ(second->startDim->x, static_cast<int>(512 - 0.1f * w));  // a deck of one
  EXPECT_TRUE(level->deck.empty());
  // An empty deck makes the call gather the dealt cards and return null instead of dealing. Card
  // 102 went first and so lies at index 0 with 4 on top, the reverse of the starting deck. The
  // second card is gathered although its flight has had no update yet.
  auto none = level->addCardFromDeck();  // the restore: earliest dealt at the bottom
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(none, nullptr);
  ASSERT_EQ(level->deck.size(), 2u);
  EXPECT_EQ(level->deck[0]->id, 102);
  EXPECT_EQ(level->deck[1]->id, 4);
  EXPECT_TRUE(level->cards.empty());
  EXPECT_EQ(level->addCardFromDeck() != nullptr, true);
  // TCard::table outlives this test and spy does not, so the pointer goes back to the default
  // table.
  TCard::table = &TCard::noTable();
}

// The pile answers to the mouse with an empty deck too, as long as a help-deck card lies on the
// table for the restore to gather.
TEST_F(LevelTable, TheDeckPileIsClickableWhileAnythingCanBeDealt) {
  auto level = std::make_shared<TLevel>();
  level->countSpots();
  TDim d = level->getDeckDim();
  mouse.x = static_cast<int>(d.x);
  mouse.y = static_cast<int>(d.y);
  EXPECT_EQ(level->updateDeckOVER(), 0);  // nothing to deal or restore
  addCard(level, 3, 0, 0, 1);
  EXPECT_EQ(level->updateDeckOVER(), 1);
  mouse.x += 40;
  EXPECT_EQ(level->updateDeckOVER(), 0);
}

TEST_F(LevelTable, WholeDeckOntoTheTableKeepsRepeatedDefinitionsTogether) {
  auto level = std::make_shared<TLevel>();
  auto event = getCardDataByID(102);
  auto a = getCardDataByID(1), b = getCardDataByID(2);
  // Taking an entry by its definition drops the lowest match. Once b is gone, taking event from
  // the top removes the entry at the bottom and leaves {a, event}, so event comes again before a.
  // In deck order that reads a, event, event, b.
  level->deck = {event, a, event, b};
  level->addDeckCardsToCards();
  ASSERT_EQ(level->cards.size(), 4u);
  std::vector<TCardDataPtr> order;
  for (const auto& c : level->cards) order.push_back(c->cd);
  EXPECT_EQ(order, (std::vector<TCardDataPtr>{a, event, event, b}));
  EXPECT_TRUE(level->deck.empty());
}

// Taking the whole deck at once gives the cards, in order and each from the
// place the deck had when it was taken, that taking its last entry one by
// one gives; on decks with many repeated definitions and on decks long
// enough that the pile stops moving.
TEST_F(LevelTable, WholeDeckOntoTheTableAsTakenOneByOne) {
  std::mt19937 rng(3);
  for (size_t size : {1u, 2u, 7u, 60u, 1500u}) {
    for (int kinds : {1, 3, 40}) {
      SCOPED_TRACE(std::to_string(size) + " entries of " + std::to_string(kinds) + " kinds");
      std::uniform_int_distribution<int> id(1, kinds);
      TCardDataList deck;
      for (size_t i = 0; i < size; ++i) deck.push_back(getCardDataByID(id(rng)));
      auto whole = std::make_shared<TLevel>();
      auto oneByOne = std::make_shared<TLevel>();
      whole->deck = oneByOne->deck = deck;
      whole->addDeckCardsToCards();
      TCardList taken;
      while (!oneByOne->deck.empty())
        taken.push_back(oneByOne->addFromDeck(oneByOne->deck.back(), 0));
      ASSERT_EQ(whole->cards.size(), taken.size());
      EXPECT_TRUE(whole->deck.empty());
      for (size_t i = 0; i < taken.size(); ++i) {
        const auto& got = whole->cards[i];
        // The card taken first ends up last on the table, so the lists are compared from opposite
        // ends: with 7 cards, whole->cards[0] against taken[6]. Places must match exactly, without
        // a tolerance.
        const auto& want = taken[taken.size() - 1 - i];
        ASSERT_EQ(got->cd, want->cd) << i;
        ASSERT_EQ(got->dim.x, want->dim.x) << i;
        ASSERT_EQ(got->dim.y, want->dim.y) << i;
      }
    }
  }
}

// The target shifts one pixel after ten cards: indices 0 to 9 aim at 512, 10 and 11 at 513. The
// thirteenth card has helpDeck 0, so the gathering passes it over.
TEST_F(LevelTable, HelpDeckCardsFlyBackToTheBottomOfThePile) {
  auto level = std::make_shared<TLevel>();
  for (int i = 0; i < 12; ++i) addCard(level, 3, 600, 700, 1);
  addCard(level, 5, 300, 300, 0);
  level->makeDeckAfterShuffle();
  for (int i = 0; i < 12; ++i) {
    const auto& c = level->cards[static_cast<size_t>(i)];
    EXPECT_EQ(c->dimPam->x, i < 10 ? 512 : 513) << i;
    EXPECT_EQ(c->state, CardState::Shuffle3);
    EXPECT_EQ(c->side, 1);
  }
  EXPECT_EQ(level->cards[12]->state, CardState::None);
}

// The three counts differ on erased and special cards. An erased table card still counts as
// playable but not in the other two, and an erased reserve card counts in the win total alone. Id
// 103 on the table counts everywhere, 101 in reserve nowhere. playerWins turns 1 when the win
// total is 0.
TEST_F(LevelTable, CountsOfCardsLeft) {
  struct Case {
    const char* name;
    bool reserve, helpDeck;
    int id;
    CardState state;
    int only, playable, win;
  } cases[] = {
      {"table card", false, false, 12, CardState::None, 1, 1, 1},
      {"erased table card", false, false, 12, CardState::Erase, 0, 1, 0},
      {"special table card", false, false, 103, CardState::None, 1, 1, 1},
      {"help-deck card", false, true, 12, CardState::None, 0, 0, 0},
      {"reserve card", true, false, 12, CardState::None, 1, 1, 1},
      {"erased reserve card", true, false, 12, CardState::Erase, 0, 0, 1},
      {"special reserve card", true, false, 101, CardState::None, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto level = std::make_shared<TLevel>();
    auto card = addCard(level, c.id, 0, 0, c.helpDeck ? 1 : 0);
    card->state = c.state;
    // addCard has already put the card on the table, so a reserve case empties the table first;
    // otherwise the card would be counted in both lists.
    if (c.reserve) {
      level->cards.clear();
      level->listaRezerwowych.push_back(card);
    }
    EXPECT_EQ(level->countOnlyPlayableCards(), c.only) << c.name;
    EXPECT_EQ(level->countPlayableCards(), c.playable) << c.name;
    EXPECT_EQ(level->countPlayableCardsWin(), c.win) << c.name;
    EXPECT_EQ(level->playerWins(), c.win == 0 ? 1 : 0) << c.name;
  }
}

// Both cards reach the point (310, 310), and the one later in the list wins. A reserve card at
// that point beats the table cards.
TEST_F(LevelTable, TheTopmostHoveredCardIsOver) {
  auto level = std::make_shared<TLevel>();
  auto lower = addCard(level, 3, 300, 300);
  auto upper = addCard(level, 4, 320, 320);
  lower->side = upper->side = 1;  // both face up, as if uncovered
  mouse.x = 310;
  mouse.y = 310;
  level->updateCards();
  EXPECT_EQ(level->over, upper);
  auto reserve = std::make_shared<TCard>();
  reserve->cd = getCardDataByID(5);
  reserve->dim.x = 310;
  reserve->dim.y = 310;
  reserve->side = 1;
  reserve->revers = TCard::reversImg[0];
  level->listaRezerwowych.push_back(reserve);
  level->updateCards();
  EXPECT_EQ(level->over, reserve);
  // The hover has to go even though the mouse has not moved.
  level->updateCards_off();
  EXPECT_EQ(level->over, nullptr);
  // A card lying finished on the erase pile leaves the list.
  lower->state = CardState::Lie;
  lower->moveP = 1;
  level->updateCards();
  // Only upper is left; the reserve card sits in a list of its own and isn't counted here.
  EXPECT_EQ(level->cards.size(), 1u);
}
