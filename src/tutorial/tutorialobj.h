#pragma once

#include "shell/base/ekran.h"

class TTutorialObj : public TEkran {
 public:
  void setup() override;
};

extern TTutorialObj tutorialObj;

// The context tutorial's per-frame hooks for the screen that hosts it. They
// do nothing until the tutorial itself is built.
int _updateTutorial(void* screen);
int _drawTutorial(void* screen);
