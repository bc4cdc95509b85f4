#pragma once

#include <string>

// The level-lost overlay; answers "MAIN-MENU" unless told otherwise.
class TLoseScreen {
 public:
  virtual ~TLoseScreen() = default;
  virtual std::string mainLoop();

  std::string answer = "MAIN-MENU";
  int calls = 0;
};

extern TLoseScreen loseScreen;
