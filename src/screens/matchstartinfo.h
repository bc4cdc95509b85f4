#pragma once

// The match-start screen: returns at once.
class TMatchStartInfo {
 public:
  virtual ~TMatchStartInfo() = default;
  virtual int mainLoop();

  int calls = 0;
};

extern TMatchStartInfo matchStartInfo;
