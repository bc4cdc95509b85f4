#include "minigames/eventpanel.h"

TEventPanel eventPanel;

int TEventPanel::mainLoop() {
  ++calls;
  return 0;
}
