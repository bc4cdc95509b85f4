#pragma once

#include <string>

#include "shell/base/ekran.h"

class TWinCup : public TEkran {
 public:
  void setup() override;
  virtual std::string mainLoop();
};

extern TWinCup winCup;
