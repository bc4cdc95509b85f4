#pragma once

#include <string>

class TMoreGames {
 public:
  virtual ~TMoreGames() = default;
  virtual void setup();
  virtual std::string mainLoop();
};

extern TMoreGames moreGames;
