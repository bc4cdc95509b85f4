#pragma once

#include <string>

#include "shell/base/ekran.h"

class TLoseGame : public TEkran {
 public:
  void setup() override;
  virtual std::string mainLoop();
};

extern TLoseGame loseGame;
