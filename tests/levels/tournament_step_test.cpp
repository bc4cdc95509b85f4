// The tournament step after every finished level, through a whole campaign.
#include "times_in.h"
#include "tournament_fixture.h"

namespace {

class StepTest : public TournamentTest {
 protected:
  // Steps through the group phase of one-level matches, the player winning each; before the last
  // one the player's group gets extra points so that the player ends first, second or out.
  std::string playGroups(const std::shared_ptr<TWorldCup>& cup, int place) {
    EXPECT_EQ(cup->nextMecz(*quest), "MAIN-GAME");
    std::string r;
    for (int match = 1; match <= 3; ++match) {
      if (match == 3) {
        auto& own = *cup->grupaGracza;
        for (auto& t : own.team) t->punkty += t == quest->team ? 100.f : 0.f;
        int lift = place == 1 ? 0 : place == 2 ? 1 : 2;
        int n = 0;
        for (auto& t : own.team)
          if (t != quest->team && n++ < lift) t->punkty += 200.f;
      }
      score(1, 0);
      r = cup->nextMecz(*quest);
      if (match < 3) {
        EXPECT_EQ(r, "TABELE");  // and level 1 of the next match is played
      }
    }
    return r;
  }

  // A match as the tables name it: "match 4 Team1 4:2 Team9".
  static std::string show(const std::shared_ptr<TMecz>& m) {
    if (!m) return "no match";
    const auto side = [](const std::shared_ptr<TTeam>& t) { return t ? t->name : "-"; };
    return "match " + std::to_string(m->id) + " " + side(m->sideA) + " " +
           std::to_string(m->wynik1) + ":" + std::to_string(m->wynik2) + " " + side(m->sideB);
  }

  // Points the player's group so that the player stands at `place` (1 first, 2 second, 3 out).
  void rank(const std::shared_ptr<TWorldCup>& cup, int place) {
    int lifted = 0;
    for (auto& t : cup->grupaGracza->team) {
      if (t == quest->team)
        t->punkty = 50.f;
      else
        t->punkty = lifted++ < place - 1 ? 90.f : 10.f;
    }
  }

  // Plays the player's current match to its end, every level of it, with this score; the step's
  // answer after its last level.
  std::string endMatch(const std::shared_ptr<TWorldCup>& cup, int forPlayer, int against) {
    std::string r = "MAIN-GAME";
    for (int level = 0; level < 10 && r == "MAIN-GAME"; ++level) {
      if (!quest->mecz) return "NO MATCH";
      score(forPlayer, against);
      r = cup->nextMecz(*quest);
    }
    return r;
  }
};

TEST_F(StepTest, FirstStepAndMatchLengths) {
  makeCatalogue({3, 1, 1, 2, 2, 2, 2});
  auto cup = startCup();
  // The first step of a new tournament: level 1 of match 1, nothing simulated.
  EXPECT_EQ(cup->nextMecz(*quest), "MAIN-GAME");
  EXPECT_EQ(quest->levelId, 1);
  for (auto& g : cup->grupa)
    for (auto& m : g->mecze) EXPECT_EQ(m->roztrzygniety, 0);
  // A match of three levels is recorded after its third.
  EXPECT_EQ(cup->nextMecz(*quest), "MAIN-GAME");
  EXPECT_EQ(cup->nextMecz(*quest), "MAIN-GAME");
  EXPECT_EQ(quest->levelId, 3);
  auto first = quest->mecz;
  score(2, 0);
  EXPECT_EQ(cup->nextMecz(*quest), "TABELE");
  EXPECT_EQ(first->roztrzygniety, 1);
  EXPECT_EQ(quest->team->punkty, 3.f);
  EXPECT_EQ(quest->meczID, 2);
  EXPECT_EQ(quest->levelId, 1);
  EXPECT_EQ(quest->mecz, cup->grupaGracza->mecze[2]);
  EXPECT_EQ(quest->meczLM, levelManager.getMecz(2));
  // A match of a single level is recorded right after it.
  score(0, 1);
  EXPECT_EQ(cup->nextMecz(*quest), "TABELE");
  EXPECT_EQ(quest->meczID, 3);
}

TEST_F(StepTest, EndOfTheGroupPhase) {
  struct Case {
    int place;
    const char* state;
  };
  const Case cases[] = {
      {1, "FAZA-PUCHAROWA-START"}, {2, "FAZA-PUCHAROWA-START"}, {3, "LOSE-THE-WHOLE-GAME"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    makeTeams(32);
    quest->team = teamsList[0];
    auto cup = startCup();
    EXPECT_EQ(playGroups(cup, c.place), c.state);
    EXPECT_EQ(cup->faza, 1);
    // Every group played all six fixtures before the qualifiers were taken.
    for (auto& g : cup->grupa)
      for (auto& t : g->team) EXPECT_EQ(t->mecze, 3) << t->name;
    if (c.place < 3) {
      EXPECT_EQ(quest->meczID, 4);
      EXPECT_EQ(quest->levelId, 1);
      EXPECT_EQ(cup->poziom, 1);
      auto mine = cup->getPoziom(1)->mecze[cup->getProfileGroupI()];
      EXPECT_EQ(mine, quest->mecz);
      EXPECT_EQ(c.place == 1 ? mine->sideA : mine->sideB, quest->team);
    } else {
      EXPECT_EQ(quest->meczID, 4);
      EXPECT_EQ(cup->poziom, 0);
      for (auto& m : cup->getPoziom(1)->mecze) EXPECT_FALSE(m->sideA);
    }
  }
}

TEST_F(StepTest, KnockoutMatchEndings) {
  struct Case {
    const char* name;
    int place;  // 1: the player is side A, 2: side B
    int forPlayer, against;
    const char* shootOut;  // the stand-in's answer, or null when none may run
    const char* state;
    int goalDiff;  // player's goals minus the opponent's afterwards
  };
  const Case cases[] = {
      {"won in play", 1, 2, 1, nullptr, "TABELE", 1},
      {"won on penalties as side A", 1, 1, 1, "WIN", "TABELE", 1},
      {"won on penalties as side B", 2, 0, 0, "WIN", "TABELE", 1},
      {"lost on penalties", 2, 2, 2, "LOSE", "FAZA-PUCHAROWA-LOSE", 0},
      {"lost in play", 1, 0, 3, nullptr, "FAZA-PUCHAROWA-LOSE", -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeTeams(32);
    quest->team = teamsList[0];
    auto cup = startCup();
    ASSERT_EQ(playGroups(cup, c.place), "FAZA-PUCHAROWA-START");
    int shootOuts = 0;
    setShootOut([&] {
      ++shootOuts;
      return std::string(c.shootOut ? c.shootOut : "LOSE");
    });
    auto match = quest->mecz;
    score(c.forPlayer, c.against);
    EXPECT_EQ(cup->nextMecz(*quest), c.state);
    EXPECT_EQ(shootOuts, c.shootOut ? 1 : 0);
    EXPECT_EQ(match->wynikGracza() - match->wynikWroga(), c.goalDiff);
    if (std::string(c.state) == "TABELE") {
      EXPECT_EQ(quest->meczID, 5);
      EXPECT_EQ(cup->poziom, 2);
      EXPECT_EQ(quest->mecz, levelManager.getMecz(5));
      EXPECT_TRUE(quest->mecz->sideA == quest->team || quest->mecz->sideB == quest->team);
      EXPECT_EQ(quest->mecz->wynik1 + quest->mecz->wynik2, 0);
    }
  }
}

// The game always installs its shoot-out; should it be missing, a drawn
// knockout match is reported and lost rather than decided by chance.
TEST_F(StepTest, ADrawnKnockoutMatchWithoutAShootOutIsLost) {
  makeTeams(32);
  quest->team = teamsList[0];
  auto cup = startCup();
  ASSERT_EQ(playGroups(cup, 1), "FAZA-PUCHAROWA-START");
  setShootOut(nullptr);
  score(1, 1);
  testing::internal::CaptureStdout();
  const std::string state = cup->nextMecz(*quest);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(state, "FAZA-PUCHAROWA-LOSE");
  EXPECT_NE(out.find("Napotkano problem : no penalty shoot-out"), std::string::npos) << out;
}

TEST_F(StepTest, TheFinal) {
  for (const char* how : {"play", "penalties"}) {
    SCOPED_TRACE(how);
    makeTeams(32);
    quest->team = teamsList[0];
    auto cup = startCup();
    ASSERT_EQ(playGroups(cup, 1), "FAZA-PUCHAROWA-START");
    for (int match = 4; match <= 6; ++match) {
      score(1, 0);
      ASSERT_EQ(cup->nextMecz(*quest), "TABELE");
    }
    ASSERT_EQ(quest->meczID, 7);
    setShootOut([] { return std::string("WIN"); });
    score(std::string(how) == "play" ? 3 : 0, 0);
    EXPECT_EQ(cup->nextMecz(*quest), "WIN-ALL");
    EXPECT_EQ(cup->poziom, 4);
    EXPECT_EQ(quest->meczID, 7);
  }
}

// The jump across the bracket (key N on the tables) decides every group fixture and every bracket
// match 4:2, the player's own among them, and shows the whole bracket; the player is then on the
// first knockout match, the next one it plays. From there the campaign goes on as one that came
// there in play: each match won (or its shoot-out) fills the next bracket level with the player
// in it at 0:0, the knockout level being the match's, to the cup or out.
TEST_F(StepTest, AfterTheJumpTheCampaignGoesOnFromTheFirstKnockoutMatch) {
  makeCatalogue({1, 1, 1, 2, 2, 2, 2});
  enum class When { BeforeTheFirstMatch, BetweenGroupMatches, BetweenKnockoutMatches, Twice };
  struct Case {
    const char* name;
    When when;
    int place;         // the player's place in its group at the jump: first is side A, second B
    int lostAt;        // the knockout match the player loses; 0: none
    bool onPenalties;  // the matches the player wins end level and go to a won shoot-out
    const char* end;
  };
  const Case cases[] = {
      {"before the first match, every match won", When::BeforeTheFirstMatch, 1, 0, false,
       "WIN-ALL"},
      {"before the first match, won on penalties", When::BeforeTheFirstMatch, 1, 0, true,
       "WIN-ALL"},
      {"before the first match, out in the semi-final", When::BeforeTheFirstMatch, 1, 6, false,
       "FAZA-PUCHAROWA-LOSE"},
      {"between group matches, first of the group", When::BetweenGroupMatches, 1, 0, false,
       "WIN-ALL"},
      {"between group matches, second of the group", When::BetweenGroupMatches, 2, 0, false,
       "WIN-ALL"},
      {"between group matches, second, on penalties", When::BetweenGroupMatches, 2, 0, true,
       "WIN-ALL"},
      {"between group matches, second, out at once", When::BetweenGroupMatches, 2, 4, false,
       "FAZA-PUCHAROWA-LOSE"},
      {"between knockout matches", When::BetweenKnockoutMatches, 1, 0, false, "WIN-ALL"},
      {"between knockout matches, second of the group", When::BetweenKnockoutMatches, 2, 5, false,
       "FAZA-PUCHAROWA-LOSE"},
      {"the key pressed twice", When::Twice, 1, 0, false, "WIN-ALL"},
      {"the key pressed twice, out in the final", When::Twice, 1, 7, true, "FAZA-PUCHAROWA-LOSE"},
  };
  for (const auto& c : cases) {
    // The seeds put the player's group at odd and even places of the bracket.
    for (int seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
      makeTeams(32);
      quest->team = teamsList[0];
      plat::seedRnd(seed);
      setShootOut([] { return std::string("WIN"); });
      auto cup = startCup();
      ASSERT_EQ(cup->nextMecz(*quest), "MAIN-GAME");
      if (c.when == When::BetweenGroupMatches) {
        ASSERT_EQ(endMatch(cup, 1, 0), "TABELE");
        rank(cup, c.place);
      }
      if (c.when == When::BetweenKnockoutMatches) {
        cup = startCup();
        ASSERT_EQ(playGroups(cup, c.place), "FAZA-PUCHAROWA-START");
        ASSERT_EQ(endMatch(cup, 1, 0), "TABELE");
        ASSERT_EQ(quest->meczID, 5);
      }
      cup->goToPucharowa();
      if (c.when == When::Twice) cup->goToPucharowa();
      // The whole bracket shows; the player is on the first knockout match.
      EXPECT_EQ(cup->faza, 1);
      EXPECT_EQ(cup->poziom, 4);
      EXPECT_EQ(quest->meczID, 4);
      EXPECT_EQ(quest->levelId, 1);
      ASSERT_TRUE(quest->mecz);
      EXPECT_TRUE(quest->mecz == levelManager.getMecz(4)) << show(quest->mecz);
      EXPECT_TRUE(quest->mecz == cup->getPlayerMecz(4)) << show(quest->mecz);
      // The tables show in red the match the player plays next.
      EXPECT_TRUE(cup->meczGracza == quest->mecz) << show(cup->meczGracza);
      EXPECT_TRUE((c.place == 1 ? quest->mecz->sideA : quest->mecz->sideB) == quest->team)
          << show(quest->mecz);
      std::string state;
      for (int match = 4; match <= 7; ++match) {
        ASSERT_EQ(quest->meczID, match);
        const bool lost = match == c.lostAt;
        state = lost            ? endMatch(cup, 0, 1)
                : c.onPenalties ? endMatch(cup, 2, 2)
                                : endMatch(cup, 1, 0);
        if (state != "TABELE") break;
        // On to the next knockout level with the player in it, at 0:0.
        EXPECT_EQ(quest->meczID, match + 1);
        EXPECT_EQ(quest->levelId, 1);
        EXPECT_EQ(cup->poziom, match + 1 - 3);
        ASSERT_TRUE(quest->mecz);
        EXPECT_TRUE(quest->mecz == levelManager.getMecz(match + 1)) << show(quest->mecz);
        EXPECT_TRUE(quest->mecz == cup->getPlayerMecz(match + 1)) << show(quest->mecz);
        EXPECT_TRUE(quest->mecz->sideA == quest->team || quest->mecz->sideB == quest->team)
            << show(quest->mecz);
        EXPECT_EQ(quest->mecz->wynik1 * 10 + quest->mecz->wynik2, 0) << show(quest->mecz);
        EXPECT_EQ(quest->mecz->punkty, 0);
      }
      EXPECT_EQ(state, c.end);
      EXPECT_EQ(quest->meczID, c.lostAt ? c.lostAt : 7);
    }
  }
}

// The key N on the tables with the player's team third or fourth of its group: the bracket is
// filled without it, and the player stays on the group match whose level is dealt, the last it
// plays. The step after that level ends the tournament as one lost in the groups, with the
// message, whichever match the key came before and however often it was pressed.
TEST_F(StepTest, TheKeyNThatLeavesThePlayerOutEndsTheTournamentAsLostInTheGroups) {
  struct Case {
    const char* name;
    int before;  // the group match whose tables take the key
    int place;
    bool twice;
  };
  const Case cases[] = {
      {"before the second match, third of the group", 2, 3, false},
      {"before the second match, fourth of the group", 2, 4, false},
      {"before the third match, third, the key twice", 3, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeTeams(32);
    quest->team = teamsList[0];
    auto cup = startCup();
    ASSERT_EQ(cup->nextMecz(*quest), "MAIN-GAME");
    for (int match = 1; match < c.before; ++match) ASSERT_EQ(endMatch(cup, 0, 1), "TABELE");
    rank(cup, c.place);
    const auto fixture = quest->mecz;
    const int levelId = quest->levelId;
    cup->goToPucharowa();
    if (c.twice) cup->goToPucharowa();
    EXPECT_EQ(cup->faza, 1);
    EXPECT_EQ(cup->poziom, 4);
    EXPECT_TRUE(cup->pozaDrabinka(quest->team));
    for (const auto& level : cup->poziomy)
      for (const auto& m : level->mecze) {
        EXPECT_TRUE(m->sideA && m->sideB) << "level " << level->id;
        EXPECT_FALSE(m->sideA == quest->team || m->sideB == quest->team) << show(m);
        EXPECT_EQ(m->fake, 1) << show(m);
      }
    EXPECT_FALSE(cup->meczGracza) << show(cup->meczGracza);
    // Still on the group match whose level is dealt.
    EXPECT_EQ(quest->meczID, c.before);
    EXPECT_EQ(quest->levelId, levelId);
    EXPECT_TRUE(quest->mecz == fixture) << show(quest->mecz);
    EXPECT_TRUE(quest->meczLM == levelManager.getMecz(c.before));
    EXPECT_TRUE(cup->getPlayerMecz(c.before) == fixture);
    EXPECT_TRUE(cup->getPlayerMecz2(c.before, *quest) == fixture);
    testing::internal::CaptureStdout();
    const std::string state = cup->nextMecz(*quest);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(state, "LOSE-THE-WHOLE-GAME");
    EXPECT_EQ(timesIn(out, "NIE WYSZEDLES Z GRUPY"), 1u) << out;
    EXPECT_EQ(timesIn(out, "Napotkano problem"), 0u) << out;
  }
}

// Whatever else leaves the player without a next match (a bracket that lost the player's match or
// its next level, a phase that names none), the step says so once and answers no state: the
// caller ends the tournament rather than go round without a match.
TEST_F(StepTest, AStepThatFindsNoMatchForThePlayerSaysSoOnce) {
  struct Case {
    const char* name;
    std::function<void(const std::shared_ptr<TWorldCup>&)> spoil;
  };
  const Case cases[] = {
      {"a knockout level that lost the player's match",
       [&](const std::shared_ptr<TWorldCup>& cup) {
         ASSERT_EQ(playGroups(cup, 1), "FAZA-PUCHAROWA-START");
         auto& first = cup->getPoziom(1)->mecze;
         for (auto& m : first)
           if (m == quest->mecz) {
             m = std::make_shared<TMecz>(*m);
             m->fake = 1;
           }
       }},
      {"a won match without a next level",
       [&](const std::shared_ptr<TWorldCup>& cup) {
         ASSERT_EQ(playGroups(cup, 1), "FAZA-PUCHAROWA-START");
         std::erase_if(cup->poziomy, [](const auto& level) { return level->id == 2; });
         score(1, 0);
       }},
      {"a phase that names none",
       [&](const std::shared_ptr<TWorldCup>& cup) {
         ASSERT_EQ(cup->nextMecz(*quest), "MAIN-GAME");
         cup->faza = 2;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeTeams(32);
    quest->team = teamsList[0];
    auto cup = startCup();
    c.spoil(cup);
    testing::internal::CaptureStdout();
    const std::string state = cup->nextMecz(*quest);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(state, "");
    EXPECT_EQ(timesIn(out, "Napotkano problem : "), 1u) << out;
  }
}

// Whole campaigns over many seeds with each policy for the player's matches.
TEST_F(StepTest, WholeCampaignsEndAsTheirPolicyDemands) {
  makeCatalogue({2, 1, 2, 1, 2, 1, 1});
  enum Policy { Win, Lose, Draw, Random };
  for (Policy policy : {Win, Lose, Draw, Random}) {
    for (int seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(testing::Message() << "policy " << policy << " seed " << seed);
      makeTeams(32);
      quest->team = teamsList[seed % 32];
      plat::seedRnd(seed);
      setShootOut([] { return std::string(plat::rand(0, 1) ? "WIN" : "LOSE"); });
      auto cup = startCup();
      std::string state;
      bool knockout = false;
      for (int steps = 0; steps < 100; ++steps) {
        auto& m = *quest->mecz;
        int levels = static_cast<int>((cup->faza ? m.levels : quest->meczLM->levels).size());
        if (quest->levelId == levels) {
          int a = plat::rand(0, 3), b = plat::rand(0, 3);
          if (policy == Win) score(1, 0);
          if (policy == Lose) score(0, 1);
          if (policy == Draw) score(1, 1);
          if (policy == Random) score(a, b);
        }
        state = cup->nextMecz(*quest);
        knockout |= state == "FAZA-PUCHAROWA-START";
        if (state == "WIN-ALL" || state == "LOSE-THE-WHOLE-GAME" || state == "FAZA-PUCHAROWA-LOSE")
          break;
        ASSERT_TRUE(state == "MAIN-GAME" || state == "TABELE" || state == "FAZA-PUCHAROWA-START")
            << state;
      }
      for (auto& g : cup->grupa)
        for (auto& t : g->team) EXPECT_EQ(t->mecze, 3);
      if (policy == Win) {
        EXPECT_EQ(state, "WIN-ALL");
      }
      if (policy == Lose) {
        EXPECT_FALSE(knockout);
        EXPECT_EQ(state, "LOSE-THE-WHOLE-GAME");
      }
    }
  }
}

}  // namespace
