#pragma once

#include "minigames/carddraw.h"

// The event draw the card table opens when an event card comes into play.
// After the panel has left the screen the picked card's event is applied to
// the match (minigames/eventeffects.h).
class TEventPanel : public TCardDrawPanel {
 public:
  TEventPanel();

  // One whole draw over the card table, then the picked event; returns 0.
  // A draw without a card to show does not open.
  int mainLoop();

  bool _eligible(const TEventCard& card) const override;
  void _sound(const std::string& what) override;
};

extern TEventPanel eventPanel;
