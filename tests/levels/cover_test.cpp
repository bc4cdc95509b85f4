// The uncovering passes of a level against the plain pairwise walk of each
// card over every later card, and the grid that spares them the far cards.
#include <cmath>
#include <limits>
#include <random>

#include "cards/coverindex.h"
#include "datafile/numeric.h"
#include "level_fixture.h"

namespace {

using Cover = LevelTest;

struct Placed {
  float x, y, rot;
  int helpDeck;
  CardState state;
  int side;
  std::optional<TDim> slot;
};

// A random heap: most cards in a pile on the screen where they overlap,
// some spread out far and wide, and a few in the states that neither cover
// nor get covered.
std::vector<Placed> randomTable(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pileX(200, 700), pileY(150, 500), far(-4000, 4000);
  std::uniform_real_distribution<float> turn(-180, 180);
  std::uniform_int_distribution<int> percent(0, 99);
  const CardState states[] = {CardState::None,    CardState::Normal,    CardState::Show,
                              CardState::Erase,   CardState::EraseSpec, CardState::Move,
                              CardState::MoveBack};
  std::vector<Placed> table;
  for (int i = 0; i < count; ++i) {
    const bool spread = percent(rng) < 30;
    Placed p{spread ? far(rng) : pileX(rng),
             spread ? far(rng) : pileY(rng),
             percent(rng) < 40 ? turn(rng) : 0.0f,
             percent(rng) < 10 ? 1 : 0,
             percent(rng) < 80 ? CardState::None : states[percent(rng) % 7],
             percent(rng) % 2,
             std::nullopt};
    if (percent(rng) < 90) {
      TDim slot;
      slot.x = static_cast<float>(truncInt(spread ? far(rng) : pileX(rng)));
      slot.y = static_cast<float>(truncInt(spread ? far(rng) : pileY(rng)));
      slot.w = static_cast<float>(truncInt(turn(rng)));
      p.slot = slot;
    }
    table.push_back(p);
  }
  return table;
}

TLevelPtr levelOf(const std::vector<Placed>& table) {
  auto level = std::make_shared<TLevel>();
  for (const auto& p : table) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(5);
    c->dim.x = p.x;
    c->dim.y = p.y;
    c->rot = p.rot;
    c->helpDeck = p.helpDeck;
    c->level = level;
    c->revers = TCard::reversImg[static_cast<size_t>(level->reversN)];
    level->cards.push_back(c);
    c->state = p.state;
    c->side = p.side;
    c->dimPam = p.slot;
  }
  return level;
}

std::vector<std::pair<int, CardState>> faces(const TLevelPtr& level) {
  std::vector<std::pair<int, CardState>> out;
  for (const auto& c : level->cards) out.emplace_back(c->side, c->state);
  return out;
}

// Every place of the list after the card's first one: the pairwise walk.
std::vector<size_t> laterThan(const TCardList& cards, const TCard* card) {
  std::vector<size_t> later;
  bool after = false;
  for (size_t i = 0; i < cards.size(); ++i) {
    if (after)
      later.push_back(i);
    else
      after = cards[i].get() == card;
  }
  return later;
}

}  // namespace

// The grid must not change which card lies face up: each pass gives what
// the walk of every card over every later card gives, on heaps of every kind.
TEST_F(Cover, PassesMatchThePairwiseWalk) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const auto table = randomTable(seed, 160);
    for (int instant : {0, 1}) {
      SCOPED_TRACE(instant);
      auto level = levelOf(table);
      auto walked = levelOf(table);
      level->checkCards(instant);
      for (const auto& c : TCardList(walked->cards)) c->check(walked->cards, instant);
      EXPECT_EQ(faces(level), faces(walked));
    }
    auto level = levelOf(table);
    auto walked = levelOf(table);
    level->checkCardsShuffle();
    for (const auto& c : TCardList(walked->cards))
      if (c->helpDeck == 0) c->checkShuffleAbove(walked->cards, laterThan(walked->cards, c.get()));
    EXPECT_EQ(faces(level), faces(walked)) << "at the reshuffle slots";
  }
}

// A sanity check that the comparison above sees covering at all: the pile
// turns some cards face down and leaves others face up.
TEST_F(Cover, TheRandomPileHasBothFaces) {
  auto level = levelOf(randomTable(3, 160));
  level->checkCards(1);
  int down = 0, up = 0;
  for (const auto& c : level->cards) (c->side ? up : down) += 1;
  EXPECT_GT(down, 20);
  EXPECT_GT(up, 20);
}

// Every later card less than 150 px away is offered, wherever the cards lie
// (also at places the grid cannot hold), and none that lies before.
TEST(CoverIndex, OffersEveryLaterCardInReach) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> near(-400, 400);
  std::uniform_int_distribution<int> pick(0, 99);
  TCardList cards;
  for (int i = 0; i < 400; ++i) {
    auto c = std::make_shared<TCard>();
    const int p = pick(rng);
    c->dim.x = p < 3 ? nan : p < 5 ? inf : p < 7 ? 1e30f : near(rng);
    c->dim.y = p == 8 ? -inf : near(rng);
    cards.push_back(c);
  }
  cards.push_back(cards[7]);  // a card twice in the list counts from its first place
  const TCoverIndex index(cards, [](const TCard& c) { return std::optional<TDim>(c.dim); });
  std::vector<size_t> above;
  for (size_t i = 0; i + 1 < cards.size(); ++i) {
    SCOPED_TRACE(i);
    index.above(*cards[i], above);
    EXPECT_TRUE(std::is_sorted(above.begin(), above.end()));
    for (size_t k : above) EXPECT_GT(k, i);
    for (size_t j = i + 1; j < cards.size(); ++j) {
      if (calcRange2(cards[i]->dim, cards[j]->dim) < 150) {
        EXPECT_TRUE(std::binary_search(above.begin(), above.end(), j)) << "missing " << j;
      }
    }
  }
}

// The point of the grid: on a wide table where the cards lie apart, each
// card is offered only its neighbours, so a pass costs a few pair tests per
// card instead of one per later card.
TEST(CoverIndex, FarApartCardsAreOfferedOnlyTheirNeighbours) {
  TCardList cards;
  for (int row = 0; row < 40; ++row)
    for (int col = 0; col < 40; ++col) {
      auto c = std::make_shared<TCard>();
      c->dim.x = -4000 + 200.0f * static_cast<float>(col);
      c->dim.y = -4000 + 200.0f * static_cast<float>(row);
      cards.push_back(c);
    }
  auto missing = std::make_shared<TCard>();  // placed nowhere: never offered, offered nothing
  cards.insert(cards.begin() + 5, missing);
  const TCoverIndex index(cards, [&](const TCard& c) {
    return &c == missing.get() ? std::nullopt : std::optional<TDim>(c.dim);
  });
  std::vector<size_t> above;
  size_t offered = 0;
  for (const auto& c : cards) {
    index.above(*c, above);
    EXPECT_LE(above.size(), 8u);
    for (size_t k : above) EXPECT_NE(cards[k], missing);
    offered += above.size();
  }
  EXPECT_LE(offered, 4 * cards.size());
  index.above(*missing, above);
  EXPECT_TRUE(above.empty());
  index.above(TCard(), above);  // not in the list
  EXPECT_TRUE(above.empty());
}
