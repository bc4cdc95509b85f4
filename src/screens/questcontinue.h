#pragma once

#include <string>

#include "shell/base/ekran.h"

// Asks whether to resume the saved quest, start a new one or go back. This
// form is a placeholder until the dialog itself is built: it answers "RESUME"
// at once, so a saved quest goes on as before.
class TQuestContinue : public TEkran {
 public:
  void setup() override;
  // "RESUME", "NEW" or "" (back to the menu).
  virtual std::string mainLoop(TEkran* behind);
};

extern TQuestContinue questContinue;
