#include "minigames/penaltykick.h"

TPenaltyKick penaltyKick;

void TPenaltyKick::setup() {}
