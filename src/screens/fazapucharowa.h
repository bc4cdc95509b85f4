#pragma once

#include "screens/resultscreen.h"

// Through to the knockout phase: confetti behind the panel, then the tables
// screen with the new bracket.
class TFazaPucharowa : public TResultScreen {
 public:
  TFazaPucharowa();
  int finish() { return 0; }
};

extern TFazaPucharowa fazaPucharowa;
