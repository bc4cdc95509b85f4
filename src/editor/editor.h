#pragma once

#include <string>

#include "shell/base/ekran.h"

class TEditor : public TEkran {
 public:
  void setup() override;
  virtual std::string mainLoop();
};

extern TEditor editor;
