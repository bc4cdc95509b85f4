#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "cards/carddata.h"
#include "datafile/vcmfile.h"
#include "levels/grupa.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "profiles/profilemanager.h"
#include "screens/mainmenu.h"
#include "screens/matchendinfo.h"
#include "screens/tabele.h"
#include "shell/paths.h"
#include "shellbase/autoinput.h"
#include "shellbase/control.h"
#include "shellbase/states.h"
#include "shelltest.h"
#include "table/maingame.h"
#include "times_in.h"

namespace {

// A match as the scoreboard shows it, with its points.
std::string show(const std::shared_ptr<TMecz>& m) {
  if (!m) return std::string("none");
  return std::to_string(m->id) + " " + (m->sideA ? m->sideA->nameShort : "-") + " " +
         std::to_string(m->wynik1) + ":" + std::to_string(m->wynik2) + " " +
         (m->sideB ? m->sideB->nameShort : "-") + " points " + std::to_string(m->punkty);
}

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

// A retry deals the level once, as the table ends for it: the save holds that
// deal and the next pass plays it, so a game cut short between the two
// resumes the very game the uninterrupted one plays.
TEST_F(TransitionsTest, ARetryPlaysTheDealItsSaveHolds) {
  Control::START_NEW_WORLD_CUP();
  auto& p = profileManager.profile;
  const auto played = p->questLevel;
  ASSERT_EQ(mainGame.level, played);
  p->CRetry = 1;
  mainGame.retry();
  mainGame._updateState();  // the table's loop ends with the retry's result
  ASSERT_EQ(mainGame.wynik, states::RESTART_LEVEL);
  mainGame.finish();
  const auto saved = p->questLevel;
  ASSERT_TRUE(saved);
  ASSERT_NE(saved, played);
  EXPECT_EQ(Control::RESTART_Level(), "MAIN-GAME");
  EXPECT_TRUE(mainGame.level == saved) << "the table plays another deal than the save holds";
  EXPECT_TRUE(p->questLevel == saved) << "the level was dealt again";
}

TEST_F(TransitionsTest, WithoutAProfileTheTransitionsDoNotFail) {
  profileManager.profile.reset();
  setCurrentProfile(nullptr);
  EXPECT_EQ(Control::START_NEW_WORLD_CUP(), "TABELE");
  EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
  EXPECT_EQ(Control::RESTART_Level(), "MAIN-GAME");
  EXPECT_EQ(Control::QUEST_getNextLevel(), "MAIN-MENU");
}

// A game left after its level was counted (the level's summary, the match's end, the shoot-out)
// goes on with what follows that level: its table is not played, and so not paid, again.
TEST_F(TransitionsTest, ResumeAfterTheLevelWasCountedGoesOnWithWhatFollows) {
  struct Case {
    const char* name;
    std::function<void(TProfile&)> left;
    const char* next;
  } cases[] = {
      {"a level in play", [](TProfile&) {}, "MAIN-GAME"},
      {"the level's summary: its table closed",
       [](TProfile& p) {
         p.questLevel->cards.clear();
         p.questLevel->deck.clear();
       },
       "GET-NEXT-LEVEL"},
      {"the shoot-out: one past the match's last level",
       [](TProfile& p) { p.levelId = static_cast<int>(p.mecz->levels.size()) + 1; },
       "GET-NEXT-LEVEL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Control::START_NEW_WORLD_CUP();
    auto& p = profileManager.profile;
    c.left(*p);
    const int before = p->levelId;
    EXPECT_EQ(Control::RESUME_Quest(), c.next);
    EXPECT_EQ(p->levelId, before);
  }
}

// A game left on the tables shown before a level comes back to the level itself: the save does
// not mark the tables, and a save that marks them (onTables, as an earlier version wrote it) is
// read without the mark.
TEST_F(TransitionsTest, AGameLeftOnTheTablesComesBackToItsLevel) {
  auto p = profileManager.profile;
  profileManager.profiles = {createProfileData(p->name, p->getMyID())};
  p->url = profileManager.profiles.back()->url;
  ASSERT_EQ(Control::START_NEW_WORLD_CUP(), "TABELE");
  struct Case {
    const char* name;
    bool marked;
  } cases[] = {{"saved on the tables", false}, {"a save marking the tables", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Control::where = states::TABELE;
    ASSERT_TRUE(p->save());
    if (c.marked) {
      auto file = loadVCMFile(p->url);
      file->setFloat("Profile::onTables", 1);
      ASSERT_TRUE(file->save(p->url));
    }
    auto back = loadProfile(*profileManager.getProfileData(p->getMyID()));
    ASSERT_TRUE(back && back->questLevel);
    profileManager.profile = back;
    setCurrentProfile(back);
    EXPECT_EQ(Control::RESUME_Quest(), "MAIN-GAME");
    EXPECT_EQ(mainGame.level, back->questLevel);
    EXPECT_EQ(back->levelId, p->levelId);
  }
  Control::where.clear();
  profileManager.profiles.clear();
}

// A knockout match that ended level goes to a shoot-out after the tournament step has moved one
// past the match's last level. A game left during the shoot-out is read back with its tournament
// (not dropped as one that does not resolve), and the resumed quest comes back to its shoot-out
// (its match's end is not shown again).
TEST_F(TransitionsTest, AGameLeftDuringTheShootOutComesBackToIt) {
  // The match-end screen runs its own loop, answered by the automatic player.
  ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
  TAutoInput input;
  autoinput::install(input);
  auto& p = profileManager.profile;
  profileManager.profiles = {createProfileData(p->name, p->getMyID())};
  p->url = profileManager.profiles.back()->url;
  Control::START_NEW_WORLD_CUP();
  TProfilePtr readBack;
  int shootOuts = 0;
  setShootOut([&] {
    if (++shootOuts == 1) {
      // The player leaves: the save of the moment, read back as at the next start.
      EXPECT_TRUE(p->save());
      readBack = loadProfile(*profileManager.getProfileData(p->getMyID()));
    }
    return std::string(shootout::WIN);
  });
  // The groups won, the first knockout match drawn.
  std::string next;
  for (int step = 0; step < 100 && shootOuts == 0; ++step) {
    const bool sideA = p->mecz->sideA == p->team;
    const int mine = p->meczID <= 3 ? 9 : 1, theirs = p->meczID <= 3 ? 0 : 1;
    p->mecz->wynik1 = sideA ? mine : theirs;
    p->mecz->wynik2 = sideA ? theirs : mine;
    next = Control::QUEST_getNextLevel();
  }
  ASSERT_EQ(shootOuts, 1);
  ASSERT_TRUE(readBack);
  ASSERT_TRUE(readBack->worldCup) << "the tournament was dropped";
  EXPECT_EQ(readBack->meczID, 4);
  EXPECT_EQ(readBack->canResumeQuest(), 1);

  profileManager.profile = readBack;
  setCurrentProfile(readBack);
  EXPECT_EQ(Control::RESUME_Quest(), "GET-NEXT-LEVEL");
  readBack->mecz->wynik1 = readBack->mecz->wynik2 = 1;
  // Its match's end was shown before the shoot-out: the resume goes straight on to the kicks.
  int matchEndFrames = 0;
  plat::headless::setInputHook([&](int frame) {
    if (TEkran::inFront() == &matchEndInfo) ++matchEndFrames;
    autoinput::answer(input, frame);
  });
  EXPECT_EQ(Control::QUEST_getNextLevel(), "TABELE");
  EXPECT_EQ(matchEndFrames, 0);
  EXPECT_EQ(shootOuts, 2);
  EXPECT_EQ(readBack->meczID, 5);
  EXPECT_EQ(readBack->levelId, 1);
  setShootOut(nullptr);
  autoinput::uninstall();
  profileManager.profiles.clear();
}

// A key pressed `frames` frames from now.
plat::headless::Event keyInFrames(int frames, int key) {
  plat::headless::Event e;
  e.frame = plat::headless::frameCount() + frames;
  e.kind = plat::headless::EventKind::Key;
  e.a = key;
  return e;
}

// Key N on a new tournament's tables: the level dealt before the key plays for the first knockout
// match, which the table is handed, shows and scores into. The points a level scores after the
// key come back as they were: after a kill at a rest point (the files as the pass tail left
// them), after a close, and in the next level.
TEST_F(TransitionsTest, AfterTheKeyNTheLevelPlaysForTheFirstKnockoutMatchAndKeepsItsPoints) {
  ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
  tabele.setup();
  shellHooks.saveProfiles = [] { profileManager.save(); };
  auto p = profileManager.profile;
  profileManager.profiles = {createProfileData(p->name, p->getMyID())};
  p->url = profileManager.profiles.back()->url;
  const auto readBack = [&] {
    auto back = loadProfile(*profileManager.getProfileData(p->getMyID()));
    EXPECT_TRUE(back && back->canResumeQuest());
    return back;
  };
  ASSERT_EQ(Control::START_NEW_WORLD_CUP(), "TABELE");
  const auto dealt = p->questLevel;
  // N on the tables, then PLAY (Escape); the pass ends with the save of its tail.
  plat::headless::setScript({keyInFrames(5, 'N'), keyInFrames(8, plat::key::Escape)});
  Control::where = states::TABELE;
  ASSERT_TRUE(Control::pass());
  ASSERT_EQ(Control::where, "MAIN-GAME");
  ASSERT_EQ(p->meczID, 4);
  const auto first = p->worldCup->getPlayerMecz(4);
  ASSERT_TRUE(first);
  EXPECT_TRUE(p->mecz == first) << show(p->mecz);
  EXPECT_EQ(mainGame.level, dealt);
  EXPECT_TRUE(mainGame.mecz == first) << show(mainGame.mecz) << " on the table";
  {
    SCOPED_TRACE("a kill on the tables' rest point");
    auto back = readBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->meczID, 4);
    EXPECT_EQ(show(back->mecz), show(first));
  }
  // The level scores, short of a goal.
  const int points = std::min(120, std::max(1, mainGame.getGoalScore() - 1));
  mainGame.addScore(points);
  EXPECT_EQ(p->mecz->punkty, points);
  const std::string left = show(p->mecz);
  {
    SCOPED_TRACE("a close");
    ASSERT_TRUE(p->save());
    auto back = readBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(show(back->mecz), left);
  }
  {
    SCOPED_TRACE("a kill after a pass");
    Control::where = states::RESUME_QUEST;
    ASSERT_TRUE(Control::pass());
    auto back = readBack();
    ASSERT_TRUE(back);
    EXPECT_EQ(show(back->mecz), left);
  }
  {
    SCOPED_TRACE("the next level");
    ASSERT_EQ(Control::QUEST_getNextLevel(), "MAIN-GAME");
    EXPECT_EQ(p->meczID, 4);
    EXPECT_EQ(p->levelId, 2);
    EXPECT_EQ(show(p->mecz), left);
    EXPECT_TRUE(mainGame.mecz == p->mecz);
    EXPECT_EQ(p->questLevel->pointsAtStart, points);
  }
  Control::where.clear();
  profileManager.profiles.clear();
}

// Key N on the tables with the player's team out of the two that leave its group: the level dealt
// before the key plays for the group match it was dealt for. Every save until the step after it
// reads back as it was written, never kept aside as damaged: after a kill at the tables' rest
// point, after a close in the level. That step ends the tournament as one lost in the groups: the
// message, the tournament-lost screen, nothing to resume, now and after a restart.
TEST_F(TransitionsTest, AfterTheKeyNThatLeavesThePlayerOutTheTournamentEndsAsLostInTheGroups) {
  ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
  tabele.setup();
  shellHooks.saveProfiles = [] { profileManager.save(); };
  auto p = profileManager.profile;
  profileManager.profiles = {createProfileData(p->name, p->getMyID())};
  p->url = profileManager.profiles.back()->url;
  const auto keptAside = [&] {
    std::string kept;
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(p->url).parent_path()))
      if (f.path().extension() == ".damaged") kept += f.path().filename().string() + " ";
    return kept;
  };
  const auto readBack = [&](int resumable) {
    auto back = loadProfile(*profileManager.getProfileData(p->getMyID()));
    EXPECT_TRUE(back && back->worldCup) << "the tournament was dropped";
    EXPECT_TRUE(back && back->canResumeQuest() == resumable);
    EXPECT_EQ(keptAside(), "");
    return back;
  };
  ASSERT_EQ(Control::START_NEW_WORLD_CUP(), "TABELE");
  for (auto& t : p->worldCup->grupaGracza->team) t->punkty = t == p->team ? 0.f : 3.f;
  const auto dealt = p->questLevel;
  const auto fixture = p->mecz;
  // N on the tables, then PLAY (Escape); the pass ends with the save of its tail.
  plat::headless::setScript({keyInFrames(5, 'N'), keyInFrames(8, plat::key::Escape)});
  Control::where = states::TABELE;
  ASSERT_TRUE(Control::pass());
  ASSERT_EQ(Control::where, "MAIN-GAME");
  ASSERT_EQ(p->worldCup->faza, 1);
  EXPECT_EQ(p->meczID, 1);
  EXPECT_TRUE(p->mecz == fixture) << show(p->mecz);
  EXPECT_EQ(mainGame.level, dealt);
  EXPECT_TRUE(mainGame.mecz == fixture) << show(mainGame.mecz) << " on the table";
  {
    SCOPED_TRACE("a kill on the tables' rest point");
    auto back = readBack(1);
    ASSERT_TRUE(back && back->worldCup);
    EXPECT_EQ(back->meczID, 1);
    EXPECT_EQ(back->levelId, p->levelId);
    EXPECT_EQ(back->worldCup->poziom, 4);
    EXPECT_EQ(show(back->mecz), show(fixture));
  }
  const int points = std::min(120, std::max(1, mainGame.getGoalScore() - 1));
  mainGame.addScore(points);
  EXPECT_EQ(p->mecz->punkty, points);
  {
    SCOPED_TRACE("a close in the level");
    ASSERT_TRUE(p->save());
    auto back = readBack(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(show(back->mecz), show(p->mecz));
  }
  {
    SCOPED_TRACE("the step after the level");
    plat::headless::clearMessages();
    testing::internal::CaptureStdout();
    const std::string next = Control::QUEST_getNextLevel();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(next, "LOSE-THE-WHOLE-GAME");
    const auto& shown = plat::headless::messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "NIE WYSZEDLES Z GRUPY");
    EXPECT_FALSE(shown[0].serious);
    EXPECT_EQ(timesIn(said, "Napotkano problem"), 0u) << said;
    EXPECT_EQ(p->canResumeQuest(), 0);
    saveProfiles();
    readBack(0);
  }
  Control::where.clear();
  profileManager.profiles.clear();
}

// A step that finds no next match for the player (a damaged tournament) says so once and ends the
// tournament: the menu follows, with nothing to resume, now and after a restart.
TEST_F(TransitionsTest, AStepWithoutANextMatchEndsTheTournamentOnTheMenu) {
  struct Case {
    const char* name;
    std::function<void(TProfile&)> spoil;
  } cases[] = {
      {"a tournament in no phase", [](TProfile& p) { p.worldCup->faza = 2; }},
  };
  shellHooks.saveProfiles = [] { profileManager.save(); };
  auto p = profileManager.profile;
  profileManager.profiles = {createProfileData(p->name, p->getMyID())};
  p->url = profileManager.profiles.back()->url;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Control::START_NEW_WORLD_CUP(), "TABELE");
    c.spoil(*p);
    testing::internal::CaptureStdout();
    const std::string next = Control::QUEST_getNextLevel();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(next, "MAIN-MENU");
    EXPECT_EQ(timesIn(said, "Napotkano problem"), 1u) << said;
    EXPECT_EQ(p->canResumeQuest(), 0);
    // The pass's tail saves it so: a restart has nothing to resume either.
    saveProfiles();
    auto back = loadProfile(*profileManager.getProfileData(p->getMyID()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->canResumeQuest(), 0);
  }
  Control::where.clear();
  profileManager.profiles.clear();
}

// Plays the tournament step by step, every match of the player ending with the
// score `score` gives for that match (the player's goals first), until the
// step leaves the quest's levels and tables.
std::string playTournament(const std::function<std::pair<int, int>(int match)>& score) {
  auto& p = profileManager.profile;
  int match = 0;
  std::shared_ptr<TMecz> last;
  for (int step = 0; step < 200; ++step) {
    if (p->mecz != last) {
      last = p->mecz;
      ++match;
    }
    if (!p->mecz) return "NO MATCH";
    const auto [mine, theirs] = score(match);
    const bool sideA = p->mecz->sideA == p->team;
    p->mecz->wynik1 = sideA ? mine : theirs;
    p->mecz->wynik2 = sideA ? theirs : mine;
    const std::string next = Control::QUEST_getNextLevel();
    if (next != "MAIN-GAME" && next != "TABELE" && next != "FAZA-PUCHAROWA-START") return next;
  }
  return "NO END";
}

// A tournament lost in its group or in a knockout match ends on its result
// state with nothing left to resume; the state machine then shows the menu,
// where Play starts a new tournament.
TEST_F(TransitionsTest, AnExitEndsTheQuestAndLeadsToTheMenu) {
  // The result screens run their own loops: the display's presents move the
  // clock their fades wait on, and the automatic player answers them.
  ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
  TAutoInput input;
  autoinput::install(input);
  struct Case {
    const char* name;
    std::function<std::pair<int, int>(int)> score;
    const char* result;
  } cases[] = {
      {"every group match lost",
       [](int) {
         return std::pair{0, 9};
       },
       "LOSE-THE-WHOLE-GAME"},
      {"the groups won, the first knockout match lost",
       [](int match) {
         return match <= 3 ? std::pair{9, 0} : std::pair{0, 9};
       },
       "FAZA-PUCHAROWA-LOSE"},
      {"every match won",
       [](int) {
         return std::pair{9, 0};
       },
       "WIN-ALL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Control::START_NEW_WORLD_CUP();
    auto& p = profileManager.profile;
    EXPECT_EQ(playTournament(c.score), c.result);
    EXPECT_EQ(p->canResumeQuest(), 0);
    Control::where = c.result;
    ASSERT_TRUE(Control::pass());
    EXPECT_EQ(Control::where, "MAIN-MENU");
  }
  autoinput::uninstall();
}

}  // namespace
