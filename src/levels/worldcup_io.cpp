// The tournament's keys in the profile file.
#include <string>

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "levels/grupa.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/team.h"
#include "levels/worldcup.h"

int TWorldCup::save(TVCMFile& file) const {
  _saveStandard(file);
  _saveGroups(file);
  _saveLevels(file);
  return 0;
}

int TWorldCup::_saveStandard(TVCMFile& file) const {
  file.setFloat("Profile::worldCup::poziom", static_cast<float>(poziom));
  file.setFloat("Profile::worldCup::faza", static_cast<float>(faza));
  return 0;
}

int TWorldCup::_saveGroups(TVCMFile& file) const {
  file.setFloat("Profile::worldCup::grupy::grupaGracza",
                static_cast<float>(getProfileGroupI() + 1));
  for (int g = 1; g <= 8; ++g)
    if (grupa[g - 1]) grupa[g - 1]->save(file, g);
  return 0;
}

int TWorldCup::_saveLevels(TVCMFile& file) const {
  if (faza == 0) return 0;
  file.setFloat("Profile::worldCup::cup::lvls", static_cast<float>(poziomy.size()));
  int L = 1;
  for (const auto& level : poziomy)
    if (level) level->save(file, L++);
  return 0;
}

int TWorldCup::loadWC(const TVCMFile& file, TQuestState& profile) {
  int problems = _loadStandard(file);
  if (problems) return 1;  // a phase that names nothing: the rest cannot be trusted
  problems += _loadGroups(file);
  problems += _loadPoziomy(file);
  _loadProfileData(file, profile);
  return problems ? 1 : 0;
}

int TWorldCup::_loadStandard(const TVCMFile& file) {
  poziom = truncInt(file.getFloat("Profile::worldCup::poziom"));
  faza = truncInt(file.getFloat("Profile::worldCup::faza"));
  teams = skopiujListe(teamsList);
  mecze = skopiujListe(levelManager.mecze);
  int problems = 0;
  if (faza != 0 && faza != 1) {
    reportProblem("tournament phase " + std::to_string(faza));
    ++problems;
  }
  // 1..4 in a bracket played through. The jump across the bracket (key N on the tables) sets 4
  // while the player is still on the first level's match; a game saved after it may count one
  // more for each knockout match won since, 7 at most, as the final is never followed by another.
  // The step goes on from the level of the player's match whatever it reads.
  if (poziom < 0 || poziom > 7) {
    reportProblem("knockout level " + std::to_string(poziom));
    ++problems;
  }
  return problems ? 1 : 0;
}

int TWorldCup::_loadGroups(const TVCMFile& file) {
  int problems = 0;
  for (int g = 1; g <= 8; ++g) {
    grupa[g - 1] = std::make_shared<TGrupa>();
    problems += grupa[g - 1]->Load(file, g);
  }
  int stored = truncInt(file.getFloat("profile::worldCup::grupy::grupaGracza"));
  if (stored >= 1 && stored <= 8) {
    grupaGracza = grupa[stored - 1];
  } else {
    reportProblem("player's group " + std::to_string(stored));
    grupaGracza = nullptr;
    ++problems;
  }
  return problems ? 1 : 0;
}

int TWorldCup::_loadPoziomy(const TVCMFile& file) {
  if (faza == 0) {
    // The group phase stores no knockout levels; they are made empty, as a new tournament has
    // them, so that a campaign read back goes on (and is written again) as one never saved.
    stworzPoziomy();
    return 0;
  }
  int problems = 0;
  poziomy.clear();
  for (int L = 1; L <= 4; ++L) {
    auto level = std::make_shared<TPoziom>();
    problems += level->Load(file, L);
    poziomy.push_back(level);
  }
  return problems ? 1 : 0;
}
