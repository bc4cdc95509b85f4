#pragma once

#include <string>

// The level summary over the card table. This form confirms at once.
class TWinScreen {
 public:
  virtual ~TWinScreen() = default;
  virtual std::string mainLoop();

  int calls = 0;
};

extern TWinScreen winScreen;

// The level-lost overlay; answers "MAIN-MENU" unless told otherwise.
class TLoseScreen {
 public:
  virtual ~TLoseScreen() = default;
  virtual std::string mainLoop();

  std::string answer = "MAIN-MENU";
  int calls = 0;
};

extern TLoseScreen loseScreen;

// The match-start screen: returns at once.
class TMatchStartInfo {
 public:
  virtual ~TMatchStartInfo() = default;
  virtual int mainLoop();

  int calls = 0;
};

extern TMatchStartInfo matchStartInfo;
