#pragma once

#include "platform/image.h"
#include "shell/base/ekran.h"

// The event draw over the card table. This form draws no event and returns;
// the table restarts its idle-hint timer after it, as after the real panel.
// The mini-games already draw its picture and darkening layer behind them.
class TEventPanel : public TEkran {
 public:
  void setup() override;
  virtual int mainLoop();

  plat::ImagePtr img;  // the panel's picture, mid-handled
  int calls = 0;
};

extern TEventPanel eventPanel;
