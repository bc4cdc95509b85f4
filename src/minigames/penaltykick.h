#pragma once

#include "shell/base/ekran.h"

class TPenaltyKick : public TEkran {
 public:
  void setup() override;
};

extern TPenaltyKick penaltyKick;
