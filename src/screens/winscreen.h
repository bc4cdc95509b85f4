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
