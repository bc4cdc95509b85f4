#include "minigames/eventpanel.h"

#include "table/maingame.h"

TEventPanel eventPanel;

int TEventPanel::mainLoop() {
  ++calls;
  mainGame._prepareHint();
  return 0;
}
