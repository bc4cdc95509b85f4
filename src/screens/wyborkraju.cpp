#include "screens/wyborkraju.h"

#include "platform/system.h"

TWyborKraju wyborKraju;

void TWyborKraju::setup() {}

TTeamPtr TWyborKraju::mainLoop() { return getTeamById(plat::rand(1, 32)); }
