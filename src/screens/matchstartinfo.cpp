/*
 * Bumps a public counter on each call and returns 0 without running a loop.
 */
#include "screens/matchstartinfo.h"

TMatchStartInfo matchStartInfo;

int TMatchStartInfo::mainLoop() {
  ++calls;
  return 0;
}
