#pragma once

#include <string>

#include "shell/base/ekran.h"

class TMatchEndInfo : public TEkran {
 public:
  void setup() override;
  virtual std::string mainLoop();
};

extern TMatchEndInfo matchEndInfo;
