#include "effects/konfetti.h"

void TKonfetti::setup() {}
