/*
 * Resets four fields on three global screen objects, leaving their other state alone.
 */
#include "screens/screensreset.h"

#include "screens/decision.h"
#include "screens/ingamemenu.h"
#include "screens/winscreen.h"

void resetScreens() {
  winScreen.ending = 0;
  winScreen.aktN = 0;
  inGameMenu.wynik.clear();
  playerDecision.wynik.clear();
}
