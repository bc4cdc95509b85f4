#include "screens/matchendinfo.h"

TMatchEndInfo matchEndInfo;

void TMatchEndInfo::setup() {}

std::string TMatchEndInfo::mainLoop() { return ""; }
