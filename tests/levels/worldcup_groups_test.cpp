// Groups and matches: fixture order, the player's templates, the table order.
#include "tournament_fixture.h"

namespace {

using GroupTest = TournamentTest;

TEST_F(GroupTest, FixtureOrderAndThePlayersTemplates) {
  TGrupa g;
  for (int i = 0; i < 4; ++i) g.team[i] = teamsList[i];  // the player is team 1, at place 0
  // prepareMetches removes the templates it uses from the list it is given. It gets a copy here,
  // so levelManager.getMecz can still find templates 1 to 3 further down.
  auto templates = skopiujListe(levelManager.mecze);
  g.prepareMetches(templates);

  // Each pair of places meets once. Place 0 plays in fixtures 0, 2 and 5, as side A each time, so
  // these take template ids 1, 2 and 3 in that order; id 0 marks a fixture between two computer
  // teams.
  const int pairs[6][2] = {{0, 1}, {2, 3}, {0, 2}, {3, 1}, {1, 2}, {0, 3}};
  const int expectedId[6] = {1, 0, 2, 0, 0, 3};
  ASSERT_EQ(g.mecze.size(), 6u);
  for (int m = 0; m < 6; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(g.mecze[m]->sideA, g.team[pairs[m][0]]);
    EXPECT_EQ(g.mecze[m]->sideB, g.team[pairs[m][1]]);
    EXPECT_EQ(g.mecze[m]->id, expectedId[m]);
    EXPECT_EQ(g.mecze[m]->fake, expectedId[m] ? 0 : 1);
    if (expectedId[m]) {
      // A list of its own, holding the template's very level objects.
      auto templ = levelManager.getMecz(expectedId[m]);
      // The first check compares the addresses of the two lists, the second the pointers stored in
      // them: sharing one list would fail the first, cloning the levels would fail the second.
      EXPECT_NE(&g.mecze[m]->levels, &templ->levels);
      EXPECT_EQ(g.mecze[m]->levels, templ->levels);
    } else {
      EXPECT_TRUE(g.mecze[m]->levels.empty());
    }
  }
  ASSERT_EQ(templates.size(), 4u);  // the first three templates were taken
  EXPECT_EQ(templates.front()->id, 4);

  TGrupa other;  // a group without the player takes nothing
  for (int i = 0; i < 4; ++i) other.team[i] = teamsList[4 + i];
  other.prepareMetches(templates);
  EXPECT_EQ(templates.size(), 4u);
  for (auto& m : other.mecze) EXPECT_EQ(m->fake, 1);
}

TEST_F(GroupTest, SortIsStableByWholePoints) {
  struct Case {
    const char* name;
    float points[4];  // of the teams at places 0..3 before the sort
    int order[4];     // places before the sort, in the order after it
  };
  // In the second case place 3 leads with 4 points, places 0 and 1 tie on 3 and keep their order,
  // and place 2 comes last, which gives 3, 0, 1, 2. In the last case 2.0 leads 1.5 by only half a
  // point, so place 0 stays ahead; cutting each value to a whole number first would compare 1 with
  // 2 and swap them.
  const Case cases[] = {
      {"all equal", {1, 1, 1, 1}, {0, 1, 2, 3}},
      {"winner last, tie kept", {3, 3, 1, 4}, {3, 0, 1, 2}},
      {"reverse", {0, 1, 3, 9}, {3, 2, 1, 0}},
      {"under a point apart is a tie", {1.5f, 2.0f, 0, 0}, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGrupa g;
    for (int i = 0; i < 4; ++i) {
      g.team[i] = std::make_shared<TTeam>();
      g.team[i]->punkty = c.points[i];
    }
    // The sort reorders the group in place, so the expected order has to be looked up in a copy
    // taken before it.
    auto before = g.team;
    g.posortuj();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.team[i], before[c.order[i]]) << i;
    auto once = g.team;
    g.posortuj();
    EXPECT_EQ(g.team, once);
  }
}

TEST_F(GroupTest, PlayersAndOpponentsGoalsFollowIdentity) {
  TMecz m;
  m.wynik1 = 3;
  m.wynik2 = 1;
  struct Case {
    std::shared_ptr<TTeam> a, b;
    int gracz, wrog;
  };
  auto player = quest->team;
  // Matching by id would take this copy for the player and return 3 in the last case. Matching by
  // pointer falls through to side B and returns 1.
  auto sameNumber = std::make_shared<TTeam>(*player);  // same id, another object
  const Case cases[] = {
      {player, teamsList[1], 3, 1},
      {teamsList[1], player, 1, 3},
      {teamsList[1], teamsList[2], 1, 3},  // the player does not play: side B counts as its own
      {sameNumber, teamsList[2], 1, 3},
  };
  for (const auto& c : cases) {
    m.sideA = c.a;
    m.sideB = c.b;
    EXPECT_EQ(m.wynikGracza(), c.gracz);
    EXPECT_EQ(m.wynikWroga(), c.wrog);
  }
}

TEST_F(GroupTest, LevelsAreFoundByNumberFirstMatchFirst) {
  TMecz m;
  // Number 3 sits at entries 0 and 2. The checks compare pointers, so returning the later entry
  // would fail although its number is right.
  for (int n : {3, 1, 3}) {
    auto d = std::make_shared<TLevelData>();
    d->id = n;
    m.levels.push_back(d);
  }
  EXPECT_EQ(m.getLevel(3), m.levels[0]);
  EXPECT_EQ(m.getLevel(1), m.levels[1]);
  EXPECT_EQ(m.getLevel(2), nullptr);
}

TEST_F(GroupTest, NewTournamentDraw) {
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    plat::seedRnd(seed);
    auto cup = startCup();
    ASSERT_TRUE(cup);
    ASSERT_TRUE(cup->grupaGracza);
    EXPECT_EQ(cup->grupaGracza->team[0], quest->team);
    std::set<TTeam*> seen;
    for (int g = 0; g < 8; ++g) {
      EXPECT_EQ(cup->grupa[g]->nazwa, "Grupa " + std::string(1, static_cast<char>('A' + g)));
      for (auto& t : cup->grupa[g]->team) {
        ASSERT_TRUE(t);
        // insert reports false for a team already seen, so a team drawn into two groups fails
        // here.
        EXPECT_TRUE(seen.insert(t.get()).second);
      }
      int own = 0;
      for (auto& m : cup->grupa[g]->mecze) own += m->fake == 0;
      EXPECT_EQ(own, cup->grupa[g] == cup->grupaGracza ? 3 : 0);
    }
    EXPECT_TRUE(cup->teams.empty());
    ASSERT_EQ(cup->mecze.size(), 4u);
    EXPECT_EQ(cup->mecze.front()->id, 4);
    const int counts[4] = {8, 4, 2, 1};
    ASSERT_EQ(cup->poziomy.size(), 4u);
    for (int L = 0; L < 4; ++L) {
      EXPECT_EQ(cup->poziomy[L]->id, L + 1);
      ASSERT_EQ(cup->poziomy[L]->mecze.size(), static_cast<size_t>(counts[L]));
      for (auto& m : cup->poziomy[L]->mecze) {
        // L counts from 0 while level ids count from 1: level 1 uses match id 4 and level 4 uses
        // id 7, the same id for every match of a level.
        EXPECT_EQ(m->id, L + 4);
        EXPECT_FALSE(m->sideA);
        EXPECT_EQ(m->fake, 1);
      }
    }
    EXPECT_EQ(cup->faza, 0);
    EXPECT_EQ(quest->mecz, cup->grupaGracza->mecze[0]);
  }
}

TEST_F(GroupTest, PlayerGroupNumberIsUniform) {
  int hits[8] = {};
  for (int seed = 1; seed <= 400; ++seed) {
    plat::seedRnd(seed);
    auto cup = startCup();
    hits[cup->getProfileGroupI()]++;
  }
  // An even spread would be 400 / 8 = 50 hits per group; the bound of 20 leaves wide room for
  // chance but still catches a group that is rarely or never drawn.
  for (int g = 0; g < 8; ++g) EXPECT_GT(hits[g], 20) << g;
}

TEST_F(GroupTest, DrawRefusesTooFewTeams) {
  // Eight groups of four need 32 teams, so 31 is the largest count that must be refused.
  makeTeams(31);  // the player and 30 others
  quest->team = teamsList[0];
  EXPECT_EQ(createNewWorldCup(), nullptr);
}

TEST_F(GroupTest, PoolAndCupListHelpers) {
  TeamList mixed = {nullptr, teamsList[4], nullptr, teamsList[7]};
  auto cupList = skopiujListeCup({teamsList[31], std::make_shared<TTeam>(TTeam{})});
  EXPECT_EQ(cupList.size(), 2u);  // ids 32 and 0 stay
  auto big = std::make_shared<TTeam>();
  big->id = 33;
  EXPECT_TRUE(skopiujListeCup({big}).empty());
  // Only teams are counted and returned; a draw past the teams gives none.
  std::set<TTeam*> drawn;
  for (int seed = 1; seed <= 50; ++seed) {
    plat::seedRnd(seed);
    // A successful draw takes the team out of the list, leaving 3 of the 4 entries with the nulls
    // still in place, so each seed starts from a fresh copy.
    auto list = mixed;
    auto t = getRandomTeam(list);
    if (!t) continue;
    drawn.insert(t.get());
    EXPECT_EQ(list.size(), 3u);
  }
  // Both teams must turn up over the 50 seeds, which would fail if the nulls in front of them kept
  // one out of reach.
  EXPECT_EQ(drawn, (std::set<TTeam*>{teamsList[4].get(), teamsList[7].get()}));
  TeamList empty;
  EXPECT_EQ(getRandomTeam(empty), nullptr);
}

}  // namespace
