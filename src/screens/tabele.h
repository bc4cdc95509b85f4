#pragma once

#include <string>

#include "shell/base/ekran.h"

class TTabele : public TEkran {
 public:
  TTabele();
  void setup() override;
  virtual std::string mainLoop();
};

extern TTabele tabele;
