#pragma once

#include <memory>
#include <string>
#include <vector>

class TTeam;
class TLevel;
class TLevelData;
class TVCMFile;

// One match. As a match template of the match catalogue it carries an id and the list of its
// levels; as a tournament match it carries two sides and a score. The player's matches take id and
// levels from a template (in the knockout phase the player's match is the template object itself);
// computer matches (`fake` 1) are decided by simulation and have no levels.
class TMecz {
 public:
  int id = 0;
  std::string name;
  std::vector<std::shared_ptr<TLevelData>> levels;
  std::shared_ptr<TTeam> sideA;
  std::shared_ptr<TTeam> sideB;
  std::string data;
  std::string miasto;
  int wynik1 = 0;         // goals of side A
  int wynik2 = 0;         // goals of side B
  int roztrzygniety = 0;  // 1 once a group fixture's result is in the group table
  int fake = 0;           // 1 for a computer match
  int punkty = 0;         // the player's card points toward the next goal
  int allScore = 0;       // every card point the player scored in this match

  // Sides are never exchanged: the knockout filling calls this for a match whose side B is the
  // player and the match keeps its sides.
  int swapSides() { return 0; }
  // The player's and the opponent's goals (by identity with the current player's team).
  int wynikGracza() const;
  int wynikWroga() const;

  // The first level whose number is n; null when none.
  std::shared_ptr<TLevelData> getLevel(int n) const;
  // A fresh level read from the file of level n; an empty level when the match has no such level.
  std::shared_ptr<TLevel> loadActLevel(int n) const;

  // Group fixture g/m and knockout match L/k in the profile file. The readers return 0 when every
  // team and template they name exists; otherwise they report it and return 1.
  int save(TVCMFile& file, int g, int m) const;
  int Load(const TVCMFile& file, int g, int m);
  int saveInLevel(TVCMFile& file, int L, int k) const;
  int loadInLevel(const TVCMFile& file, int L, int k);
};
