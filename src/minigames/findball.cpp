#include "minigames/findball.h"

TFindBall findBall;

void TFindBall::setup() {}

int TFindBall::mainLoop() { return 0; }
