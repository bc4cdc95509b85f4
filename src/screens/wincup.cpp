#include "screens/wincup.h"

TWinCup winCup;

void TWinCup::setup() {}

std::string TWinCup::mainLoop() { return "MAIN-MENU"; }
