#include "minigames/penaltykick.h"

TPenaltyKick penaltyKick;

void TPenaltyKick::setup() {}

int TPenaltyKick::mainLoop(TEkran*) { return 0; }
