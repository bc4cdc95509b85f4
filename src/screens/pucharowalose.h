#pragma once

#include <string>

#include "shell/base/ekran.h"

class TPucharowaLose : public TEkran {
 public:
  void setup() override;
  virtual std::string mainLoop();
};

extern TPucharowaLose pucharowaLose;
