#pragma once

#include "shell/base/ekran.h"

class TQuestContinue : public TEkran {
 public:
  void setup() override;
};

extern TQuestContinue questContinue;
