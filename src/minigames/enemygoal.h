#pragma once

#include <deque>

// The opponent's-attack panel over a screen. This form draws no card: it
// answers from its queue (1 an opponent goal, 0 none), 0 when it is empty.
class TEnemyGoal {
 public:
  virtual ~TEnemyGoal() = default;
  virtual int mainLoop(void* screen);

  std::deque<int> answers;
  int calls = 0;
};

extern TEnemyGoal enemyGoal;
