#pragma once

#include <deque>
#include <string>

// The out-of-moves decision over the card table. This form shows nothing: it
// answers from its queue ("END", "SHUFFLE" or "RETRY"), "END" when the queue
// is empty, as the dialog does before any choice.
class TDecision {
 public:
  virtual ~TDecision() = default;
  virtual std::string mainLoop();

  std::deque<std::string> answers;
  int calls = 0;
};

extern TDecision playerDecision;
