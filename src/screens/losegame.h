#pragma once

#include "screens/resultscreen.h"

// The tournament lost in its group: the "match-lost" music, the quest ended,
// then back to the main menu.
class TLoseGame : public TResultScreen {
 public:
  TLoseGame();
};

extern TLoseGame loseGame;
