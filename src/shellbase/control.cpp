/*
 * Holds the state machine's current state and game type, and tells whether the card table's state
 * is current.
 */
#include "shellbase/control.h"

#include "datafile/utf8.h"
#include "shellbase/states.h"

std::string Control::where;
std::string Control::GAME_TYPE = states::QUEST;

int Control::start() {
  where = states::MAIN_MENU;
  return 0;
}

int Control::isPlayerPlayingLevel() { return utf8::upper(where) == states::MAIN_GAME ? 1 : 0; }
