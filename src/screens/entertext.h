#pragma once

#include "shell/base/ekran.h"

class TEnterText : public TEkran {
 public:
  void setup() override;
};

extern TEnterText enterText;
