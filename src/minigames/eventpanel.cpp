#include "minigames/eventpanel.h"

#include "datafile/txtfile.h"

TEventPanel eventPanel;

void TEventPanel::setup() {
  img = loadImage2("gfx/gui/miniGames/panel-standin.png");
  plat::midHandleImage(img);
}

int TEventPanel::mainLoop() {
  ++calls;
  return 0;
}
