#pragma once

// The event draw over the card table. This form draws no event and returns;
// the table restarts its idle-hint timer after it, as after the real panel.
class TEventPanel {
 public:
  virtual ~TEventPanel() = default;
  virtual int mainLoop();

  int calls = 0;
};

extern TEventPanel eventPanel;
