#include <gtest/gtest.h>

#include "cards/carddata.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "profiles/profilemanager.h"
#include "screens/mainmenu.h"
#include "shell/paths.h"
#include "shelltest.h"
#include "table/maingame.h"

namespace {

// The quest transitions over the shipped catalogues with a profile of our own.
class TransitionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    systemSetup();
    setWorldCupTrace(false);
    loadCards();
    loadSpecCards();
    loadPowerUps();
    loadTeams();
    levelManager.setup();
    mainGame.installHooks();  // the first loading step does this with the table's set-up
    auto p = std::make_shared<TProfile>();
    p->name = "Tester";
    p->team = getTeamById(1);
    p->updateProfileData();
    p->url = TProfileManager::path + p->getMyID() + "/profile.dat";
    setCurrentProfile(p);
    profileManager.profile = p;
  }
  void TearDown() override {
    profileManager.profile.reset();
    setCurrentProfile(nullptr);
    mainGame.level.reset();
    ShellTest::TearDown();
  }
};

TEST_F(TransitionsTest, NewCupOpensOnTheTablesWithTheFirstLevelOnTheTable) {
  auto& p = profileManager.profile;
  ASSERT_TRUE(p->team);
  EXPECT_EQ(Control::START_NEW_WORLD_CUP(), "TABELE");
  ASSERT_TRUE(p->worldCup);
  ASSERT_TRUE(p->questLevel);
  EXPECT_EQ(mainGame.level, p->questLevel);
  EXPECT_EQ(p->levelId, 1);
}

TEST_F(TransitionsTest, ResumeHandsTheQuestLevelOverOnlyWhenTheTableHasAnother) {
  Control::START_NEW_WORLD_CUP();
  auto& p = profileManager.profile;
  const auto level = p->questLevel;
  mainGame.pass = 3;
  EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
  EXPECT_EQ(mainGame.pass, 3.0f);  // the same level goes on unchanged
  mainGame.level.reset();
  EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
  EXPECT_EQ(mainGame.level, level);
  EXPECT_EQ(Control::GAME_TYPE, "QUEST");
}

TEST_F(TransitionsTest, NextLevelResetsThePassAndStepsTheTournament) {
  Control::START_NEW_WORLD_CUP();
  auto& p = profileManager.profile;
  mainGame.pass = 2.5f;
  mainGame.dPass = 2.5f;
  mainGame.seqCombo = 4;
  const std::string next = Control::QUEST_getNextLevel();
  EXPECT_EQ(next, "MAIN-GAME");
  EXPECT_EQ(p->levelId, 2);
  EXPECT_EQ(mainGame.pass, 0.0f);
  EXPECT_EQ(mainGame.dPass, 0.0f);
  EXPECT_EQ(mainGame.seqCombo, 0);
  EXPECT_EQ(Control::RESTART_Level(), "MAIN-GAME");
  EXPECT_EQ(mainGame.level, p->questLevel);
}

TEST_F(TransitionsTest, WithoutAProfileTheTransitionsDoNotFail) {
  profileManager.profile.reset();
  setCurrentProfile(nullptr);
  EXPECT_EQ(Control::START_NEW_WORLD_CUP(), "TABELE");
  EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
  EXPECT_EQ(Control::RESTART_Level(), "MAIN-GAME");
  EXPECT_EQ(Control::QUEST_getNextLevel(), "MAIN-MENU");
}

}  // namespace
