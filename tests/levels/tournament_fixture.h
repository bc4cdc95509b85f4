#pragma once

// A tournament built from teams and match templates made in memory: 32 teams (ids 1..32) and the
// seven templates, each with the given number of levels. Group names come from a txt/grupy.txt
// written into a temporary working folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levels/grupa.h"
#include "levels/leveldata.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/queststate.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/backend.h"
#include "platform/system.h"

class TournamentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    setWorldCupTrace(false);
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("vantorra-tournament-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "txt");
    std::ofstream(dir_ / "txt" / "grupy.txt") << "Grupa A\nGrupa B\nGrupa C\nGrupa D\n"
                                                 "Grupa E\nGrupa F\nGrupa G\nGrupa H\n";
    std::filesystem::current_path(dir_);
    makeTeams(32);
    makeCatalogue({1, 1, 1, 1, 1, 1, 1});
    quest = std::make_shared<TQuestState>();
    quest->team = teamsList[0];
    setCurrentQuest(quest);
    plat::seedRnd(1);
  }

  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
    setCurrentQuest(nullptr);
    setShootOut(nullptr);
    teamsList.clear();
    levelManager.mecze.clear();
  }

  static void makeTeams(int count) {
    teamsList.clear();
    TTeam::minGoalScore = 200;
    TTeam::maxGoalScore = 900;
    for (int id = 1; id <= count; ++id) {
      auto t = std::make_shared<TTeam>();
      t->id = id;
      t->name = "Team" + std::to_string(id);
      t->goalScore = 300 + 10 * id;
      t->procent = (id * 7) % 101;
      teamsList.push_back(t);
    }
  }

  // levels[i] levels for template i + 1.
  static void makeCatalogue(const std::vector<int>& levels) {
    levelManager.mecze.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
      auto m = std::make_shared<TMecz>();
      m->id = static_cast<int>(i) + 1;
      for (int n = 1; n <= levels[i]; ++n) {
        auto d = std::make_shared<TLevelData>();
        d->id = n;
        d->url = "data/levels/m" + std::to_string(m->id) + "l" + std::to_string(n) + ".lvl";
        m->levels.push_back(d);
      }
      levelManager.mecze.push_back(m);
    }
  }

  // A fresh tournament with the quest at its start, as a new campaign has it.
  std::shared_ptr<TWorldCup> startCup() {
    auto cup = createNewWorldCup();
    quest->levelId = 0;
    quest->meczID = 1;
    quest->meczLM = levelManager.getMecz(1);
    quest->mecz = cup ? cup->getMecz(1) : nullptr;
    return cup;
  }

  // Makes the player's current match end with the given goals for and against.
  void score(int forPlayer, int against) {
    auto& m = *quest->mecz;
    bool a = m.sideA == quest->team;
    (a ? m.wynik1 : m.wynik2) = forPlayer;
    (a ? m.wynik2 : m.wynik1) = against;
  }

  std::shared_ptr<TQuestState> quest;

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};
