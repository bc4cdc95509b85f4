/*
 * Loads the game's own teams, match templates and level layouts and checks that they are complete
 * and within bounds. Trouble in loading shows as the text "Napotkano problem" on standard output,
 * so that output is captured and searched. The edge cases of the team table use a small file
 * written to a temporary folder. For the layouts, a search over the loaded cards shows that each
 * table can be cleared, after which the level is turned up and drawn once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <unordered_set>

#include "../platform/temp_dir.h"
#include "datafile/numeric.h"
#include "datafile/txtfile.h"
#include "level_fixture.h"
#include "levels/levelmanager.h"
#include "levels/team.h"
#include "platform/graphics.h"

using ShippedData = LevelTest;

TEST_F(ShippedData, ThirtyTwoTeams) {
  testing::internal::CaptureStdout();
  loadTeams();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("TEAMS : 32"), std::string::npos) << out;
  EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << out;
  ASSERT_EQ(teamsList.size(), 32u);
  std::set<std::string> names;
  // Ids must run from 1 to 32 without a gap; together with the size of the names set this rules
  // out missing and doubled teams.
  for (int id = 1; id <= 32; ++id) {
    auto team = getTeamById(id);
    ASSERT_TRUE(team) << id;
    EXPECT_EQ(team->name.find("BEYOND"), std::string::npos);
    EXPECT_FALSE(team->nameShort.empty());
    names.insert(team->name);
    EXPECT_GE(team->goalScore, TTeam::minGoalScore);
    EXPECT_LE(team->goalScore, TTeam::maxGoalScore);
    EXPECT_GE(team->procent, 0);
    EXPECT_LE(team->procent, 100);
    EXPECT_TRUE(team->img) << team->name;
    EXPECT_TRUE(team->flag) << team->name;
    EXPECT_EQ(team->flag->handleX(), plat::imageWidth(team->flag) / 2.0f);
  }
  EXPECT_EQ(names.size(), 32u);
  auto grupy = loadTxtFile("txt/grupy.txt");
  EXPECT_EQ(grupy->lines(), 8);
}

// The table declares three teams but describes two, gives both the id 5 and uses fractions. name
// is a 1-based line of the text file, with the short form on the line after it, so 3.5 is cut to 3
// and yields Two and TWO. Cutting goes towards zero: goal 2.9 becomes 2, and procent -0.5 becomes
// 0, not -1. Looking up the repeated id finds the first entry.
TEST_F(ShippedData, TeamTableEdges) {
  TempDir dir;
  dir.write("names.txt", "One\nONE\nTwo\nTWO\n");
  dir.write("teams.dat", "teams {\n txt = \"" + (dir / "names.txt") +
                             "\"\n i = 3\n team1 {\n  id = 5\n  name = 1\n  goal = 2.9\n }\n"
                             " team2 {\n  id = 5\n  name = 3.5\n  procent = -0.5\n }\n}\n");
  loadTeams(dir / "teams.dat");
  ASSERT_EQ(teamsList.size(), 3u);  // the missing third reads as an empty team in its place
  EXPECT_EQ(teamsList[2]->id, 0);
  EXPECT_EQ(teamsList[2]->flag, nullptr);
  EXPECT_EQ(getTeamById(5), teamsList[0]);
  EXPECT_EQ(teamsList[0]->goalScore, 2);
  EXPECT_EQ(teamsList[1]->name, "Two");
  EXPECT_EQ(teamsList[1]->nameShort, "TWO");
  EXPECT_EQ(teamsList[1]->procent, 0);
  teamsList[0]->zwyciestwa = 3;
  teamsList[0]->punkty = 9;
  // The running tallies are cleared, but a value read from the table, such as goalScore, has to
  // survive.
  teamsList[0]->reset();
  EXPECT_EQ(teamsList[0]->zwyciestwa, 0);
  EXPECT_EQ(teamsList[0]->punkty, 0);
  EXPECT_EQ(teamsList[0]->goalScore, 2);
}

// Templates sit in id order, id n at index n - 1, and their level ids start at 1. The first three
// have six levels, the other four nine, and an id past the last gives null.
TEST_F(ShippedData, SevenMatchTemplates) {
  TLevelManager manager;
  testing::internal::CaptureStdout();
  manager.setup();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << out;
  ASSERT_EQ(manager.mecze.size(), 7u);
  for (int id = 1; id <= 7; ++id) {
    EXPECT_EQ(manager.mecze[static_cast<size_t>(id - 1)]->id, id);
    auto m = manager.getMecz(id);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->levels.size(), id <= 3 ? 6u : 9u);
    for (size_t k = 0; k < m->levels.size(); ++k) {
      EXPECT_EQ(m->levels[k]->id, static_cast<int>(k) + 1);
      EXPECT_EQ(plat::fileType(m->levels[k]->url), plat::FileType::File) << m->levels[k]->url;
    }
  }
  EXPECT_EQ(manager.getMecz(8), nullptr);
}

namespace {

// Whether the table of a level can be cleared by matching pairs of uncovered
// cards of one rank, dealing from the deck onto the two help-deck spots where
// needed. The covering is the game's own pixel test, worked out once.
bool clearable(const TLevel& level) {
  // A depth-first search with undo. Each move removes cards or deals one, so no line of play can
  // return to an earlier position and the recursion ends. Dealt cards are not gathered back, so
  // true means the table clears in one pass through the deck.
  const auto& cards = level.cards;
  const int n = static_cast<int>(cards.size());
  // Later cards lie higher, so covers[i][j] is filled only for j > i. The pixel comparison runs
  // just for pairs whose calcRange2 is below 150.
  std::vector<std::vector<bool>> covers(n, std::vector<bool>(n, false));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      covers[i][j] =
          calcRange2(cards[i]->dim, cards[j]->dim) < 150 && collideCards(*cards[i], *cards[j]);
  std::vector<TCardDataPtr> deck = level.deck;

  struct State {
    std::vector<bool> gone;
    int dealt = 0;
    std::vector<int> spots[2];  // deck indices on each spot, the top last
  };
  std::unordered_set<std::string> seen;
  std::function<bool(State&)> solve = [&](State& s) -> bool {
    // The removed cards, the number dealt and both spots decide everything that can follow, so a
    // position met again has already failed and isn't searched twice.
    std::string key(s.gone.begin(), s.gone.end());
    key += "|" + std::to_string(s.dealt);
    for (const auto& spot : s.spots) {
      key += "|";
      for (int d : spot) key += std::to_string(d) + ",";
    }
    if (!seen.insert(key).second) return false;
    std::vector<int> free;
    for (int i = 0; i < n; ++i) {
      if (s.gone[i]) continue;
      bool covered = false;
      for (int j = i + 1; j < n && !covered; ++j) covered = !s.gone[j] && covers[i][j];
      if (!covered) free.push_back(i);
    }
    // Only the table has to be empty; cards left in the deck or on the spots don't matter.
    if (std::all_of(s.gone.begin(), s.gone.end(), [](bool g) { return g; })) return true;
    for (size_t a = 0; a < free.size(); ++a)
      for (size_t b = a + 1; b < free.size(); ++b)
        if (cards[free[a]]->cd->nazwa == cards[free[b]]->cd->nazwa) {
          // Each try changes the shared state and puts it back when the search below it fails, so
          // the next pair starts from the same position.
          s.gone[free[a]] = s.gone[free[b]] = true;
          if (solve(s)) return true;
          s.gone[free[a]] = s.gone[free[b]] = false;
        }
    for (auto& spot : s.spots) {
      if (spot.empty()) continue;
      // A copy is needed because pop_back removes the entry and a failed try has to push the same
      // index back.
      int top = spot.back();
      for (int f : free)
        if (cards[f]->cd->nazwa == deck[static_cast<size_t>(top)]->nazwa) {
          spot.pop_back();
          s.gone[f] = true;
          if (solve(s)) return true;
          s.gone[f] = false;
          spot.push_back(top);
        }
    }
    if (s.dealt < static_cast<int>(deck.size())) {
      // Dealing starts from the end of the deck: with 20 entries and 3 dealt, the next index is
      // 16. The card goes to the spot holding fewer, the first on a tie, as in getFreeSpot.
      int next = static_cast<int>(deck.size()) - 1 - s.dealt;
      auto& spot = s.spots[0].size() <= s.spots[1].size() ? s.spots[0] : s.spots[1];
      spot.push_back(next);
      ++s.dealt;
      if (solve(s)) return true;
      --s.dealt;
      spot.pop_back();
    }
    return false;
  };
  State start;
  start.gone.assign(static_cast<size_t>(n), false);
  return solve(start);
}

}  // namespace

TEST_F(ShippedData, EveryLevelLoadsDrawsAndCanBeCleared) {
  auto files = plat::readDir("data/levels");
  int layouts = 0;
  plat::graphics(1024, 768);
  for (const auto& name : files) {
    if (plat::extractExt(name) != "lvl") continue;
    ++layouts;
    testing::internal::CaptureStdout();
    // prepareAtStart is not called, so the search judges the faces as loaded, before any exchange;
    // it takes no account of wild cards or bonuses.
    auto level = loadLevel("data/levels/" + name);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << name << ": " << out;
    EXPECT_FALSE(level->cards.empty()) << name;
    EXPECT_FALSE(level->deck.empty()) << name;
    EXPECT_GE(level->spot.size(), 2u) << name;
    EXPECT_GT(level->wildCardsMax, 0) << name;
    EXPECT_GT(level->bonusShuffleMax + level->bonusUndoMax + level->bonusRetryMax +
                  level->bonusRestoreMax,
              0)
        << name;
    for (const auto& c : level->cards) {
      EXPECT_GE(c->dim.x, 36) << name;
      EXPECT_LE(c->dim.x, 1024 - 36) << name;
      EXPECT_GE(c->dim.y, 50) << name;
      EXPECT_LE(c->dim.y, 640) << name;
    }
    EXPECT_TRUE(clearable(*level)) << name;
    // This has to come before the count, as it turns the uncovered cards face up.
    level->checkCards(1);
    EXPECT_GT(std::count_if(level->cards.begin(), level->cards.end(),
                            [](const TCardPtr& c) { return c->side == 1; }),
              1)
        << name;
    // The draw calls carry no expectations of their own; they only have to get through real data
    // without crashing.
    level->drawBack();
    level->drawCards();
    level->drawDeck();
  }
  plat::endGraphics();
  // Without a lower bound the test would pass on a folder holding no layouts at all.
  EXPECT_GE(layouts, 15);
}
