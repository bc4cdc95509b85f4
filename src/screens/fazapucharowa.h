#pragma once

#include <string>

#include "shell/base/ekran.h"

class TFazaPucharowa : public TEkran {
 public:
  void setup() override;
  virtual std::string mainLoop();
};

extern TFazaPucharowa fazaPucharowa;
