/*
 * Builds a small game world before each test and takes it down afterwards. SetUp() writes the data
 * files, makes their folder the working directory, fills the global catalogues and hooks the
 * table, so that a test can start from makeProfile() and wildCard(). The working directory, the
 * lists and the hooks belong to the whole process, so TearDown() has to put back or empty them for
 * the next test.
 */
#pragma once

// A working folder of our own: a teams table of 32 teams, group names, two small level files and
// a match catalogue in memory whose templates 1..7 use them, a card catalogue of 13 ranks and the
// special cards, and a profile folder under "Profiles".

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "levels/grupa.h"
#include "levels/level.h"
#include "levels/leveldata.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/backend.h"
#include "platform/image.h"
#include "platform/system.h"
#include "profiles/profile.h"

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    setWorldCupTrace(false);
    // Kept before the working directory changes, since TearDown() has to return there.
    home_ = std::filesystem::current_path();
    // The process id keeps test programs running at the same time out of each other's folders.
    dir_ =
        std::filesystem::temp_directory_path() / ("vantorra-profile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "txt");
    std::filesystem::create_directories(dir_ / "data" / "levels");
    // From here on relative paths such as "txt/teams.txt" resolve inside dir_.
    std::filesystem::current_path(dir_);
    write("txt/grupy.txt", "A\nB\nC\nD\nE\nF\nG\nH\n");
    std::string names, teams =
                           "teams {\n\ttxt = \"txt/teams.txt\"\n\tmaxGoalScore = 900\n"
                           "\tminGoalScore = 200\n\ti = 32\n";
    for (int id = 1; id <= 32; ++id) {
      names += "Team " + std::to_string(id) + "\nT" + std::to_string(id) + "\n";
      teams += "\tteam" + std::to_string(id) + " {\n\t\tgoal = " + std::to_string(300 + id) +
               "\n\t\tid = " + std::to_string(id) + "\n\t\tname = " + std::to_string(2 * id - 1) +
               "\n\t\tprocent = " + std::to_string(id * 3) + "\n\t}\n";
    }
    write("txt/teams.txt", names);
    write("data/teams.dat", teams + "}\n");
    // The two levels differ only in their id. Their card and deck numbers (5, 9, 3, 4) must exist
    // in the card catalogue filled below.
    for (int n = 1; n <= 2; ++n)
      write("data/levels/l" + std::to_string(n) + ".lvl",
            "Level {\n\tid = " + std::to_string(n) +
                "\n\tsettings {\n\t\tdeckX = 512\n\t\tdeckY = 700\n\t}\n\tcards {\n\t\ti = 2\n"
                "\t\tcard1 {\n\t\t\tid = 5\n\t\t\tdim = 300, 200, 0\n\t\t}\n"
                "\t\tcard2 {\n\t\t\tid = 9\n\t\t\tdim = 600, 200, 12.5\n\t\t}\n\t}\n"
                "\tdeck {\n\t\ti = 2\n\t\td1 = 3\n\t\td2 = 4\n\t}\n}\n");

    cardsList.clear();
    rsCardsList.clear();
    for (int id = 1; id <= 13; ++id) {
      auto cd = std::make_shared<TCardData>();
      cd->id = id;
      cd->seqN = id + 1;
      cardsList.push_back(cd);
    }
    for (int id = 101; id <= 105; ++id) {
      auto cd = std::make_shared<TCardData>();
      cd->id = id;
      rsCardsList.push_back(cd);
    }
    // The three backs differ in size as well as in identity: 72 by 100, 101 and 102.
    for (int i = 0; i < 3; ++i) TCard::reversImg[i] = plat::createImage(72, 100 + i);

    levelManager.mecze.clear();
    for (int id = 1; id <= 7; ++id) {
      auto m = std::make_shared<TMecz>();
      m->id = id;
      for (int n = 1; n <= 2; ++n) {
        // Each match gets level data objects of its own, though all seven matches name the same
        // two files.
        auto d = std::make_shared<TLevelData>();
        d->id = n;
        d->url = "data/levels/l" + std::to_string(n) + ".lvl";
        m->levels.push_back(d);
      }
      levelManager.mecze.push_back(m);
    }
    // Has to come after the team files are written and the working directory is set.
    loadTeams();
    // A fixed seed gives each test the same sequence of draws.
    plat::seedRnd(7);
    handed = 0;
    TProfile::hooks = {};
    // The hook captures this fixture, so TearDown() must drop it before the fixture is destroyed.
    TProfile::hooks.setLevel = [this](const std::shared_ptr<TLevel>& level,
                                      const std::shared_ptr<TMecz>& mecz) {
      ++handed;
      tableLevel = level;
      tableMecz = mecz;
    };
  }

  void TearDown() override {
    setCurrentProfile(nullptr);
    setShootOut(nullptr);
    TProfile::hooks = {};
    // Leaves dir_ before deleting it, so the process is not left in a folder that no longer
    // exists.
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
    teamsList.clear();
    levelManager.mecze.clear();
    cardsList.clear();
    rsCardsList.clear();
    for (auto& img : TCard::reversImg) img = nullptr;
  }

  // Replaces what the file held. The parent folder must exist: a failed open is not reported.
  static void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A missing file reads as an empty string, so a test that needs the file to exist must check
  // that separately.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A current profile named `name` whose folder exists, with team `teamId` chosen.
  TProfilePtr makeProfile(const std::string& name, int teamId) {
    auto p = std::make_shared<TProfile>();
    p->name = name;
    // The folder is named by getMyID(), asked for once the name is set. No profile.dat is written
    // here; that waits for a save.
    std::filesystem::create_directories(dir_ / "Profiles" / p->getMyID());
    p->url = (dir_ / "Profiles" / p->getMyID() / "profile.dat").string();
    p->team = getTeamById(teamId);
    setCurrentProfile(p);
    return p;
  }

  // A wild card of rank definition `id`, held with its angle and place.
  static TCardPtr wildCard(int id, float x, float y) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(id);
    c->spec = 1;
    c->side = 1;
    // The place is cut to whole numbers: 12.9 becomes 12.
    c->dim = createSimpleDim(static_cast<int>(x), static_cast<int>(y));
    c->scK = 221.5f;
    c->rot = 3;
    return c;
  }

  // Counts the calls of the setLevel hook since SetUp(); the two pointers below hold what the
  // latest call passed and are null before the first.
  int handed = 0;
  std::shared_ptr<TLevel> tableLevel;
  std::shared_ptr<TMecz> tableMecz;
  std::filesystem::path dir_;

 private:
  std::filesystem::path home_;
};
