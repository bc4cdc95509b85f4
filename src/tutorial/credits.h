/*
 * Declares a screen that overrides only the setup of TEkran.
 */
#pragma once

#include "shell/base/ekran.h"

class TCredits : public TEkran {
 public:
  void setup() override;
};

extern TCredits credits;
