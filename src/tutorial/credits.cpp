/*
 * Defines the program's one credits screen, whose setup does nothing.
 */
#include "tutorial/credits.h"

TCredits credits;

void TCredits::setup() {}
