/*
 * Reads the team table into teamsList and finds teams in it by number. The names come from a
 * separate text file that the table points to, so that file is loaded before the teams are built.
 * Matches resolve their stored side numbers through getTeamById, so loadTeams has to run before
 * they are read.
 */
#include "levels/team.h"

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/txtfile.h"
#include "datafile/vcmfile.h"
#include "platform/system.h"

std::vector<TTeamPtr> teamsList;
int TTeam::maxGoalScore = 0;
int TTeam::minGoalScore = 0;

int TTeam::reset() {
  mecze = 0;
  punkty = 0;
  bramki1 = 0;
  bramki2 = 0;
  zwyciestwa = 0;
  porazki = 0;
  remisy = 0;
  return 0;
}

int loadTeams(const std::string& path) {
  // Teams from an earlier load live on where others still hold them, but they are no longer the
  // objects getTeamById returns, which matters wherever teams are compared by identity.
  teamsList = {};
  auto file = loadVCMFile(path);
  auto names = loadTxtFile(file->getString("teams::txt"));
  TTeam::maxGoalScore = truncInt(file->getFloat("teams::maxGoalScore"));
  TTeam::minGoalScore = truncInt(file->getFloat("teams::minGoalScore"));
  for (int n : numberedItems(*file, "teams::i", "teams::team", true)) {
    std::string base = "teams::team" + std::to_string(n) + "::";
    auto team = std::make_shared<TTeam>();
    std::string flagBase = file->getString(base + "flag");
    team->goalScore = truncInt(file->getFloat(base + "goal"));
    team->id = truncInt(file->getFloat(base + "id"));
    float line = file->getFloat(base + "name");
    team->name = readTxtData(names, truncInt(line));
    team->nameShort = readTxtData(names, truncInt(line + 1));
    team->procent = truncInt(file->getFloat(base + "procent"));
    if (!flagBase.empty()) {
      // Flags keep their own edges: no masking, no filtering.
      team->flag = plat::loadImage(flagBase + "_small.png", 0);
      team->img = plat::loadImage(flagBase + ".png", 0);
    }
    plat::midHandleImage(team->flag);
    plat::midHandleImage(team->img);
    teamsList.push_back(team);
  }
  plat::print("TEAMS : " + std::to_string(teamsList.size()));
  return 0;
}

TTeamPtr getTeamById(int id) {
  for (const auto& t : teamsList)
    if (t && t->id == id) return t;
  return nullptr;
}
