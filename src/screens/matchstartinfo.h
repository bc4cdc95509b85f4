#pragma once

#include "shellbase/ekran.h"

// The match-start screen: a pause point at a match's first level that shows
// nothing and returns at once, so the card table starts without delay.
class TMatchStartInfo : public TEkran {
 public:
  int mainLoop();

  int calls = 0;  // times a match started, for whoever watches the table
};

extern TMatchStartInfo matchStartInfo;
