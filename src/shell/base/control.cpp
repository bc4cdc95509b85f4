/*
 * Holds where the program stands and tells, ignoring case, whether that is MAIN-GAME.
 */
#include "shell/base/control.h"

#include "datafile/utf8.h"

std::string Control::where;
std::string Control::GAME_TYPE = "QUEST";

int Control::start() {
  where = "MAIN-MENU";
  return 0;
}

int Control::isPlayerPlayingLevel() { return utf8::upper(where) == "MAIN-GAME" ? 1 : 0; }
