#pragma once

#include "shell/base/ekran.h"

class TFind3Cards : public TEkran {
 public:
  void setup() override;
  // Not built yet: returns 0 (no success) at once.
  virtual int mainLoop();
};

extern TFind3Cards find3Cards;
