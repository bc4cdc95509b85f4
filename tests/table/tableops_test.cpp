/*
 * Runs the game's bulk card moves on a fixture table: sending table cards off, throwing away top
 * deck entries, and flying new cards into the deck. The two erase tests are driven by case tables
 * and inspect states, start times and targets right after the call, without running a frame. The
 * adding test steps frame by frame, because a card counts as part of the deck only after landing.
 */
#include <algorithm>
#include <set>

#include "case_name.h"
#include "table_fixture.h"

namespace {

class TableOps : public TableTest {
 protected:
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      plat::flip();
      level->updateCards();
      // Walks a copy of the list, since a card that lands leaves additionalCards and would
      // otherwise disturb the iteration.
      for (const auto& c : TCardList(mainGame.additionalCards)) c->update();
    }
  }
  // The flight must end above the visible table, where y is negative, with some sideways spread.
  // endDim is a pointer, so it has to be set before this is called.
  static void expectOverTheTop(const TCard& c) {
    EXPECT_GE(c.endDim->y, -300);
    EXPECT_LE(c.endDim->y, -200);
    EXPECT_GE(c.endDim->x, -200);
    EXPECT_LE(c.endDim->x, 1200);
  }
};

}  // namespace

// Table cards sent off: as many as asked while eligible ones remain, 200 ms
// apart, never a wild card, a bonus carrier or a help-deck card.
namespace {

struct EraseCardsCase : CaseLabel {
  // sent is the smaller of the other two: 10 and 4 give 4, 3 and 4 give 3.
  int eligible, n, sent;
};

const EraseCardsCase kEraseCardsCases[] = {{"four of ten", 10, 4, 4},
                                           {"four asked, three there", 3, 4, 3},
                                           {"none there", 0, 4, 0},
                                           {"none asked", 5, 0, 0}};

class EraseCards : public TableOps, public ::testing::WithParamInterface<EraseCardsCase> {};

}  // namespace

TEST_P(EraseCards, Case) {
  const auto& c = GetParam();
  TCardList spared;
  for (int i = 0; i < 3; ++i) spared.push_back(card(idOf("K", 1), 100.0f + 100 * i, 600));
  // One exempting mark per king, so no card is spared for two reasons at once.
  spared[0]->spec = 1;
  spared[1]->bonusC = 2;
  spared[2]->helpDeck = 1;
  for (int i = 0; i < c.eligible; ++i) card(idOf("9", 2), 100.0f + 80 * i, 200);
  const int now = plat::millisecs();
  mainGame.eraseCards(c.n);
  std::set<int> delays;
  for (const auto& k : level->cards) {
    if (k->state != CardState::Erase4) return;
    EXPECT_EQ(k->cd->id, idOf("9", 2));
    delays.insert(k->time - now);
    expectOverTheTop(*k);
  }
  EXPECT_EQ(static_cast<int>(delays.size()), c.sent);
  int k = 0;
  for (int d : delays) EXPECT_EQ(d, 200 * k++);
  for (const auto& s : spared) EXPECT_EQ(s->state, CardState::Normal);
}

INSTANTIATE_TEST_SUITE_P(TableOps, EraseCards, ::testing::ValuesIn(kEraseCardsCases),
                         NamedByLabel());

// The top deck entries become cards that fly off, the top one first, 400 ms
// apart counted from the number asked.
namespace {

struct EraseDeckCardsCase : CaseLabel {
  int deck, n;
  // Its length is also the number of cards expected to go.
  std::vector<int> topFirstDelays;
};

const EraseDeckCardsCase kEraseDeckCardsCases[] = {{"two of ten", 10, 2, {400, 800}},
                                                   {"four asked, two there", 2, 4, {1200, 1600}},
                                                   {"an empty deck", 0, 4, {}}};

class EraseDeckCards : public TableOps, public ::testing::WithParamInterface<EraseDeckCardsCase> {};

}  // namespace

TEST_P(EraseDeckCards, Case) {
  const auto& c = GetParam();
  // Ids rise towards the back, which is the top: in a deck of 10 the top entry has id 10 and the
  // one below it 9.
  for (int i = 0; i < c.deck; ++i) level->deck.push_back(getCardDataByID(i + 1));
  const int now = plat::millisecs();
  mainGame.eraseDeckCards(c.n);
  const size_t gone = c.topFirstDelays.size();
  EXPECT_EQ(level->deck.size(), static_cast<size_t>(c.deck) - gone);
  ASSERT_EQ(level->cards.size(), gone);
  for (size_t i = 0; i < gone; ++i) {
    // The card made of the entry that was i-th from the top.
    auto it = std::find_if(level->cards.begin(), level->cards.end(), [&](const TCardPtr& k) {
      return k->cd->id == c.deck - static_cast<int>(i);
    });
    ASSERT_NE(it, level->cards.end());
    EXPECT_EQ((*it)->state, CardState::Erase4);
    EXPECT_EQ((*it)->helpDeck, 1);
    EXPECT_EQ((*it)->time - now, c.topFirstDelays[i]);
    expectOverTheTop(**it);
  }
}

INSTANTIATE_TEST_SUITE_P(TableOps, EraseDeckCards, ::testing::ValuesIn(kEraseDeckCardsCases),
                         NamedByLabel());

// New cards fly in from outside the top-left corner, 250 ms apart; each
// joins the deck when it lands, not before.
TEST_F(TableOps, AddDeckCards) {
  level->deck.push_back(getCardDataByID(idOf("2", 1)));
  const int now = plat::millisecs();
  mainGame.addDeckCards(5);
  ASSERT_EQ(mainGame.additionalCards.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const auto& k = mainGame.additionalCards[static_cast<size_t>(i)];
    EXPECT_EQ(k->time - now, 250 * (i + 1));
    EXPECT_FLOAT_EQ(k->dim.x, -150);
    EXPECT_EQ(k->side, 0);
    // Keeps out the special cards, such as ids 101 and 102.
    EXPECT_LE(k->cd->id, 52);
  }
  size_t last = level->deck.size();
  EXPECT_EQ(last, 1u);
  for (int f = 0; f < 400; ++f) {
    run(1);
    const size_t landed = 5 - mainGame.additionalCards.size();
    // Deck and flying cards must total 6 after every frame, so a card leaves one list and enters
    // the other within the same frame.
    EXPECT_EQ(level->deck.size(), 1 + landed);
    // No two cards may land in one frame.
    EXPECT_LE(level->deck.size(), last + 1);
    last = level->deck.size();
  }
  EXPECT_EQ(level->deck.size(), 6u);
  // Zero and negative counts add nothing.
  mainGame.addDeckCards(0);
  mainGame.addDeckCards(-3);
  EXPECT_TRUE(mainGame.additionalCards.empty());
}
