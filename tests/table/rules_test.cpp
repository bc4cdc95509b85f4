// The card table's rules on small tables built by hand: no screen, no
// catalogue, no current profile.

#include "table/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/carddata.h"
#include "cards/cardstates.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "profiles/profile.h"
#include "table/zdarzenie.h"

namespace {

// Builds a definition from a rank's text and a suit. The sequence number seqN is derived from the
// text, so "10" and "010" can differ as text and still share a value. The id defaults to 1, so
// most definitions here share it; a test whose result depends on the id passes its own.
TCardDataPtr def(const std::string& nazwa, int kolor, int id = 1) {
  auto d = std::make_shared<TCardData>();
  d->id = id;
  d->nazwa = nazwa;
  d->kolor = kolor;
  d->seqN = seqNFromNazwa(nazwa);
  return d;
}

// Wraps a definition in a new card that is, by default, face up (side 1), off the help deck and
// not wild (spec 0). Each call makes a separate object, and the tests compare cards by pointer, so
// two cards of the same rank and suit stay distinct. The definition may be null.
TCardPtr card(const TCardDataPtr& d, int side = 1, int helpDeck = 0, int spec = 0) {
  auto c = std::make_shared<TCard>();
  c->cd = d;
  c->side = side;
  c->helpDeck = helpDeck;
  c->spec = spec;
  return c;
}

// A layout with a fixed answer for checkCards, so that a test can create one and fill cards, deck
// and listaRezerwowych directly.
class TLayout : public TCardLayout {
 public:
  int checkCards(int) override { return 0; }
};

}  // namespace

// ---- the pair test ----

TEST(RulesPairTest, RanksPairByTextAndWildCardsOnlyFromTheFan) {
  struct Case {
    const char* what;
    TCardDataPtr a, b;
    // Both flags set spec to 1. What tells the two situations apart is whether the card is also in
    // the table list: a is put there, b is not.
    bool aWildOnTable, bWildInFan;
    bool pairs;
  };
  // "10" and "010" must not pair here, because pairing compares the text of the rank. The deck
  // check further down matches the same two by value, so the two comparisons cannot be swapped for
  // each other.
  const Case cases[] = {
      {"same rank, other suit", def("K", 1), def("K", 2), false, false, true},
      {"same rank and suit", def("7", 3), def("7", 3), false, false, true},
      {"ranks differ", def("K", 1), def("Q", 1), false, false, false},
      {"same value, other text", def("10", 1), def("010", 1), false, false, false},
      {"no definition", nullptr, def("K", 1), false, false, false},
      {"wild card lying on the table", def("K", 1), def("K", 2), true, false, false},
      {"wild card held in the fan", def("K", 1), def("K", 2), false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = card(c.a, 1, 0, c.aWildOnTable ? 1 : 0);
    auto b = card(c.b, 1, 0, c.bWildInFan ? 1 : 0);
    const TCardList table = {a};  // b, when wild, is in the fan, not on the table
    TCardList list = {a, b};
    // takePair changes the list it is given, so the list is built anew for each case. The card
    // passed in becomes card1 and the partner found becomes card2.
    auto pair = tablerules::takePair(list, a, table);
    EXPECT_EQ(pair != nullptr, c.pairs);
    if (pair) {
      EXPECT_EQ(pair->card1, a);
      EXPECT_EQ(pair->card2, b);
      EXPECT_TRUE(list.empty());  // both taken out
    } else {
      EXPECT_EQ(list.size(), 2u);  // untouched
    }
  }
}

TEST(RulesPairTest, EachCardJoinsOnePairAtMostInTheSourceOrder) {
  auto k1 = card(def("K", 1)), q1 = card(def("Q", 1)), k2 = card(def("K", 2));
  auto k3 = card(def("K", 3)), q2 = card(def("Q", 4)), a1 = card(def("A", 1));
  // Traced in order: k1 takes k2, q1 takes q2, and k3 then finds no king left. The pairs come out
  // in the order of their first cards, which is why the kings precede the queens.
  const TCardList source = {k1, q1, k2, k3, q2, a1};
  auto pairs = tablerules::findPairs(source, source);
  ASSERT_EQ(pairs.size(), 2u);  // the third king and the ace stay single
  EXPECT_EQ(pairs[0]->card1, k1);
  EXPECT_EQ(pairs[0]->card2, k2);
  EXPECT_EQ(pairs[1]->card1, q1);
  EXPECT_EQ(pairs[1]->card2, q2);

  k3->spec = 1;  // four kings, one of them a wild card lying on the table
  auto k4 = card(def("K", 4));
  const TCardList withWild = {k1, k2, k3, k4};
  // With k3 on the table as a wild card it is passed over: k1 takes k2 and k4 stays single. With
  // an empty table list the same k3 counts as held in the fan, so k1-k2 and k3-k4 both form.
  EXPECT_EQ(tablerules::findPairs(withWild, withWild).size(), 1u);
  EXPECT_EQ(tablerules::findPairs(withWild, {}).size(), 2u);  // held in the fan it pairs
}

TEST(RulesPairTest, CardsOfOneRankMakeDisjointPairs) {
  struct Case {
    int cards, pairs;
  };
  // The count is half the cards, rounded down: five sevens give two pairs and leave one card over.
  for (const auto& c : std::vector<Case>{{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}) {
    TCardList sevens;
    // Suits cycle through 1 to 4, so the fifth seven repeats the first one's suit. Suit has no say
    // in whether cards pair.
    for (int i = 0; i < c.cards; ++i) sevens.push_back(card(def("7", 1 + i % 4)));
    EXPECT_EQ(tablerules::findPairs(sevens, sevens).size(), static_cast<size_t>(c.pairs))
        << c.cards << " sevens";
  }
}

// The pairs taken the plain way: each card, in the list's order and while it
// is still in the list, takes out itself and the first card of its rank left
// in the list (a wild card lying on the table takes part in none).
std::vector<std::pair<const TCard*, const TCard*>> plainPairs(TCardList list,
                                                              const TCardList& table) {
  // A card can take part if it has a definition and is not a wild card found in the table list.
  // The definition is tested first, and the partner search relies on that when it reads other->cd.
  auto free = [&table](const TCardPtr& c) {
    return c->cd && (c->spec == 0 || std::find(table.begin(), table.end(), c) == table.end());
  };
  std::vector<std::pair<const TCard*, const TCard*>> pairs;
  // The walk goes over a fixed copy while entries are erased from list; erasing from the container
  // being walked would break the loop. The list itself is a by-value parameter, so the caller's
  // source stays whole for the comparison.
  const TCardList order = list;
  for (const auto& card : order) {
    // A card already taken as a partner is skipped here. If a card is listed twice, its second
    // entry can still pair: from a, a, b, c of one rank, the first a takes b and the second a
    // takes c.
    if (std::find(list.begin(), list.end(), card) == list.end() || !free(card)) continue;
    auto partner = std::find_if(list.begin(), list.end(), [&](const TCardPtr& other) {
      // The pointer comparison keeps a card listed twice from pairing with its own second entry.
      return other != card && free(other) && other->cd->nazwa == card->cd->nazwa;
    });
    if (partner == list.end()) continue;
    pairs.emplace_back(card.get(), partner->get());
    list.erase(partner);
    // The card is looked up again because erasing the partner may have invalidated earlier
    // iterators. Only one entry goes, so a repeated card keeps its other entries.
    list.erase(std::find(list.begin(), list.end(), card));
  }
  return pairs;
}

TEST(RulesPairTest, PairsOfRandomTablesComeInThePlainOrder) {
  // The automatic player and the hint pick among the pairs by their place in
  // the list, so the pairs and their order must be the plain way's.
  struct Case {
    const char* what;
    int cards, ranks;
    int wildPercent;  // wild cards, half of them lying on the table
    int noDefinitionPercent;
    int repeats;  // cards listed a second (or third) time
  };
  // Each row isolates one condition before the last mixes them. "one rank" has an odd number of
  // cards, so ten pairs form and one card remains; the rows with repeats exercise the same card
  // appearing at several places in the source.
  const Case cases[] = {
      {"no cards", 0, 13, 0, 0, 0},
      {"a few cards of many ranks", 8, 13, 0, 0, 0},
      {"one rank", 21, 1, 0, 0, 0},
      {"two ranks with wild cards", 30, 2, 30, 0, 0},
      {"cards without a definition", 30, 3, 10, 20, 0},
      {"cards listed twice", 30, 3, 0, 0, 12},
      {"wild cards listed twice", 20, 2, 50, 0, 15},
      {"a big table", 2000, 13, 5, 1, 40},
  };
  const char* names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  for (const auto& c : cases) {
    // The seed is part of the trace, so a failing table can be built again from it. That holds for
    // one standard library: the output of mt19937 is fixed by the standard, but the way
    // std::shuffle uses it is not.
    for (unsigned seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      // Draws a number from 0 to 99, so 0 percent never succeeds. The draw happens even then,
      // which means adding or removing a call changes every table that follows from the same seed.
      auto percent = [&rng](int p) { return static_cast<int>(rng() % 100) < p; };
      TCardList cards, table;
      for (int i = 0; i < c.cards; ++i) {
        // The rank is drawn from the first c.ranks names, so ranks must lie between 1 and 13: zero
        // would divide by zero and more would read past the array.
        auto d = percent(c.noDefinitionPercent)
                     ? nullptr
                     : def(names[rng() % static_cast<unsigned>(c.ranks)], 1 + i % 4);
        auto x = card(d, 1, 0, percent(c.wildPercent) ? 1 : 0);
        cards.push_back(x);
        // Ordinary cards all go on the table. For a wild card the second draw decides, and those
        // left out of the table list count as held in the fan and may pair.
        if (x->spec == 0 || rng() % 2 == 0) table.push_back(x);
      }
      TCardList source = cards;
      // Shuffling gives the source an order of its own, so a result that followed the order of the
      // table list would show up as a difference.
      std::shuffle(source.begin(), source.end(), rng);
      // Inserts the same card pointer again, not a copy of the card. Taking the remainder by
      // size() + 1 allows a position at the very end, and the test for an empty list avoids a
      // remainder by zero.
      for (int r = 0; r < c.repeats && !cards.empty(); ++r)
        source.insert(source.begin() + static_cast<long>(rng() % (source.size() + 1)),
                      cards[rng() % cards.size()]);

      // Each card by its number, for a readable difference.
      auto number = [&cards](const TCard* x) {
        // Looks the card up in cards, where each object stands once, so all the entries of a
        // repeated card get the same number.
        return std::find_if(cards.begin(), cards.end(),
                            [x](const TCardPtr& y) { return y.get() == x; }) -
               cards.begin();
      };
      std::vector<std::pair<long, long>> found, plain;
      for (const auto& p : tablerules::findPairs(source, table))
        found.emplace_back(number(p->card1.get()), number(p->card2.get()));
      for (const auto& [a, b] : plainPairs(source, table)) plain.emplace_back(number(a), number(b));
      // The comparison covers the number of pairs, their order and which card of each is card1.
      // The same pairs in another order fail.
      EXPECT_EQ(found, plain);
    }
  }
}

// ---- scoring ----

TEST(RulesScoreTest, ColoursAndSequences) {
  struct Colour {
    int x, y;
    bool same;
  };
  // Suits 1 and 4 share a colour, and so do 2 and 3. Equal suits answer false; scorePair gives
  // such a pair a PERFECT line in place of COLOR.
  for (const auto& c : std::vector<Colour>{{1, 4, true},
                                           {4, 1, true},
                                           {2, 3, true},
                                           {3, 2, true},
                                           {1, 1, false},
                                           {1, 2, false},
                                           {4, 3, false},
                                           {2, 4, false}}) {
    auto a = def("5", c.x), b = def("5", c.y);
    EXPECT_EQ(tablerules::sameColour(a.get(), b.get()), c.same) << c.x << " " << c.y;
  }
  auto a = def("5", 1);
  EXPECT_FALSE(tablerules::sameColour(a.get(), nullptr));

  struct Seq {
    int rank, last;
    bool continues;
  };
  // A rank continues when it equals the last one or lies one step away, with 14 next to both 13
  // and 2. A last of 0 means no sequence, so even 0 after 0 is refused. The two does not touch the
  // king: 2 after 13 ends the run.
  for (const auto& c : std::vector<Seq>{{5, 0, false},  // no sequence running
                                        {2, 0, false},
                                        {3, 0, false},
                                        {14, 0, false},
                                        {0, 0, false},
                                        {5, 5, true},
                                        {6, 5, true},
                                        {4, 5, true},
                                        {7, 5, false},
                                        {14, 2, true},  // the ace sits next to the two
                                        {2, 14, true},
                                        {14, 13, true},
                                        {13, 14, true},
                                        {3, 14, false},
                                        {14, 3, false},
                                        {13, 2, false},
                                        {2, 13, false}}) {
    EXPECT_EQ(tablerules::continuesSequence(c.rank, c.last), c.continues)
        << c.rank << " after " << c.last;
  }
}

TEST(RulesScoreTest, PairScoreLinesAndTotal) {
  struct Case {
    const char* what;
    int kolor1, kolor2;
    // Added to 1 to make the multiplier: a dPass of 1 doubles the base 50 points to 100.
    float dPass;
    bool continues;
    std::vector<tablerules::TScoreLine> lines;
    int total;
  };
  // A colour match adds half the points and a suit match adds them again in full. With dPass 0.5
  // the points are 75 and the colour 37.5, shown as 37; the sum 112.5 gives 112. SEQ carries the
  // value 1 but is left out of the total.
  const Case cases[] = {
      {"plain", 1, 2, 0, false, {{"POINTS", 50}}, 50},
      {"same colour", 1, 4, 0, false, {{"POINTS", 50}, {"COLOR", 25}}, 75},
      {"same suit", 3, 3, 0, false, {{"POINTS", 50}, {"PERFECT", 50}}, 100},
      {"sequence adds a line, no points", 1, 2, 0, true, {{"POINTS", 50}, {"SEQ", 1}}, 50},
      {"multiplied", 2, 2, 1, true, {{"POINTS", 100}, {"PERFECT", 100}, {"SEQ", 1}}, 200},
      {"half points", 1, 4, 0.5f, false, {{"POINTS", 75}, {"COLOR", 37}}, 112},
      // 59.5 + 29.75 truncated once: the total is more than the lines shown
      {"the total truncates the sum", 2, 3, 0.19f, false, {{"POINTS", 59}, {"COLOR", 29}}, 89},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = def("9", c.kolor1), b = def("9", c.kolor2);
    const auto score = tablerules::scorePair(a.get(), b.get(), c.dPass, c.continues);
    // Stops the test when the counts differ, since the loop below would otherwise read past the
    // shorter list. The lines are compared by position, so their order matters: POINTS, then COLOR
    // or PERFECT, then SEQ.
    ASSERT_EQ(score.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(score.lines[i].kind, c.lines[i].kind);
      EXPECT_EQ(score.lines[i].value, c.lines[i].value) << c.lines[i].kind;
    }
    EXPECT_EQ(score.total, c.total);
  }
}

// A pair's total under the multipliers play leaves behind (0.1f + 0.2f is
// what a four-pair sequence leaves), summed in single precision and
// truncated once.
TEST(RulesScoreTest, PairTotalsInSinglePrecision) {
  const float point3 = 0.1f + 0.2f;
  struct Case {
    int suit1, suit2;
    float dPass;
    int total;
  };
  // For suits 4 and 1 with point3, the points are 65 and the colour 32.5, so 97.5 truncates to 97.
  // Rounding to the nearest whole would give 98.
  const Case cases[] = {
      {1, 2, 0, 50},      {1, 4, 0, 75},      {2, 3, 0, 75},       {3, 3, 0, 100},
      {1, 2, point3, 65}, {4, 1, point3, 97}, {2, 2, point3, 130}, {1, 3, 2.0f, 150},
      {3, 2, 2.0f, 225},  {4, 4, 2.0f, 300},  {1, 2, 0.7f, 85},    {1, 4, 1.1f, 157},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.suit1) + std::to_string(c.suit2) + " " + std::to_string(c.dPass));
    auto a = def("K", c.suit1), b = def("K", c.suit2);
    EXPECT_EQ(tablerules::scorePair(a.get(), b.get(), c.dPass, false).total, c.total);
  }
}

TEST(RulesScoreTest, PassGrowsWithTheSequenceAndStaysInItsBounds) {
  struct Case {
    float dPass;
    int combo, minCombo;
    float maxPass, expected;
  };
  // The pass grows by 0.1 plus another 0.1 for each pair beyond minCombo, up to maxPass. From 0.5
  // with a combo of 5 and a minimum of 2, that is 0.5 + 0.1 + 0.3 = 0.9. A combo equal to the
  // minimum still earns the first 0.1.
  for (const auto& c : std::vector<Case>{{0, 3, 2, 2, 0.1f + 0.1f},
                                         {0, 4, 2, 2, 0.1f + 0.2f},
                                         {0, 5, 2, 2, 0.1f + 0.3f},
                                         {0, 2, 2, 2, 0.1f},
                                         {0.5f, 5, 2, 2, 0.9f},
                                         {1.9f, 5, 2, 2, 2},  // capped
                                         {1.9f, 6, 2, 2, 2},
                                         {1.5f, 9, 2, 2, 2},
                                         {0, 4, 2, 0.25f, 0.25f}}) {
    EXPECT_FLOAT_EQ(tablerules::sequencePass(c.dPass, c.combo, c.minCombo, c.maxPass), c.expected)
        << c.dPass << " combo " << c.combo;
  }
  // raisePass stops at the limit given as its third argument and lowerPass stops at 0, so a large
  // step such as 7 off 2 cannot make the multiplier negative.
  EXPECT_FLOAT_EQ(tablerules::raisePass(1.5f, 0.3f, 2), 1.8f);
  EXPECT_FLOAT_EQ(tablerules::raisePass(1.8f, 0.5f, 2), 2);
  EXPECT_FLOAT_EQ(tablerules::raisePass(0.3f, 5, 2), 2);
  EXPECT_FLOAT_EQ(tablerules::lowerPass(0.5f, 0.2f), 0.3f);
  EXPECT_FLOAT_EQ(tablerules::lowerPass(0.1f, 0.5f), 0);
  EXPECT_FLOAT_EQ(tablerules::lowerPass(2, 7), 0);
}

// After breaks at 3, 5 and 6 pairs the single-precision multiplier lies just
// above 1.1, and a plain pair pays 104 where exact arithmetic would pay 105.
TEST(RulesScoreTest, MultiplierSumsStayInSinglePrecision) {
  float dPass = 0;
  for (int combo : {3, 5, 6}) dPass = tablerules::sequencePass(dPass, combo, 2, 2);
  // Compared exactly, not with a tolerance: the additions run left to right in float as
  // sequencePass makes them, through about 0.2 and 0.6 to 1.1. Regrouping the terms or using
  // double may change the last bits, and with them the truncated score.
  EXPECT_EQ(dPass, 0.1f + 0.1f + 0.1f + 0.3f + 0.1f + 0.4f);
  auto a = def("5", 1), b = def("5", 2);
  EXPECT_EQ(tablerules::scorePair(a.get(), b.get(), dPass, false).total, 104);
}

TEST(RulesScoreTest, PointsMakeAGoalOncePastTheGoalScore) {
  struct Case {
    int punkty, points, goalScore;
    bool goal;
    int punktyAfter;
  };
  // The goal score is subtracted once when the new sum exceeds it: 950 + 100 = 1050 is a goal and
  // leaves 50. A surplus may itself exceed the goal score, as 1500 does, and it turns into a goal
  // only at the next award.
  for (const auto& c : std::vector<Case>{{0, 100, 1000, false, 100},
                                         {900, 100, 1000, false, 1000},  // reaching is not passing
                                         {0, 1000, 1000, false, 1000},
                                         {1000, 1, 1000, true, 1},  // strictly past it
                                         {950, 100, 1000, true, 50},
                                         {0, 2500, 1000, true, 1500},  // one goal per award
                                         {1500, 1, 1000, true, 501},   // the rest pays the next
                                         {200, 300, 1000, false, 500},
                                         {0, 0, 0, false, 0}}) {
    TMecz m;
    m.punkty = c.punkty;
    m.allScore = 7;
    EXPECT_EQ(tablerules::scorePoints(m, c.points, c.goalScore), c.goal)
        << c.punkty << "+" << c.points;
    EXPECT_EQ(m.punkty, c.punktyAfter);
    // The match total grows by the full award, whether or not a goal took points out of punkty.
    // Starting from 7 shows that it is added to, not overwritten.
    EXPECT_EQ(m.allScore, 7 + c.points);
  }
  TMecz m;
  m.punkty = 30;
  m.allScore = 300;
  tablerules::losePoints(m, 50);
  EXPECT_EQ(m.punkty, 0);      // never below 0 toward a goal ...
  EXPECT_EQ(m.allScore, 250);  // ... while the match total keeps the loss
}

// ---- deck, reserves and the out-of-moves check ----

TEST(RulesDeckTest, HelpDeckCardsAreCandidatesOnlyWhileARestoreIsLeft) {
  TLayout layout;
  auto help = def("3", 1), onTable = def("4", 1), dealt = def("5", 1);
  layout.cards = {card(onTable), card(help, 1, 1)};
  layout.deck = {dealt};
  // The candidates are definitions, with those of the help-deck cards ahead of the deck's. The
  // ordinary table card is in neither result.
  EXPECT_EQ(tablerules::dealCandidates(layout, true), (TCardDataList{help, dealt}));
  EXPECT_EQ(tablerules::dealCandidates(layout, false), (TCardDataList{dealt}));
}

TEST(RulesDeckTest, DeckHoldsAMatchForAFaceUpCardInPlay) {
  struct Case {
    const char* what;
    std::vector<TCardPtr> table, reserves;
    TCardDataList candidates;
    // tried tells whether there was a face-up card in play to test at all. It is true even when
    // there are no candidates, so "nothing matched" can be told from "nothing was tested".
    bool found, tried;
  };
  // The first row puts a queen ahead of the king, so the search must go on past a candidate that
  // does not match. A help-deck card is not tried even when it lies face up.
  const Case cases[] = {
      {"face-up table card", {card(def("K", 1))}, {}, {def("Q", 1), def("K", 3)}, true, true},
      {"matched by value, not by text", {card(def("10", 1))}, {}, {def("010", 2)}, true, true},
      {"nothing matches", {card(def("K", 1))}, {}, {def("Q", 1)}, false, true},
      {"empty deck", {card(def("K", 1))}, {}, {}, false, true},
      {"face-down table card", {card(def("K", 1), 0)}, {}, {def("K", 2)}, false, false},
      {"help-deck card", {card(def("K", 1), 1, 1)}, {}, {def("K", 2)}, false, false},
      {"face-up reserve", {}, {card(def("K", 1))}, {def("K", 2)}, true, true},
      {"face-down reserve", {}, {card(def("K", 1), 0)}, {def("K", 2)}, false, false},
      {"no card in play", {}, {}, {def("K", 2)}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLayout layout;
    layout.cards = c.table;
    layout.listaRezerwowych = c.reserves;
    const auto check = tablerules::deckHoldsMatch(layout, c.candidates);
    EXPECT_EQ(check.found, c.found);
    EXPECT_EQ(check.tried, c.tried);
  }
}

TEST(RulesDeckTest, OutOfMovesWithAndWithoutTheRestore) {
  // Two face-up cards that do not pair; the only king lies on the help deck,
  // so only a restore can bring it back to match.
  TLayout layout;
  auto king = card(def("K", 1));
  layout.cards = {king, card(def("2", 2)), card(def("K", 3), 1, 1)};
  layout.deck = {def("7", 1)};
  EXPECT_TRUE(tablerules::findPairs({layout.cards[0], layout.cards[1]}, layout.cards).empty());
  // With a restore left the candidates are the help-deck king and the seven, and the king on the
  // table matches. Without it only the seven remains, which matches neither the king nor the two.
  EXPECT_TRUE(tablerules::deckHoldsMatch(layout, tablerules::dealCandidates(layout, true)).found);
  EXPECT_FALSE(tablerules::deckHoldsMatch(layout, tablerules::dealCandidates(layout, false)).found);
}

// What the table's out-of-moves check asks: whether a face-up card in play
// (a table card off the help deck, or a reserve) has a partner among the
// deck and, while a restore is left, the help-deck cards.
TEST(RulesDeckTest, OutOfMovesTriesTheDeckTheSpotsAndTheReserves) {
  struct Case {
    const char* what;
    int tableSide;       // side of the table's seven
    const char* deck;    // rank of the one deck entry, "" for none
    bool helpDeckSeven;  // a help-deck seven lies covered on a spot
    bool restoreLeft;
    bool reserveSeven;  // a face-up seven in the reserves
    bool found;
  };
  // The last three rows turn the table's seven face down. The deck's seven then finds nothing to
  // match until a face-up reserve seven is added.
  const Case cases[] = {
      {"the deck holds a seven", 1, "7", false, true, false, true},
      {"the deck holds no seven", 1, "9", false, true, false, false},
      {"a help-deck seven with a restore left", 1, "", true, true, false, true},
      {"a help-deck seven without restores", 1, "", true, false, false, false},
      {"face-down cards are not tried", 0, "7", false, true, false, false},
      {"a reserve seven is tried", 0, "7", false, true, true, true},
      {"nothing to try at all", 0, "", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLayout layout;
    layout.cards = {card(def("7", 1), c.tableSide)};
    if (*c.deck) layout.deck = {def(c.deck, 2)};
    // This card lies face down on the help deck, so it is not tried itself. It can only serve as a
    // candidate, through dealCandidates.
    if (c.helpDeckSeven) layout.cards.push_back(card(def("7", 3), 0, 1));
    if (c.reserveSeven) layout.listaRezerwowych = {card(def("7", 4))};
    const auto candidates = tablerules::dealCandidates(layout, c.restoreLeft);
    EXPECT_EQ(tablerules::deckHoldsMatch(layout, candidates).found, c.found);
  }
}

// The developer's log of the check ends with the last card tried: a card
// that is skipped after it leaves no line.
TEST(RulesDeckTest, TheLogEndsWithTheLastCardTried) {
  TLayout layout;
  // The second card is a nine, like the one candidate, but it lies face down. If it were tried,
  // found would be true and the log would go on.
  layout.cards = {card(def("7", 1, 7)), card(def("9", 3, 35), 0)};
  const auto check = tablerules::deckHoldsMatch(layout, {def("9", 2, 22)});
  EXPECT_FALSE(check.found);
  EXPECT_TRUE(check.tried);
  // The whole text is compared, so spacing, capitals and line breaks all count. The number 22 is
  // the candidate's id, not its rank.
  EXPECT_EQ(check.log,
            "BADANIE KARTY 'C': 7 helpDeck: 0 side = 1\n"
            "  ___________KARTY DECKU_______________\n"
            "  POROWNUJE KARTE 'C' z karta 'CD' : 22\n"
            "----NIE PASUJE! OK----\n");
}

// ---- wild cards ----

TEST(RulesWildCardTest, RanksAreTheFirstThirteenAndHeldOnesAreNotFree) {
  TCardDataList catalogue;
  // Fifteen names, of which the last two repeat ranks. The ace is the thirteenth, so wildRanks
  // must stop there.
  const char* names[] = {"2",  "3", "4", "5", "6", "7", "8", "9",
                         "10", "J", "Q", "K", "A", "2", "3"};
  for (const char* n : names) catalogue.push_back(def(n, 1));
  const auto ranks = tablerules::wildRanks(catalogue);
  ASSERT_EQ(ranks.size(), tablerules::kWildRanks);
  EXPECT_EQ(ranks.back()->nazwa, "A");
  // A catalogue with fewer than thirteen entries gives what it has.
  EXPECT_EQ(tablerules::wildRanks({catalogue[0], catalogue[1]}).size(), 2u);

  // Without a profile no rank counts as held, so all thirteen are free.
  EXPECT_EQ(tablerules::freeWildRanks(ranks, nullptr).size(), 13u);
  TProfile profile;
  // The held cards have other suits than the catalogue's entries, yet their ranks are taken out:
  // the comparison goes by rank. Two held ranks leave 13 - 2 = 11.
  profile.specCards = {card(def("A", 2), 1, 0, 1), card(def("5", 3), 1, 0, 1)};
  const auto free = tablerules::freeWildRanks(ranks, &profile);
  EXPECT_EQ(free.size(), 11u);
  for (const auto& d : free) EXPECT_TRUE(d->nazwa != "A" && d->nazwa != "5") << d->nazwa;
  // An entry without a definition is dropped, so callers can read every entry returned.
  EXPECT_TRUE(tablerules::freeWildRanks({nullptr}, nullptr).empty());
}

// ---- bonuses ----

TEST(RulesBonusTest, EachCodeEarnsItsOwnCounter) {
  struct Case {
    int code;
    int reshuffle, retry, undo, restore;
  };
  for (const auto& c : std::vector<Case>{{bonus::reshuffle, 1, 0, 0, 0},
                                         {bonus::retry, 0, 1, 0, 0},
                                         {bonus::undo, 0, 0, 1, 0},
                                         {bonus::restore, 0, 0, 0, 1},
                                         {bonus::none, 0, 0, 0, 0},
                                         {5, 0, 0, 0, 0}}) {
    TProfile p;
    // Set to 0 here so that the expected counts do not depend on what a new profile starts with.
    p.CReshuffle = p.CRetry = p.CUndo = p.CRestore = 0;
    tablerules::earnBonus(p, c.code);
    // All four counters are compared together, so a code that also moved a counter not its own
    // would fail. bonus::none and the unassigned 5 move nothing.
    EXPECT_EQ((std::vector<int>{p.CReshuffle, p.CRetry, p.CUndo, p.CRestore}),
              (std::vector<int>{c.reshuffle, c.retry, c.undo, c.restore}))
        << "code " << c.code;
  }
}

// ---- undo records ----

TEST(RulesUndoTest, ARecordPutsBackWhatItKept) {
  auto seqCard = def("8", 2);
  TMecz match;
  match.wynik1 = 1;
  match.wynik2 = 2;
  match.punkty = 300;
  match.allScore = 1300;
  TLevel level;
  level.wynik1 = 1;
  level.wynik2 = 0;
  level.score = 450;
  TZdarzenie record;
  // The braces fill the table values in the order lastSeqN, seqCombo, sequenceCard, pass, dPass.
  // The record also takes the scores of the match and the level, so keepValues must run before the
  // move changes them.
  tablerules::keepValues(record, {8, 3, seqCard, 0.25f, 0.5f}, &match, &level);

  match.wynik1 = 2;
  match.punkty = 50;
  match.allScore = 1550;
  level.wynik1 = 2;
  level.score = 700;
  // The match and level are written back in place, while the table's own values come back as the
  // result for the caller to apply.
  const auto play = tablerules::restoreValues(record, &match, &level);
  EXPECT_EQ(play.lastSeqN, 8);
  EXPECT_EQ(play.seqCombo, 3);
  EXPECT_EQ(play.sequenceCard, seqCard);
  EXPECT_FLOAT_EQ(play.pass, 0.25f);
  EXPECT_FLOAT_EQ(play.dPass, 0.5f);
  EXPECT_EQ((std::vector<int>{match.wynik1, match.wynik2, match.punkty, match.allScore}),
            (std::vector<int>{1, 2, 300, 1300}));
  EXPECT_EQ((std::vector<int>{level.wynik1, level.wynik2, level.score}),
            (std::vector<int>{1, 0, 450}));

  // Without a match or a level only the table values travel.
  TZdarzenie bare;
  // Null is accepted for the match and the level both when keeping and when restoring.
  tablerules::keepValues(bare, {2, 1, nullptr, 0, 0}, nullptr, nullptr);
  EXPECT_EQ(tablerules::restoreValues(bare, nullptr, nullptr).lastSeqN, 2);
}

TEST(RulesUndoTest, WhichMovesAreRecordedAndTakenBack) {
  struct Recordable {
    int id;
    bool recorded;
  };
  // The decision follows the id in the definition of the record's first card: event and
  // enemyAttack are left out, while a substitute is recorded like an ordinary card. A record with
  // no card set, checked after the loop, also counts as recordable.
  for (const auto& c : std::vector<Recordable>{{cardid::event, false},
                                               {cardid::enemyAttack, false},
                                               {cardid::substitute, true},
                                               {7, true}}) {
    TZdarzenie r;
    r.c1 = card(def("K", 1, c.id));
    EXPECT_EQ(tablerules::recordable(r), c.recorded) << c.id;
  }
  EXPECT_TRUE(tablerules::recordable(TZdarzenie{}));

  auto dealt = card(def("K", 1)), other = card(def("Q", 1));
  auto deal = Z_AddDeck(dealt);
  auto pair = Z_MatchCards(dealt, other, createSimpleDim(0, 0), createSimpleDim(1, 1));
  EXPECT_EQ(deal->typ, recordtype::addDeck);
  EXPECT_EQ(pair->typ, recordtype::matchNormal);
  struct Replay {
    const char* what;
    TCardList table, back;
    bool deal;
  };
  // A deal can be replayed only while its card is on the table or among the cards flying back. In
  // the last row it is in neither list, so the deal is refused, while the pair record holding that
  // same card still passes.
  const Replay cases[] = {
      {"dealt card on the table", {other, dealt}, {}, true},
      {"flying back by undo", {other}, {dealt}, true},
      {"back in the deck another way", {other}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tablerules::replayable(*deal, c.table, c.back), c.deal);
    EXPECT_TRUE(tablerules::replayable(*pair, c.table, c.back));  // a pair always
  }
}
