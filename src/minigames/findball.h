#pragma once

#include "shell/base/ekran.h"

class TFindBall : public TEkran {
 public:
  void setup() override;
};

extern TFindBall findBall;
