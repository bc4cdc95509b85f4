// Starting a campaign and advancing it level by level.
#include <algorithm>
#include <filesystem>

#include "datafile/vcmfile.h"
#include "profile_fixture.h"
#include "shellbase/states.h"

namespace {

// A match as the scoreboard shows it, with its points.
std::string show(const std::shared_ptr<TMecz>& m) {
  if (!m) return std::string("none");
  return std::to_string(m->id) + " " + (m->sideA ? std::to_string(m->sideA->id) : "-") + " " +
         std::to_string(m->wynik1) + ":" + std::to_string(m->wynik2) + " " +
         (m->sideB ? std::to_string(m->sideB->id) : "-") + " points " + std::to_string(m->punkty);
}

using QuestTest = ProfileTest;

TEST_F(QuestTest, NewCampaign) {
  auto p = makeProfile("Ala", 5);
  auto chosen = p->team;
  p->CReshuffle = 7;
  p->CUndo = 0;
  p->specCards = {wildCard(3, 700, 700)};
  p->lekcjeTutoriala = {"TIP1"};
  int reloads = 0;
  TProfile::hooks.reloadTutorial = [&] { ++reloads; };
  p->QUEST_startNew();

  EXPECT_EQ(p->levelId, 0);
  EXPECT_EQ(p->meczID, 1);
  EXPECT_EQ(p->CReshuffle + p->CRetry + p->CUndo + p->CRestore, 4);
  EXPECT_EQ(p->specCards.size(), 1u);  // wild cards stay held
  EXPECT_TRUE(p->lekcjeTutoriala.empty());
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(p->team, chosen);
  ASSERT_TRUE(p->worldCup);
  EXPECT_EQ(p->worldCup->grupaGracza->team[0], chosen);
  EXPECT_EQ(p->meczLM, levelManager.getMecz(1));
  EXPECT_EQ(p->mecz, p->worldCup->grupaGracza->mecze[0]);
  // The player's team is kept out of the draw but not out of the lookup: it is the profile's own
  // object, so a campaign read back later in this run still finds it by number.
  EXPECT_EQ(getTeamById(5), chosen);
  EXPECT_EQ(teamsList.size(), 32u);
  int inGroups = 0;
  for (auto& g : p->worldCup->grupa)
    for (auto& t : g->team) inGroups += t == chosen;
  EXPECT_EQ(inGroups, 1);
}

TEST_F(QuestTest, LevelsAreLoadedPreparedAndHandedOver) {
  auto p = makeProfile("Ala", 5);
  p->QUEST_startNew();
  EXPECT_EQ(p->setNextLevel(), "MAIN-GAME");
  EXPECT_EQ(p->levelId, 1);
  ASSERT_TRUE(p->questLevel);
  EXPECT_EQ(p->questLevel->id, 1);
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(tableLevel, p->questLevel);
  EXPECT_EQ(tableMecz, p->mecz);
  EXPECT_EQ(p->canResumeQuest(), 1);

  EXPECT_EQ(p->questLevel->pointsAtStart, 0);

  // A restart reads the same level afresh, beginning with the match's points
  // as they stand.
  auto before = p->questLevel;
  p->mecz->punkty = 640;
  p->QUEST_RestartLevel();
  EXPECT_NE(p->questLevel, before);
  EXPECT_EQ(p->questLevel->id, 1);
  EXPECT_EQ(p->questLevel->pointsAtStart, 640);
  EXPECT_EQ(p->levelId, 1);
  EXPECT_EQ(handed, 2);

  EXPECT_EQ(p->setNextLevel(), "MAIN-GAME");
  EXPECT_EQ(p->questLevel->id, 2);
  EXPECT_EQ(p->setNextLevel(), "TABELE");
  EXPECT_EQ(p->meczID, 2);
  EXPECT_EQ(p->questLevel->id, 1);
  EXPECT_EQ(tableMecz, p->mecz);
}

TEST_F(QuestTest, AnEndedCampaignLoadsNoLevel) {
  auto p = makeProfile("Ala", 5);
  p->QUEST_startNew();
  p->setNextLevel();
  // Everybody else in the group gets more points than a player can: the player is out.
  while (p->meczID < 3 || p->levelId < 2) p->setNextLevel();
  for (auto& t : p->worldCup->grupaGracza->team)
    if (t != p->team) t->punkty += 100;
  auto level = p->questLevel;
  int handedBefore = handed;
  EXPECT_EQ(p->setNextLevel(), "LOSE-THE-WHOLE-GAME");
  EXPECT_EQ(p->questLevel, level);
  EXPECT_EQ(handed, handedBefore);
}

// A campaign saved and read back at some step goes on exactly as one that was not.
TEST_F(QuestTest, ResumedCampaignMatchesAnUninterruptedOne) {
  auto play = [&](int seed, int saveAt) {
    std::string log;
    plat::seedRnd(seed);
    setShootOut([] { return std::string(plat::rand(0, 1) ? "WIN" : "LOSE"); });
    loadTeams();
    auto p = makeProfile("Ala", 1 + seed % 32);
    p->QUEST_startNew();
    p->setNextLevel();
    std::string state;
    for (int step = 1; step < 100; ++step) {
      plat::seedRnd(seed * 1000 + step);  // the same numbers whatever reading the profile drew
      auto& m = *p->mecz;
      if (p->levelId == static_cast<int>(m.levels.size())) {
        m.wynik1 = plat::rand(0, 3);
        m.wynik2 = plat::rand(0, 3);
      }
      state = p->setNextLevel();
      log += state + " " + std::to_string(p->meczID) + "/" + std::to_string(p->levelId) + "\n";
      if (state == "WIN-ALL" || state == "LOSE-THE-WHOLE-GAME" || state == "FAZA-PUCHAROWA-LOSE")
        break;
      if (step == saveAt) {
        EXPECT_TRUE(p->save());
        p = loadProfile(*p);
        setCurrentProfile(p);
      }
    }
    for (auto& g : p->worldCup->grupa)
      for (auto& t : g->team)
        log += std::to_string(t->id) + ":" + std::to_string(t->punkty) + "/" +
               std::to_string(t->bramki1) + " ";
    for (auto& level : p->worldCup->poziomy)
      for (auto& m : level->mecze)
        log += (m->sideA ? std::to_string(m->sideA->id) : "-") + std::to_string(m->wynik1) +
               std::to_string(m->wynik2) + " ";
    return log;
  };
  for (int seed = 1; seed <= 12; ++seed)
    for (int saveAt : {2, 7, 11}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " saved after step " << saveAt);
      EXPECT_EQ(play(seed, saveAt), play(seed, 0));
    }
}

// A game left during a shoot-out is saved one past its match's last level with the kicks
// already taken; read back, it stands at the same kicks, and once the shoot-out is decided the
// next one starts at 0:0. A profile written before the kicks were kept loads without them.
TEST_F(QuestTest, AShootOutLeftMidwayKeepsItsKicks) {
  struct Case {
    const char* name;
    std::vector<int> kicks;
    bool olderFile;  // written without the shoot-out's keys
  } cases[] = {
      {"before the first kick", {}, false},
      {"after the player's first kick missed", {0}, false},
      {"at 0:1", {0, 1}, false},
      {"in sudden death", {1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0}, false},
      {"an older file", {0, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::seedRnd(3);
    auto p = makeProfile("Ala", 5);
    p->QUEST_startNew();
    p->setNextLevel();
    TProfilePtr back;
    int shootOuts = 0;
    setShootOut([&] {
      ++shootOuts;
      p->shootOutKicks = c.kicks;
      EXPECT_TRUE(p->save());
      if (c.olderFile) {
        auto file = loadVCMFile(p->url);
        auto profile = file->getGroup({"profile", ""});
        auto& groups = profile->_listaGrup;
        const auto before = groups.size();
        std::erase_if(groups, [](const TVCMGroupPtr& g) { return g && g->_id == "shootOut"; });
        EXPECT_EQ(groups.size(), before - 1);
        EXPECT_TRUE(file->save(p->url));
      }
      back = loadProfile(*p);
      return std::string("WIN");
    });
    std::string state;
    for (int step = 0; step < 200 && shootOuts == 0; ++step) {
      auto& m = *p->mecz;
      if (p->levelId == static_cast<int>(m.levels.size())) {
        // The group matches are won, the first knockout match ends level.
        const bool knockout = p->worldCup->faza == 1;
        m.wynik1 = knockout ? 2 : (m.sideA == p->team ? 3 : 0);
        m.wynik2 = knockout ? 2 : (m.sideA == p->team ? 0 : 3);
      }
      state = p->setNextLevel();
    }
    ASSERT_EQ(shootOuts, 1);
    EXPECT_EQ(state, "TABELE");  // won and on to the next knockout match
    EXPECT_TRUE(p->shootOutKicks.empty());
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->mecz);
    EXPECT_EQ(back->levelId, static_cast<int>(back->mecz->levels.size()) + 1);
    EXPECT_EQ(back->canResumeQuest(), 1);
    EXPECT_EQ(back->shootOutKicks, c.olderFile ? std::vector<int>{} : c.kicks);
    // On at the next knockout match, kicks written beside it would start its shoot-out with
    // kicks nobody took: they are not taken up.
    p->shootOutKicks = {1, 1};
    ASSERT_TRUE(p->save());
    back = loadProfile(*p);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->worldCup->faza, 1);
    EXPECT_TRUE(back->shootOutKicks.empty());
    setShootOut(nullptr);
  }
}

// Nor in the group phase.
TEST_F(QuestTest, KicksOutsideAShootOutAreNotTakenUp) {
  auto p = makeProfile("Ala", 5);
  p->QUEST_startNew();
  p->setNextLevel();
  p->shootOutKicks = {1, 1};
  ASSERT_TRUE(p->save());
  auto back = loadProfile(*p);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->canResumeQuest(), 1);
  EXPECT_TRUE(back->shootOutKicks.empty());
}

// The jump across the bracket (key N on the tables) decides every match 4:2, the player's own
// among them, and leaves the player on the first knockout match (match 4): the level already
// dealt stays on the table and plays for that match, which the table is handed. A game left then,
// on the tables or in the level that follows, reads back that match with its sides, score and
// points, and plays on to its end as the game that was not left; so does one left after the
// first knockout match is won. A file whose place names another match of the player's (the
// deepest that holds it, as the jump's refills leave it) or whose knockout level counts past the
// player's match (each match won after the jump adding 1) reads back the match of its id and goes
// on as well.
TEST_F(QuestTest, AfterTheJumpTheMatchReadBackIsTheOneThePlayerPlays) {
  enum class Place { Kept, Older, Elsewhere, Deeper };
  struct Case {
    const char* name;
    bool runnerUp;  // second of its group: side B of the first level, which the jump decides 2:4
    bool wonFirst;  // left on the tables after the first knockout match is won
    int goalsFor, goalsAgainst, points;  // scored on the table before the game is left
    Place place;  // the match's place as written, an older file's, or one naming another match
    int poziom;   // the knockout level written over the game's own; 0: the game's
  } cases[] = {
      {"left on the tables after the key", false, false, 0, 0, 0, Place::Kept, 0},
      {"left in the level after the key", false, false, 2, 1, 730, Place::Kept, 0},
      {"second of its group", true, false, 1, 0, 410, Place::Kept, 0},
      {"the first knockout match won", false, true, 1, 0, 250, Place::Kept, 0},
      {"a file written before the place was kept", false, false, 2, 1, 730, Place::Older, 0},
      {"a place that names another team's match", false, false, 2, 1, 730, Place::Elsewhere, 0},
      {"a place that names the deepest match of the player's", false, false, 2, 1, 730,
       Place::Deeper, 0},
      {"the knockout level counted on past the won first match", false, true, 1, 0, 250,
       Place::Kept, 5},
  };
  // Every match of the player won by a goal, to the end: each step as the tables and the
  // scoreboard show it.
  const auto playOn = [&](const TProfilePtr& profile) {
    setCurrentProfile(profile);
    plat::seedRnd(5);
    std::string log;
    for (int step = 0; step < 60 && profile->mecz; ++step) {
      auto& m = *profile->mecz;
      if (profile->levelId == static_cast<int>(m.levels.size())) {
        const bool sideA = m.sideA == profile->team;
        (sideA ? m.wynik1 : m.wynik2) = (sideA ? m.wynik2 : m.wynik1) + 1;
      }
      const std::string state = profile->setNextLevel();
      log += state + " " + std::to_string(profile->meczID) + "/" +
             std::to_string(profile->levelId) + " knockout level " +
             std::to_string(profile->worldCup->poziom) + " " + show(profile->mecz) + "\n";
      if (states::endsTheQuest(state) || state.empty()) break;
    }
    return log;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::seedRnd(11);
    loadTeams();
    auto p = makeProfile("Ala", 5);
    p->QUEST_startNew();
    p->setNextLevel();
    if (c.runnerUp)
      for (auto& t : p->worldCup->grupaGracza->team)
        if (t != p->team) {
          t->punkty = 9;
          break;
        }
    const auto dealt = p->questLevel;
    const int handedBefore = handed;
    p->goToPucharowa();
    const auto first = p->worldCup->getPlayerMecz(4);
    ASSERT_TRUE(first);
    EXPECT_EQ(p->meczID, 4);
    EXPECT_EQ(p->levelId, 1);
    EXPECT_EQ(p->worldCup->poziom, 4);  // the whole bracket shows
    EXPECT_EQ(show(p->mecz), show(first));
    EXPECT_TRUE(p->mecz == first);
    EXPECT_TRUE((c.runnerUp ? first->sideB : first->sideA) == p->team);
    // Nothing is dealt again: the level on the table plays for the first knockout match.
    EXPECT_EQ(p->questLevel, dealt);
    EXPECT_EQ(handed, handedBefore + 1);
    EXPECT_EQ(tableLevel, dealt);
    EXPECT_TRUE(tableMecz == first) << show(tableMecz);
    EXPECT_EQ(dealt->pointsAtStart, 0);
    if (c.wonFirst) {
      // Match 4 is the one the step plays on: won, on to the next match's tables.
      std::string state;
      for (int step = 0; step < 10 && state != "TABELE"; ++step) {
        if (p->levelId == static_cast<int>(p->mecz->levels.size())) p->mecz->wynik1 = 5;
        state = p->setNextLevel();
      }
      ASSERT_EQ(state, "TABELE");
      EXPECT_EQ(p->meczID, 5);
      EXPECT_EQ(p->worldCup->poziom, 2);
      EXPECT_EQ(show(p->mecz).substr(0, 2), "5 ");
    }
    // The table's goals and points land in the player's match.
    ASSERT_TRUE(tableMecz == p->mecz) << show(tableMecz) << " on the table, " << show(p->mecz);
    const bool sideA = tableMecz->sideA == p->team;
    (sideA ? tableMecz->wynik1 : tableMecz->wynik2) += c.goalsFor;
    (sideA ? tableMecz->wynik2 : tableMecz->wynik1) += c.goalsAgainst;
    tableMecz->punkty = c.points;
    const std::string left = show(p->mecz);
    ASSERT_TRUE(p->save());
    if (c.place != Place::Kept || c.poziom) {
      auto file = loadVCMFile(p->url);
      auto cup = file->getGroup({"profile", "worldCup", "cup", ""});
      ASSERT_TRUE(cup);
      const auto placeAt = [&](int L, size_t k) {
        file->setFloat("Profile::worldCup::cup::playersMatch", static_cast<float>(L), 0);
        file->setFloat("Profile::worldCup::cup::playersMatch", static_cast<float>(k + 1), 1);
      };
      if (c.place == Place::Older) {
        const auto before = cup->_listaWpisow.size();
        std::erase_if(cup->_listaWpisow,
                      [](const TVCMEntryPtr& e) { return e && e->_id == "playersMatch"; });
        ASSERT_EQ(cup->_listaWpisow.size(), before - 1);
      } else if (c.place == Place::Elsewhere) {
        const auto& level1 = p->worldCup->getPoziom(1)->mecze;
        const auto other = std::find_if(level1.begin(), level1.end(), [&](const auto& m) {
          return m->sideA != p->team && m->sideB != p->team;
        });
        ASSERT_NE(other, level1.end());
        placeAt(1, static_cast<size_t>(other - level1.begin()));
      } else if (c.place == Place::Deeper) {
        const auto& final = p->worldCup->getPoziom(4)->mecze;
        ASSERT_TRUE(final[0]->sideA == p->team);  // the jump's 4:2 carried the player there
        placeAt(4, 0);
      }
      if (c.poziom) file->setFloat("Profile::worldCup::poziom", static_cast<float>(c.poziom));
      ASSERT_TRUE(file->save(p->url));
    }
    testing::internal::CaptureStdout();
    auto back = loadProfile(*p);
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->canResumeQuest(), 1);
    ASSERT_TRUE(back->worldCup);
    EXPECT_EQ(back->worldCup->poziom, c.poziom ? c.poziom : p->worldCup->poziom);
    EXPECT_EQ(back->meczID, p->meczID);
    EXPECT_EQ(back->levelId, p->levelId);
    EXPECT_EQ(show(back->mecz), left);
    // Only a place that names none of the player's matches is a problem.
    EXPECT_EQ(said.find("is none of the player's") != std::string::npos,
              c.place == Place::Elsewhere)
        << said;
    // And both go on alike from there to the cup.
    const std::string uninterrupted = playOn(p);
    EXPECT_NE(uninterrupted.find("WIN-ALL 7/"), std::string::npos) << uninterrupted;
    EXPECT_EQ(playOn(back), uninterrupted);
  }
}

// The jump across the bracket with the player's team third or fourth of its group leaves it out:
// the level dealt plays for its group match, and the step after it ends the tournament as one lost
// in the groups. A save taken on the tables after the key, in that level, or after the end reads
// back as it was written (the bracket, the player's match and place, what can be resumed), with
// nothing said and nothing kept aside as damaged, and goes on as the game that was not left.
TEST_F(QuestTest, AfterTheJumpThatLeavesThePlayerOutTheSaveReadsBackAsWritten) {
  enum class Left { OnTheTables, InTheLevel, AfterTheEnd };
  const struct Case {
    const char* name;
    Left left;
    int fourth;  // 1: fourth of the group, 0: third
  } cases[] = {
      {"left on the tables after the key", Left::OnTheTables, 0},
      {"left in the level after the key", Left::InTheLevel, 1},
      {"left after the tournament ended", Left::AfterTheEnd, 0},
  };
  const auto bracket = [](const TWorldCup& cup) {
    std::string out;
    for (const auto& level : cup.poziomy)
      for (const auto& m : level->mecze)
        out += (m->sideA ? std::to_string(m->sideA->id) : "-") + "/" +
               (m->sideB ? std::to_string(m->sideB->id) : "-") + " ";
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::seedRnd(11);
    loadTeams();
    auto p = makeProfile("Ala", 5);
    p->QUEST_startNew();
    ASSERT_EQ(p->setNextLevel(), "MAIN-GAME");
    ASSERT_EQ(p->setNextLevel(), "MAIN-GAME");
    ASSERT_EQ(p->setNextLevel(), "TABELE");  // on the tables before the second match
    int ahead = 2 + c.fourth;
    for (auto& t : p->worldCup->grupaGracza->team)
      t->punkty = t == p->team ? 0.f : ahead-- > 0 ? 3.f : 0.f;
    const auto fixture = p->mecz;
    p->goToPucharowa();
    ASSERT_TRUE(p->worldCup->pozaDrabinka(p->team));
    ASSERT_TRUE(p->mecz == fixture);
    EXPECT_TRUE(tableMecz == fixture);
    if (c.left == Left::InTheLevel) {
      const bool sideA = fixture->sideA == p->team;
      (sideA ? fixture->wynik1 : fixture->wynik2) += 1;
      fixture->punkty = 640;
    }
    if (c.left == Left::AfterTheEnd) {
      ASSERT_EQ(p->setNextLevel(), "LOSE-THE-WHOLE-GAME");
      p->questLevel = nullptr;  // as the tournament-lost screen leaves it
    }
    const std::string left = show(p->mecz);
    ASSERT_TRUE(p->save());
    testing::internal::CaptureStdout();
    auto back = loadProfile(*p);
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(back);
    // (The fixture's levels name no background, which is said on every read.)
    EXPECT_EQ(said.find("does not resolve"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not be read"), std::string::npos) << said;
    EXPECT_EQ(said.find("none of the player's"), std::string::npos) << said;
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(p->url).parent_path()))
      EXPECT_NE(f.path().extension(), ".damaged") << f.path();
    ASSERT_TRUE(back->worldCup) << "the tournament was dropped";
    EXPECT_EQ(back->canResumeQuest(), p->canResumeQuest());
    EXPECT_EQ(back->worldCup->faza, 1);
    EXPECT_EQ(back->worldCup->poziom, 4);
    EXPECT_EQ(bracket(*back->worldCup), bracket(*p->worldCup));
    EXPECT_TRUE(back->worldCup->pozaDrabinka(back->team));
    EXPECT_EQ(back->meczID, p->meczID);
    EXPECT_EQ(back->levelId, p->levelId);
    EXPECT_EQ(show(back->mecz), left);
    if (c.left == Left::AfterTheEnd) continue;
    // Both go on alike: the step after the level ends the tournament in the groups.
    EXPECT_EQ(p->setNextLevel(), "LOSE-THE-WHOLE-GAME");
    setCurrentProfile(back);
    EXPECT_EQ(back->setNextLevel(), "LOSE-THE-WHOLE-GAME");
  }
}

}  // namespace
