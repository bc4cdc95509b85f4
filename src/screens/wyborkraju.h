#pragma once

#include "shell/base/ekran.h"

class TWyborKraju : public TEkran {
 public:
  void setup() override;
};

extern TWyborKraju wyborKraju;
