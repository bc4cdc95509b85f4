// The knockout bracket: who leaves a group, how the levels fill, who wins a match.
#include "tournament_fixture.h"

namespace {

using BracketTest = TournamentTest;

TEST_F(BracketTest, TwoTeamsLeaveAGroupByPointsThenOrder) {
  struct Case {
    const char* name;
    float points[4];
    int first, second;  // places in the group's order
  };
  const Case cases[] = {
      {"all equal", {0, 0, 0, 0}, 0, 1},
      {"tie behind a clear winner", {1, 4, 1, 1}, 1, 0},
      {"later team ahead", {3, 3, 6, 7}, 3, 2},
      {"tie for first", {5, 7, 2, 7}, 1, 3},
  };
  TWorldCup cup;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGrupa g;
    for (int i = 0; i < 4; ++i) {
      g.team[i] = std::make_shared<TTeam>();
      g.team[i]->punkty = c.points[i];
    }
    auto out = cup.getDruzynyWyszlyZGrupy2(g);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], g.team[c.first]);
    EXPECT_EQ(out[1], g.team[c.second]);
  }
}

TEST_F(BracketTest, LevelOneAndTheHalves) {
  auto cup = startCup();
  // Give every group a clear order: place i gets 9 - 3i points; the player ends second.
  for (auto& g : cup->grupa)
    for (int i = 0; i < 4; ++i) g->team[i]->punkty = static_cast<float>(9 - 3 * i);
  auto& own = *cup->grupaGracza;
  std::swap(own.team[0]->punkty, own.team[1]->punkty);
  cup->sortujGrupy();
  ASSERT_EQ(own.team[1], quest->team);
  const int gi = cup->getProfileGroupI();

  EXPECT_EQ(cup->startFazaPucharowa(*quest), "FAZA-PUCHAROWA-START");
  auto level1 = cup->getPoziom(1);
  ASSERT_EQ(level1->mecze.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    auto& m = level1->mecze[i];
    EXPECT_EQ(m->sideA, cup->grupa[i]->team[0]);
    EXPECT_EQ(m->sideB, cup->grupa[i]->team[1]);
  }
  // The runner-up player meets its group's winner as side B, in the template of match 4.
  auto mine = level1->mecze[gi];
  EXPECT_EQ(mine, levelManager.getMecz(4));
  EXPECT_EQ(mine->sideB, quest->team);
  EXPECT_EQ(mine->fake, 0);
  EXPECT_EQ(cup->meczGracza, mine);
  EXPECT_EQ(quest->mecz, mine);
  EXPECT_EQ(quest->meczID, 4);
  EXPECT_EQ(quest->levelId, 1);

  // Level 2 joins the winners of level-1 matches 2k-1 and 2k: groups 1+2, 3+4, 5+6, 7+8.
  for (auto& m : level1->mecze) {
    m->wynik1 = 1;
    m->wynik2 = 1;  // a level score sends side B on
  }
  mine->wynik2 = 2;  // the player (side B) won
  cup->wylosujMecze();
  for (auto& m : level1->mecze)
    if (m != mine) m->wynik1 = m->wynik2;  // simulated draws: side B goes on
  cup->poziom = 2;
  cup->updateMeczeFazyPucharowej();
  auto level2 = cup->getPoziom(2);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(level2->mecze[k]->sideA, level1->mecze[2 * k]->sideB);
    EXPECT_EQ(level2->mecze[k]->sideB, level1->mecze[2 * k + 1]->sideB);
  }
  EXPECT_EQ(level2->mecze[gi / 2], levelManager.getMecz(5));
  EXPECT_EQ(quest->mecz, levelManager.getMecz(5));
  EXPECT_EQ(cup->getZwyciezcaPoziomu(1, 9), nullptr);
  EXPECT_EQ(cup->getZwyciezcaPoziomu(5, 1), nullptr);
}

TEST_F(BracketTest, TemplateResultsClearedForEachTournament) {
  auto templ = levelManager.getMecz(4);
  templ->wynik1 = 5;
  templ->wynik2 = 3;
  templ->punkty = 40;
  templ->allScore = 900;
  templ->roztrzygniety = 1;
  auto cup = startCup();
  for (auto& g : cup->grupa)
    for (int i = 0; i < 4; ++i) g->team[i]->punkty = static_cast<float>(9 - 3 * i);
  ASSERT_EQ(cup->startFazaPucharowa(*quest), "FAZA-PUCHAROWA-START");
  EXPECT_EQ(quest->mecz, templ);
  EXPECT_EQ(templ->wynik1 + templ->wynik2 + templ->punkty + templ->allScore, 0);
  EXPECT_EQ(templ->roztrzygniety, 0);
}

TEST_F(BracketTest, DeveloperJumpFillsTheWholeBracket) {
  auto cup = startCup();
  for (auto& g : cup->grupa)
    for (int i = 0; i < 4; ++i) g->team[i]->punkty = static_cast<float>(9 - 3 * i);
  cup->goToPucharowa();
  EXPECT_EQ(cup->faza, 1);
  EXPECT_EQ(cup->poziom, 4);
  EXPECT_EQ(quest->meczID, 4);
  for (auto& g : cup->grupa)
    for (auto& m : g->mecze) EXPECT_EQ(m->wynik1 * 10 + m->wynik2 + 100 * m->roztrzygniety, 142);
  EXPECT_EQ(quest->team->mecze, 0);  // the group statistics are not touched
  for (int L = 1; L <= 4; ++L)
    for (auto& m : cup->getPoziom(L)->mecze) {
      EXPECT_TRUE(m->sideA && m->sideB) << L;
      // The refilled player's matches keep their own score; every other match is 4:2.
      if (m->fake) {
        EXPECT_EQ(m->wynik1 * 10 + m->wynik2, 42) << L;
      }
    }
}

}  // namespace
