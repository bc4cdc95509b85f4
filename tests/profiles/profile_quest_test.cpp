// Starting a campaign and advancing it level by level.
#include "datafile/vcmfile.h"
#include "profile_fixture.h"

namespace {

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

}  // namespace
