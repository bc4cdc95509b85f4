/*
 * A TEkran screen that overrides only setup, shared through one global.
 */
#pragma once

#include "shell/base/ekran.h"

class TRemis : public TEkran {
 public:
  void setup() override;
};

extern TRemis remis;
