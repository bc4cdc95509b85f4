#include "screens/winscreen.h"

TWinScreen winScreen;

std::string TWinScreen::mainLoop() {
  ++calls;
  return "";
}
