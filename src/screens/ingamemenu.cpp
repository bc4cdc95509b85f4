#include "screens/ingamemenu.h"

TInGameMenu inGameMenu;

std::string TInGameMenu::mainLoop() {
  ++calls;
  if (answers.empty()) return "RESUME";
  std::string a = answers.front();
  answers.pop_front();
  return a;
}
