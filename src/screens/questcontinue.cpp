#include "screens/questcontinue.h"

TQuestContinue questContinue;

void TQuestContinue::setup() {}

std::string TQuestContinue::mainLoop(TEkran* behind) {
  ekran = behind;
  wynik = "RESUME";
  return wynik;
}
