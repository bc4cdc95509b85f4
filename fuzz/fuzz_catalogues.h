#pragma once

#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "levels/levelmanager.h"
#include "levels/team.h"
#include "platform/files.h"

// The game's shipped data: the catalogues and level templates a saved game is read against.
inline const std::string kFuzzGame = std::string(VANTORRA_SOURCE_DIR) + "/game";

// Runs `work` in the shipped data folder, which the game reads by relative paths, and gives the
// current folder back: libFuzzer reads its corpus by relative paths too.
template <typename Work>
void inGameFolder(Work work) {
  const std::string before = plat::currentDir();
  plat::changeDir(kFuzzGame);
  work();
  plat::changeDir(before);
}

// The catalogues a saved game refers to: levels, cards and teams (in the data folder).
inline void readSavedGameCatalogues() {
  levelManager.setup();
  loadCards();
  loadSpecCards();
  loadTeams();
}
