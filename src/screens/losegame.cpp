#include "screens/losegame.h"

TLoseGame loseGame;

void TLoseGame::setup() {}

std::string TLoseGame::mainLoop() { return "TABELE"; }
