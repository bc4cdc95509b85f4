#include "screens/winscreen.h"

TWinScreen winScreen;
TLoseScreen loseScreen;
TMatchStartInfo matchStartInfo;

std::string TWinScreen::mainLoop() {
  ++calls;
  return "";
}

std::string TLoseScreen::mainLoop() {
  ++calls;
  return answer;
}

int TMatchStartInfo::mainLoop() {
  ++calls;
  return 0;
}
