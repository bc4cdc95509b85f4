#include "screens/tabele.h"

TTabele tabele;

TTabele::TTabele() { id = "TABELE"; }

void TTabele::setup() {}

std::string TTabele::mainLoop() { return "MAIN-GAME"; }
