#pragma once

#include "levels/team.h"
#include "shell/base/ekran.h"

// Team choice for a new tournament. This form is a placeholder until the
// screen itself is built: it draws a team at random.
class TWyborKraju : public TEkran {
 public:
  void setup() override;
  // The chosen team; null when there are no teams.
  virtual TTeamPtr mainLoop();
};

extern TWyborKraju wyborKraju;
