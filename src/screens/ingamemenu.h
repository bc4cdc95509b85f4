#pragma once

#include <deque>
#include <string>

// The pause menu over the frozen card table. This form shows nothing: it
// answers from its queue ("RESUME", "RESTART" or "MAIN-MENU"), "RESUME" when
// the queue is empty.
class TInGameMenu {
 public:
  virtual ~TInGameMenu() = default;
  virtual std::string mainLoop();

  std::deque<std::string> answers;
  int calls = 0;
};

extern TInGameMenu inGameMenu;
