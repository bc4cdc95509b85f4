#pragma once

#include "shell/base/ekran.h"

class TTutorialScreen : public TEkran {
 public:
  void setup() override;
};

extern TTutorialScreen tutorial;
