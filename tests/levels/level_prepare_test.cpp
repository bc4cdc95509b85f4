/*
 * Puts small hand-made levels through prepareAtStart and reads the outcome from the cards' bonusC,
 * spec and cd fields and from the deck. A typical run seeds the shared random generator, builds a
 * level, pins a range by setting its minimum and maximum alike, prepares it and counts. The seed
 * must come before the preparation, which draws from that generator. Where chance decides, the
 * tests loop over seeds and assert what has to hold for each.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level_fixture.h"
#include "levels/team.h"

namespace {

class Preparation : public LevelTest {
 protected:
  // A row of four cards, none covering another, and a deck of five.
  TLevelPtr flatLevel() {
    // The deck's ids 20 to 24 stay clear of the event ids 102 and 103, so a count of those in the
    // deck finds only what the preparation added.
    auto level = std::make_shared<TLevel>();
    for (int i = 0; i < 4; ++i) addCard(level, 1 + i, 100 + 150.0f * static_cast<float>(i), 300);
    for (int i = 0; i < 5; ++i) level->deck.push_back(getCardDataByID(20 + i));
    return level;
  }
  static int countBonus(const TLevelPtr& level, int code) {
    return static_cast<int>(std::count_if(level->cards.begin(), level->cards.end(),
                                          [code](const TCardPtr& c) { return c->bonusC == code; }));
  }
  static int countInDeck(const TLevelPtr& level, int id) {
    return static_cast<int>(std::count_if(level->deck.begin(), level->deck.end(),
                                          [id](const TCardDataPtr& d) { return d->id == id; }));
  }
  std::shared_ptr<TTeam> opponent(int procent) {
    auto t = std::make_shared<TTeam>();
    t->procent = procent;
    return t;
  }
};

}  // namespace

// The kinds are served in the order shuffle, undo, retry, restore, in bonusC codes 1, 3, 2, 4, and
// each takes from the cards the earlier ones left. With 0, 2, 1, 3 asked for on four cards, undo
// takes two, retry one, and restore gets the single card left of the three it wants.
TEST_F(Preparation, BonusCarriersAreDrawnInTheirOrderUntilCardsRunOut) {
  struct Case {
    const char* name;
    int shuffle, undo, retry, restore;  // each range n..n
    int code1, code3, code2, code4, none;
  } cases[] = {
      {"one shuffle, two undo", 1, 2, 0, 0, 1, 2, 0, 0, 1},
      {"no undo whatever the shuffle", 2, 0, 0, 0, 2, 0, 0, 0, 2},
      {"shuffle takes all, undo finds none", 4, 3, 0, 0, 4, 0, 0, 0, 0},
      {"undo before retry before restore", 0, 2, 1, 3, 0, 2, 1, 1, 0},
  };
  for (int seed = 1; seed <= 5; ++seed)
    for (const auto& c : cases) {
      plat::seedRnd(seed);
      auto level = flatLevel();
      level->bonusShuffleMin = level->bonusShuffleMax = c.shuffle;
      level->bonusUndoMin = level->bonusUndoMax = c.undo;
      level->bonusRetryMin = level->bonusRetryMax = c.retry;
      level->bonusRestoreMin = level->bonusRestoreMax = c.restore;
      level->prepareAtStart(opponent(0));
      EXPECT_EQ(countBonus(level, 1), c.code1) << c.name;
      EXPECT_EQ(countBonus(level, 3), c.code3) << c.name;
      EXPECT_EQ(countBonus(level, 2), c.code2) << c.name;
      EXPECT_EQ(countBonus(level, 4), c.code4) << c.name;
      EXPECT_EQ(countBonus(level, 0), c.none) << c.name;
    }
}

// A demand for wild cards that the covered cards can't meet in full gives none at all: with two
// covered, wanting 2 gives 2, while wanting 3 gives 0 rather than 2.
TEST_F(Preparation, WildCardsAreAllOrNothingAndNeverCarryABonus) {
  // Three cards stacked on one place: the two lower ones are covered.
  for (int seed = 1; seed <= 5; ++seed) {
    for (int wanted : {2, 3}) {
      plat::seedRnd(seed);
      auto level = std::make_shared<TLevel>();
      for (int i = 0; i < 3; ++i) addCard(level, 1 + i, 300, 300 + 10.0f * static_cast<float>(i));
      level->wildCardsMin = level->wildCardsMax = wanted;
      level->bonusShuffleMin = level->bonusShuffleMax = 3;
      level->prepareAtStart(nullptr);
      int wild = 0;
      for (const auto& c : level->cards) {
        wild += c->spec;
        if (c->spec) {
          EXPECT_EQ(c->bonusC, 0);
        }
      }
      EXPECT_EQ(wild, wanted == 2 ? 2 : 0) << "seed " << seed;
      EXPECT_EQ(level->cards.back()->spec, 0) << "the uncovered card never turns wild";
    }
  }
}

// The deck is dealt from its back, so front() is the bottom. Two cards 102 from the wildShot range
// and one 103 from an opponent at 100 procent make 5 + 2 + 1 = 8 entries; at 0 procent no 103 is
// added.
TEST_F(Preparation, EventCardsJoinTheDeckAndTheAttackDependsOnTheOpponent) {
  int top = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    plat::seedRnd(seed);
    auto level = flatLevel();
    level->wildShotMin = level->wildShotMax = 2;
    level->prepareAtStart(opponent(100));
    EXPECT_EQ(countInDeck(level, 102), 2);
    EXPECT_EQ(countInDeck(level, 103), 1);
    EXPECT_EQ(level->deck.size(), 8u);
    EXPECT_NE(level->deck.front()->id, 103) << "never at the bottom";
    // One seed can't show that the place of 103 varies, so its turns on top are summed over the 40
    // seeds.
    top += level->deck.back()->id == 103;

    plat::seedRnd(seed);
    auto calm = flatLevel();
    calm->prepareAtStart(opponent(0));
    EXPECT_EQ(countInDeck(calm, 103), 0);
    EXPECT_EQ(calm->deck.size(), 5u);
  }
  EXPECT_GT(top, 0);  // on top, dealt first, now and then
  EXPECT_LT(top, 40);

  // A broken range adds no more event cards than a level's deck can take with its own.
  for (const int shots : {kMaxWildShots, kMaxWildShots + 1, 1000000000}) {
    auto broken = flatLevel();
    broken->wildShotMin = broken->wildShotMax = shots;
    broken->prepareAtStart(opponent(0));
    EXPECT_EQ(countInDeck(broken, 102), kMaxWildShots) << shots;
  }

  // With no other card in the deck, 103 has to lie at the bottom after all, and adding it must not
  // depend on a card below.
  auto empty = std::make_shared<TLevel>();
  addCard(empty, 1, 100, 100);
  empty->prepareAtStart(opponent(100));
  ASSERT_EQ(empty->deck.size(), 1u);
  EXPECT_EQ(empty->deck[0]->id, 103);
}

// Ids 104 and 105 keep both ends of the list. Sorting the faces between them ignores their new
// order but still catches a lost or doubled one.
TEST_F(Preparation, FacesAreExchangedButThePadlockAndKeyStay) {
  for (int seed = 1; seed <= 20; ++seed) {
    plat::seedRnd(seed);
    auto level = std::make_shared<TLevel>();
    addCard(level, 104, 100, 100);
    for (int i = 0; i < 4; ++i) addCard(level, 10 + i, 250 + 150.0f * static_cast<float>(i), 100);
    addCard(level, 105, 900, 100);
    level->prepareAtStart(nullptr);
    EXPECT_EQ(level->cards.front()->cd->id, 104);
    EXPECT_EQ(level->cards.back()->cd->id, 105);
    std::vector<int> middle;
    for (size_t i = 1; i + 1 < level->cards.size(); ++i) middle.push_back(level->cards[i]->cd->id);
    std::sort(middle.begin(), middle.end());
    EXPECT_EQ(middle, (std::vector<int>{10, 11, 12, 13})) << "faces move, none is lost";
  }
  // A single card has no partner to exchange with; the shuffle must still end and keep its face.
  plat::seedRnd(3);
  auto one = std::make_shared<TLevel>();
  addCard(one, 7, 100, 100);
  one->_prepareCardsShuffle();
  EXPECT_EQ(one->cards[0]->cd->id, 7);
}

TEST_F(Preparation, TheSameSeedPreparesTheSameLevel) {
  auto prepared = [&] {
    plat::seedRnd(99);
    auto level = loadLevel("data/levels/level-02.lvl");
    level->prepareAtStart(opponent(50));
    std::vector<int> state;
    for (const auto& c : level->cards) state.insert(state.end(), {c->cd->id, c->spec, c->bonusC});
    for (const auto& d : level->deck) state.push_back(d->id);
    return state;
  };
  EXPECT_EQ(prepared(), prepared());
}

// The hook belongs to TLevel, not to one level, and refers to the local counter, so it is cleared
// before the test returns; a later preparation would otherwise write to a dead variable.
TEST_F(Preparation, ThePassHookIsCalledLast) {
  int calls = 0;
  TLevel::hooks.preparePass = [&] { ++calls; };
  flatLevel()->prepareAtStart(nullptr);
  EXPECT_EQ(calls, 1);
  TLevel::hooks.preparePass = nullptr;
}

// The shuffle draws each card from those left in the deck, in their order:
// the same seed picks the same cards as taking them out of a list one by
// one, on decks of every size (also past a power of two and long ones).
TEST_F(Preparation, TheDeckShuffleDrawsFromTheCardsLeftInOrder) {
  for (int size : {0, 1, 2, 5, 16, 17, 300, 4099}) {
    SCOPED_TRACE(size);
    auto level = std::make_shared<TLevel>();
    for (int i = 0; i < size; ++i) level->deck.push_back(getCardDataByID(1 + i % 52));
    TCardDataList pool = level->deck, expected;
    plat::seedRnd(size + 5);
    while (!pool.empty()) {
      // r is a 1-based place: with five cards left and r = 2, the entry at index 1 goes and the
      // rest close up in order.
      const int r = plat::rand(1, static_cast<int>(pool.size()));
      expected.push_back(pool[static_cast<size_t>(r - 1)]);
      pool.erase(pool.begin() + (r - 1));
    }
    // Going back to the same seed gives the shuffle the number sequence the model has just used;
    // without it the two would draw differently.
    plat::seedRnd(size + 5);
    level->_prepareDeckShuffle();
    EXPECT_TRUE(level->deck == expected);
  }
}
