#pragma once

#include <vector>

#include "datafile/delta.h"

// The frame timer. `delta` (datafile/delta.h) is the elapsed time of the last
// frame in 60 Hz frames, read from the platform's integer millisecond clock,
// so it moves in steps of 0.06 (16 ms is 0.96, 17 ms is 1.02) and is never
// clamped: a long frame gives a proportionally large value.
class TDeltaTime {
 public:
  TDeltaTime();
  ~TDeltaTime();
  TDeltaTime(const TDeltaTime&) = delete;
  TDeltaTime& operator=(const TDeltaTime&) = delete;

  void SetFPS(float fps);
  void Update();
  float CurrDelta() const;
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int FPS() const;
  void Destroy();

  int OldTime = 0;
  int ElapsedTime = 0;
  float dFps = 0;
  float dDelta = 0;
  int CurrFps = 0;
  int FPSCounter = 0;
  int CurrTime = 0;
  int CheckTime = 0;

  // Every timer made.
  static std::vector<TDeltaTime*> DeltaTList;
};

// The game's frame timer; the entry sets it to 60 frames per second.
extern TDeltaTime deltaTime;

// Refreshes `delta` from `deltaTime`, then polls the operating system once
// (input, and the suspended and terminate flags).
void deltaUpdate();
