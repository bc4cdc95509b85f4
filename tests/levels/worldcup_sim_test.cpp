// Computer matches: goal duels, the group table, which fixtures are decided when.
#include "tournament_fixture.h"

namespace {

using SimTest = TournamentTest;

std::shared_ptr<TMecz> fixture(const TTeamPtr& a, const TTeamPtr& b) {
  auto m = std::make_shared<TMecz>();
  m->sideA = a;
  m->sideB = b;
  m->fake = 1;
  return m;
}

TEST_F(SimTest, GoalDuelBounds) {
  struct Case {
    const char* name;
    int minGoal, maxGoal;
    int procentA, procentB;
    int goalA, goalB;
    bool bNeverScores;
  };
  const Case cases[] = {
      {"ordinary", 200, 900, 50, 60, 400, 420, false},
      // A at strength 100 draws from its floor, the maximum: B can never pass it.
      {"full strength wins every duel", 900, 900, 100, 99, 500, 500, true},
      // A floor above the maximum reverses the range instead of breaking it.
      {"floor above the maximum", 1000, 900, 100, 0, 500, 100, true},
      // Every draw fixed at the same sum: the redraws are capped and the duel ends goalless.
      {"sums that never differ", 900, 900, 100, 100, 500, 500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTeam::minGoalScore = c.minGoal;
    TTeam::maxGoalScore = c.maxGoal;
    auto a = teamsList[1], b = teamsList[2];
    a->procent = c.procentA;
    b->procent = c.procentB;
    a->goalScore = c.goalA;
    b->goalScore = c.goalB;
    bool sawGoalless = false;
    for (int i = 0; i < 300; ++i) {
      auto m = fixture(a, b);
      roztrzygnijMecz(*m);
      EXPECT_EQ(m->roztrzygniety, 1);
      EXPECT_LE(m->wynik1 + m->wynik2, 4);
      EXPECT_GE(m->wynik1, 0);
      if (c.bNeverScores) {
        EXPECT_EQ(m->wynik2, 0);
      }
      sawGoalless |= m->wynik1 + m->wynik2 == 0;
    }
    EXPECT_TRUE(sawGoalless);  // no duels at all happens one time in five
  }
  {
    SCOPED_TRACE("every duel capped");
    auto m = fixture(teamsList[1], teamsList[2]);
    for (int i = 0; i < 20; ++i) roztrzygnijMecz(*m);
    EXPECT_EQ(m->wynik1 + m->wynik2, 0);
  }
}

TEST_F(SimTest, ResultIntoTheGroupTable) {
  struct Case {
    int w1, w2;
    float pointsA, pointsB;
    int winsA, drawsA, lossesA;
  };
  const Case cases[] = {{2, 1, 3, 0, 1, 0, 0}, {0, 3, 0, 3, 0, 0, 1}, {0, 0, 1, 1, 0, 1, 0}};
  for (const auto& c : cases) {
    auto a = std::make_shared<TTeam>(), b = std::make_shared<TTeam>();
    auto m = fixture(a, b);
    m->wynik1 = c.w1;
    m->wynik2 = c.w2;
    TWorldCup cup;
    cup.updateMeczData(*m);
    EXPECT_EQ(a->punkty, c.pointsA);
    EXPECT_EQ(b->punkty, c.pointsB);
    EXPECT_EQ(a->zwyciestwa, c.winsA);
    EXPECT_EQ(a->remisy, c.drawsA);
    EXPECT_EQ(a->porazki, c.lossesA);
    EXPECT_EQ(b->zwyciestwa, c.lossesA);
    EXPECT_EQ(a->bramki1, c.w1);
    EXPECT_EQ(a->bramki2, c.w2);
    EXPECT_EQ(b->bramki1, c.w2);
    EXPECT_EQ(a->mecze + b->mecze, 2);
    EXPECT_EQ(a->points, 0);  // the unused int field stays untouched
  }
}

TEST_F(SimTest, FixturesDecidedBeforeThePlayersNextMatch) {
  auto cup = startCup();
  auto& own = *cup->grupaGracza;
  // Before the first match nothing is decided.
  quest->mecz = own.mecze[0];
  EXPECT_EQ(cup->updatemeczeFikcyjne(*quest), 1);
  cup->updatemeczeFikcyjneInnychGrup(1);
  for (auto& g : cup->grupa)
    for (auto& m : g->mecze) EXPECT_EQ(m->roztrzygniety, 0);

  // Before the second match (fixture 3): fixture 2 of the player's group, 1 and 2 of the others.
  quest->mecz = own.mecze[2];
  EXPECT_EQ(cup->updatemeczeFikcyjne(*quest), 3);
  cup->updatemeczeFikcyjneInnychGrup(3);
  for (auto& g : cup->grupa)
    for (int m = 0; m < 6; ++m) {
      bool player = g == cup->grupaGracza;
      bool expected = player ? m == 1 : m < 2;
      EXPECT_EQ(g->mecze[m]->roztrzygniety, expected ? 1 : 0);
    }
  // A decided fixture is never counted twice.
  auto& t = *own.mecze[1]->sideA;
  int played = t.mecze;
  cup->updatemeczeFikcyjne(*quest);
  cup->updatemeczeFikcyjneInnychGrup(3);
  EXPECT_EQ(t.mecze, played);
  // The player's fixtures are never simulated.
  for (int m : {0, 2, 5}) EXPECT_EQ(own.mecze[m]->roztrzygniety, 0);
}

TEST_F(SimTest, KnockoutLevelSimulation) {
  auto cup = startCup();
  cup->faza = 1;
  cup->poziom = 1;
  auto level = cup->getPoziom(1);
  for (size_t i = 0; i < level->mecze.size(); ++i) {
    level->mecze[i]->sideA = teamsList[2 * i];
    level->mecze[i]->sideB = teamsList[2 * i + 1];
  }
  level->mecze[0]->fake = 0;  // the player's match keeps its own score
  level->mecze[0]->wynik1 = 7;
  cup->wylosujMecze();
  EXPECT_EQ(level->mecze[0]->wynik1, 7);
  EXPECT_EQ(level->mecze[0]->wynik2, 0);
  for (size_t i = 1; i < level->mecze.size(); ++i) {
    auto& m = *level->mecze[i];
    EXPECT_GE(m.wynik1, 1);
    EXPECT_LE(m.wynik1, 4);
    EXPECT_GE(m.wynik2, 1);
    EXPECT_LE(m.wynik2, 4);
    float expectA = m.wynik1 > m.wynik2 ? 3.f : m.wynik1 == m.wynik2 ? 1.f : 0.f;
    EXPECT_EQ(m.sideA->punkty, expectA);
    EXPECT_EQ(m.roztrzygniety, 0);
    EXPECT_EQ(m.sideA->mecze, 0);
  }
}

}  // namespace
