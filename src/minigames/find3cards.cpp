#include "minigames/find3cards.h"

TFind3Cards find3Cards;

void TFind3Cards::setup() {}

int TFind3Cards::mainLoop() { return 0; }
