/*
 * Uses up queued answers oldest first, counting every call made.
 */
#include "tutorial/decision.h"

TDecision playerDecision;

std::string TDecision::mainLoop() {
  ++calls;
  if (answers.empty()) return "END";
  std::string a = answers.front();
  answers.pop_front();
  return a;
}
