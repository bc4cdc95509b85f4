/*
 * Defines the shared remis screen, whose setup does nothing.
 */
#include "tutorial/remis.h"

TRemis remis;

void TRemis::setup() {}
