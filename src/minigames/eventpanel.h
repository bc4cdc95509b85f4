#pragma once

// The event draw over the card table. This form draws no event: it restarts
// the table's idle-hint timer, as the panel does on its way out, and returns.
class TEventPanel {
 public:
  virtual ~TEventPanel() = default;
  virtual int mainLoop();

  int calls = 0;
};

extern TEventPanel eventPanel;
