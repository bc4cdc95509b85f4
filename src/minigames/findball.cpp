#include "minigames/findball.h"

TFindBall findBall;

void TFindBall::setup() {}
