#include "extras/moregames.h"

TMoreGames moreGames;

void TMoreGames::setup() {}

std::string TMoreGames::mainLoop() { return "MAIN-MENU"; }
