#include "screens/losescreen.h"

TLoseScreen loseScreen;

std::string TLoseScreen::mainLoop() {
  ++calls;
  return answer;
}
