#include "minigames/enemygoal.h"

TEnemyGoal enemyGoal;

int TEnemyGoal::mainLoop(void*) {
  ++calls;
  if (answers.empty()) return 0;
  int a = answers.front();
  answers.pop_front();
  return a;
}
