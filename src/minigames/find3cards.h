#pragma once

#include "shell/base/ekran.h"

class TFind3Cards : public TEkran {
 public:
  void setup() override;
};

extern TFind3Cards find3Cards;
