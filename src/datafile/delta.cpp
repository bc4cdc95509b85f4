/*
 * Gives the shared frame factor its single definition, starting at zero.
 */
#include "datafile/delta.h"

float delta = 0.0f;
