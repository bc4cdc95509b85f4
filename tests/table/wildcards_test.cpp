#include <algorithm>
#include <set>

#include "case_name.h"
#include "gui/mouse.h"
#include "table_fixture.h"

namespace {

class WildCards : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    loadCollidePoint();  // the pointer finds the fan card under it by a one-pixel picture
    mouse.x = mouse.y = 0;
    mouse.leftPressed = 0;
    mainGame.specOver = mainGame.lastSpecOver = nullptr;
  }

  // A wild card already resting in the fan.
  TCardPtr held(int id) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(id);
    c->spec = 1;
    c->side = 1;
    c->level = level;
    c->revers = TCard::reversImg[0];
    EXPECT_TRUE(profile->getSpecCardFlyPosition(c));
    c->specOdl = c->sSpecOdl = c->dSpecOdl = 0;
    c->dim = profile->countSpecCardPos(*c);
    return c;
  }

  void fanFrames(int n) {
    for (int i = 0; i < n; ++i) {
      level->updateCards();
      mainGame._updateErasedCards();
      mainGame._updateSpecCards();
    }
  }

  int played(const std::string& id) { return sounding(id); }
};

}  // namespace

// Uncovered, a wild card turns face up and goes into the fan in rank order,
// or vanishes from the table when the fan holds its rank already.
namespace {

class UncoveredWildCardJoinsTheFanOrVanishes
    : public WildCards,
      public ::testing::WithParamInterface<Labelled<bool>> {};

}  // namespace

TEST_P(UncoveredWildCardJoinsTheFanOrVanishes, Case) {
  const bool rankHeld = GetParam().value;
  held(idOf("3", 2));
  held(idOf("K", 3));
  if (rankHeld) held(idOf("9", 4));
  auto wild = card(idOf("9", 1), 300, 300, 0);
  wild->spec = 1;
  wild->state = CardState::None;
  level->checkCards(0);
  EXPECT_EQ(wild->state, CardState::Show);
  for (int i = 0; i < 40 && wild->state == CardState::Show; ++i) fanFrames(1);
  if (rankHeld) {
    EXPECT_EQ(wild->state, CardState::EraseSpec);
    EXPECT_FALSE(has(profile->specCards, wild));
    EXPECT_EQ(played("spec-card-find"), 0);
    fanFrames(120);
    EXPECT_FALSE(has(level->cards, wild));
    EXPECT_FALSE(has(mainGame.erasedCards, wild));
    EXPECT_EQ(profile->specCards.size(), 3u);
  } else {
    EXPECT_EQ(wild->state, CardState::FlyOff);
    EXPECT_FALSE(has(level->cards, wild));
    ASSERT_EQ(profile->specCards.size(), 3u);
    EXPECT_EQ(profile->specCards[1], wild);  // between the 3 and the K
    EXPECT_EQ(played("spec-card-find"), 1);
    fanFrames(150);
    EXPECT_EQ(wild->state, CardState::None);
    EXPECT_EQ(wild->dim.x, profile->countSpecCardPos(*wild).x);
    EXPECT_EQ(wild->dim.y, profile->countSpecCardPos(*wild).y);
    EXPECT_FLOAT_EQ(wild->rot, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(WildCards, UncoveredWildCardJoinsTheFanOrVanishes,
                         ::testing::Values(Labelled<bool>{"its rank not in the fan", false},
                                           Labelled<bool>{"its rank in the fan", true}),
                         NamedByLabel());

// New wild cards fill the fan rank by rank; the places run along the arc
// from 220 degrees at (797, 781) to (1024, 734). A full fan takes no more.
TEST_F(WildCards, NewWildCardsFillTheFan) {
  for (int i = 0; i < 12; ++i) mainGame.giveNewRandomSpecCard();
  ASSERT_EQ(profile->specCards.size(), 12u);
  std::set<int> ranks;
  for (const auto& c : profile->specCards) ranks.insert(c->cd->seqN);
  int missing = 0;
  for (int s = 2; s <= 14; ++s)
    if (!ranks.count(s)) missing = s;
  EXPECT_EQ(mainGame.getRandomSpecCard()->seqN, missing);
  mainGame.giveNewRandomSpecCard();
  ASSERT_EQ(profile->specCards.size(), 13u);
  EXPECT_EQ(mainGame.getRandomSpecCard(), nullptr);  // no free rank: no endless draw
  mainGame.giveNewRandomSpecCard();
  EXPECT_EQ(profile->specCards.size(), 13u);
  EXPECT_TRUE(level->cards.empty());

  fanFrames(300);
  const auto& fan = profile->specCards;
  for (size_t i = 0; i < fan.size(); ++i) {
    EXPECT_EQ(fan[i]->cd->seqN, static_cast<int>(i) + 2);
    EXPECT_EQ(fan[i]->state, CardState::None);
    EXPECT_FLOAT_EQ(fan[i]->ca, 1);
  }
  EXPECT_FLOAT_EQ(fan[0]->scK, 220);
  EXPECT_FLOAT_EQ(fan[0]->dim.x, 797);
  EXPECT_FLOAT_EQ(fan[0]->dim.y, 781);
  EXPECT_FLOAT_EQ(fan[12]->dim.x, 1024);
  EXPECT_FLOAT_EQ(fan[12]->dim.y, 734);
}

// Over the fan: the card under the pointer rises and the sound plays once
// for each new card; a click chooses it, a second click drops the choice.
TEST_F(WildCards, PointerOverTheFan) {
  auto a = held(idOf("4", 1));
  auto b = held(idOf("Q", 1));
  fanFrames(1);
  const float restY = a->dim.y;
  mouse.x = static_cast<int>(a->dim.x) - 28;  // the left part, clear of its neighbour
  mouse.y = 750;
  fanFrames(30);
  EXPECT_EQ(mainGame.specOver, a);
  EXPECT_EQ(a->state, CardState::PullUp);
  EXPECT_LE(a->dim.y, restY - 19);  // up by a fifth of its height
  EXPECT_EQ(b->state, CardState::None);
  EXPECT_EQ(played("spec-card-over"), 1);
  mouse.leftPressed = 1;
  fanFrames(1);
  mouse.leftPressed = 0;
  EXPECT_EQ(mainGame.specClicked, a);
  mouse.x = mouse.y = 0;
  fanFrames(40);
  EXPECT_EQ(a->state, CardState::PullUp);  // the chosen card stays up
  mainGame.clickSpecCardUse(a);
  EXPECT_EQ(mainGame.specClicked, nullptr);
  fanFrames(40);
  EXPECT_EQ(a->state, CardState::None);
  EXPECT_EQ(played("spec-card-over"), 1);
}

// Where two fan cards overlap, the pointer takes the later one in fan order,
// the one drawn over the other, also while the earlier one is raised; a
// raised card rises by a fifth of its back's height and no further.
TEST_F(WildCards, TheLastFanCardUnderThePointerWins) {
  for (const char* rank : {"A", "4", "7", "9", "Q", "K"}) held(idOf(rank, 2));
  fanFrames(60);  // fanned out in rank order
  const TCardList fan = profile->specCards;
  ASSERT_EQ(fan.size(), 6u);
  const int spacing = static_cast<int>(fan[1]->dim.x - fan[0]->dim.x);
  const int half = plat::imageWidth(fan[0]->revers) / 2;
  ASSERT_GT(half, spacing);  // the next card covers a card's right part
  for (size_t i = 0; i < fan.size(); ++i) {
    const auto& c = fan[i];
    SCOPED_TRACE(c->cd->seqN);
    const float restY = c->dim.y;
    const float h = static_cast<float>(plat::imageHeight(c->revers));
    // Its left part, clear of the next card.
    mouse.x = static_cast<int>(c->dim.x) - half + spacing / 2;
    mouse.y = static_cast<int>(restY);
    fanFrames(60);
    EXPECT_EQ(mainGame.specOver, c);
    EXPECT_NEAR(c->dim.y, restY - 0.2f * h, 1);
    // Raised, it gives the part the next card lies over to the next card;
    // the card after that lies clear of the pointer.
    mouse.x = static_cast<int>(c->dim.x) + spacing - half + 3;
    ASSERT_LT(mouse.x, static_cast<int>(c->dim.x) + 2 * spacing - half);
    fanFrames(1);
    EXPECT_EQ(mainGame.specOver, i + 1 < fan.size() ? fan[i + 1] : c);
    mouse.x = mouse.y = 0;
    fanFrames(60);
    EXPECT_EQ(c->state, CardState::None);
  }
}

// A fan card and a table card of one rank make a pair whichever is clicked
// first; the fan card leaves the fan. A table card of another rank becomes
// the pick and drops the fan choice.
namespace {

struct FanCardPairsWithATableCardCase : CaseLabel {
  bool fanFirst;
  bool sameRank;
};

const FanCardPairsWithATableCardCase kFanCardPairsWithATableCardCases[] = {
    {"fan card first", true, true},
    {"table card first", false, true},
    {"a table card of another rank", true, false}};

class FanCardPairsWithATableCard
    : public WildCards,
      public ::testing::WithParamInterface<FanCardPairsWithATableCardCase> {};

}  // namespace

TEST_P(FanCardPairsWithATableCard, Case) {
  const auto& c = GetParam();
  auto wild = held(idOf("7", 1));
  auto other = held(idOf("J", 4));
  auto table = card(idOf(c.sameRank ? "7" : "8", 3), 300, 300);
  wild->state = CardState::PullUp;  // under the pointer when clicked
  if (c.fanFirst) {
    mainGame.clickSpecCardUse(wild);
    EXPECT_EQ(mainGame.specClicked, wild);
    mainGame.clickCard(table);
  } else {
    mainGame.clickCard(table);
    mainGame.clickSpecCardUse(wild);
  }
  EXPECT_EQ(mainGame.specClicked, nullptr);
  if (!c.sameRank) {
    EXPECT_EQ(mainGame.picked, table);
    EXPECT_TRUE(has(profile->specCards, wild));
    return;
  }
  EXPECT_EQ(mainGame.picked, nullptr);
  EXPECT_FALSE(has(profile->specCards, wild));
  EXPECT_TRUE(has(profile->specCards, other));
  EXPECT_FALSE(has(level->cards, table));
  EXPECT_TRUE(has(mainGame.erasedCards, wild));
  EXPECT_TRUE(has(mainGame.erasedCards, table));
  EXPECT_EQ(mainGame.zapis.size(), 1u);
  landBows();
  EXPECT_GT(match->punkty, 0);
  // Taken back, the wild card flies back into the fan, the table card to the table.
  profile->CUndo = 1;
  mainGame.cofnij();
  EXPECT_TRUE(has(profile->specCards, wild));
  EXPECT_EQ(wild->state, CardState::FlyToSpecCards);
  EXPECT_TRUE(has(mainGame.backCards, table));
  EXPECT_FALSE(has(mainGame.backCards, wild));
  fanFrames(100);
  EXPECT_EQ(wild->state, CardState::None);
  EXPECT_EQ(profile->specCards.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(WildCards, FanCardPairsWithATableCard,
                         ::testing::ValuesIn(kFanCardPairsWithATableCardCases), NamedByLabel());

// The substitute card sends the ordinary card to the reserves whichever of
// the two is picked first; two substitutes only drop the pick; a substitute
// clicked alone becomes the pick.
namespace {

struct SubstituteCardCase : CaseLabel {
  const char* first;
  const char* second;
  bool toReserves;
};

const SubstituteCardCase kSubstituteCardCases[] = {{"substitute first", "sub", "card", true},
                                                   {"ordinary card first", "card", "sub", true},
                                                   {"two substitutes", "sub", "sub2", false}};

class SubstituteCard : public WildCards,
                       public ::testing::WithParamInterface<SubstituteCardCase> {};

}  // namespace

TEST_P(SubstituteCard, Case) {
  const auto& c = GetParam();
  auto ordinary = card(idOf("8", 1), 200, 300);
  auto sub = card(101, 400, 300);
  auto sub2 = card(101, 600, 300);
  auto pick = [&](const std::string& n) {
    return n == "sub" ? sub : n == "sub2" ? sub2 : ordinary;
  };
  mainGame.clickCard(pick(c.first));
  EXPECT_EQ(mainGame.picked, pick(c.first));
  mainGame.clickCard(pick(c.second));
  EXPECT_EQ(mainGame.picked, nullptr);
  EXPECT_EQ(has(level->listaRezerwowych, ordinary), c.toReserves);
  EXPECT_EQ(sub->state, c.toReserves ? CardState::Erase4 : CardState::Normal);
  EXPECT_EQ(sub2->state, CardState::Normal);
}

INSTANTIATE_TEST_SUITE_P(WildCards, SubstituteCard, ::testing::ValuesIn(kSubstituteCardCases),
                         NamedByLabel());

// With a wild card picked, an event card does not fire at its first click.
TEST_F(WildCards, EventCardWaitsWhileAWildCardIsPicked) {
  auto wild = held(idOf("5", 1));
  auto event = card(102, 300, 300);
  mainGame.picked = wild;
  mainGame.clickCard(event);
  EXPECT_NE(mainGame.state, TableState::Event);
  EXPECT_EQ(mainGame.picked, event);
  mainGame.clickCard(event);
  EXPECT_EQ(mainGame.state, TableState::Event);
}

// A table wild card discarded because its rank is held flies off at its own
// speed and leaves the level's cards however its flight ends: at its end, or
// when a broken sequence drops the erase pile it also sits on.
namespace {

class DiscardedTableWildCardLeavesTheTable : public WildCards,
                                             public ::testing::WithParamInterface<Labelled<bool>> {
};

}  // namespace

TEST_P(DiscardedTableWildCardLeavesTheTable, Case) {
  const bool sequenceBreaks = GetParam().value;
  held(idOf("9", 4));
  auto wild = card(idOf("9", 1), 300, 300);
  wild->spec = 1;
  ASSERT_EQ(wild->pickUp(), 1);
  ASSERT_EQ(wild->state, CardState::EraseSpec);
  fanFrames(30);
  EXPECT_NEAR(wild->moveP, 0.30f, 0.005f);  // one step of its flight a frame
  EXPECT_TRUE(has(level->cards, wild));
  if (sequenceBreaks) {
    mainGame.eraseErasedCards();
    EXPECT_EQ(wild->state, CardState::Erase2);
    EXPECT_FALSE(has(level->cards, wild));
    fanFrames(300);
    EXPECT_FALSE(has(level->cards, wild));
    EXPECT_EQ(wild->dim.y, 850);  // fallen out of sight with the pile
  } else {
    fanFrames(69);
    EXPECT_TRUE(has(level->cards, wild));
    fanFrames(2);
    EXPECT_FALSE(has(level->cards, wild));
    EXPECT_FALSE(has(mainGame.erasedCards, wild));
  }
  EXPECT_TRUE(level->cards.empty());
}

INSTANTIATE_TEST_SUITE_P(WildCards, DiscardedTableWildCardLeavesTheTable,
                         ::testing::Values(Labelled<bool>{"flight ends", false},
                                           Labelled<bool>{"sequence breaks in flight", true}),
                         NamedByLabel());
