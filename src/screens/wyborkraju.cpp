#include "screens/wyborkraju.h"

TWyborKraju wyborKraju;

void TWyborKraju::setup() {}
