#pragma once

#include <string>

#include "screens/resultscreen.h"

// Knocked out of the cup: the "match-lost" music, the quest ended, then back
// to the main menu.
class TPucharowaLose : public TResultScreen {
 public:
  TPucharowaLose();

  // The third line of the screen's texts, kept for a place line; not shown.
  std::string txtMiejsce;

 protected:
  void readMoreTexts(const TTxtFilePtr& texts) override;
};

extern TPucharowaLose pucharowaLose;
