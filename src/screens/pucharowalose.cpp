#include "screens/pucharowalose.h"

TPucharowaLose pucharowaLose;

void TPucharowaLose::setup() {}

std::string TPucharowaLose::mainLoop() { return "TABELE"; }
