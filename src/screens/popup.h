#pragma once

#include "shell/base/ekran.h"

class TPopUp : public TEkran {
 public:
  void setup() override;
};

extern TPopUp myPopUp;
