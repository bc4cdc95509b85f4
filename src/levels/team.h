#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

// One national team: identity, flags, the two numbers that make it an
// opponent, and its statistics in the current tournament's group table.
class TTeam {
 public:
  ~TTeam() = default;

  // Clears the tournament statistics; identity and strength stay.
  int reset();

  plat::ImagePtr flag;  // small flag, base path + "_small.png", centred handle
  plat::ImagePtr img;   // large flag, base path + ".png", centred handle
  int id = 0;
  std::string name;
  std::string nameShort;
  int points = 0;
  int goalScore = 0;  // match points the player must pass for one goal against this team
  int procent = 0;    // strength 0..100; also the chance of an attack card against the player
  int zwyciestwa = 0;
  int porazki = 0;
  int remisy = 0;
  int bramki1 = 0;
  int bramki2 = 0;
  float punkty = 0;
  int mecze = 0;

  static int maxGoalScore;
  static int minGoalScore;
};

using TTeamPtr = std::shared_ptr<TTeam>;

// Every team of data/teams.dat, in table order.
extern std::vector<TTeamPtr> teamsList;

// Replaces `teamsList` with new team objects read from the team table.
int loadTeams(const std::string& path = "data/teams.dat");
// The first team of `teamsList` with the id; null when none.
TTeamPtr getTeamById(int id);
