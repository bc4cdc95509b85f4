/*
 * Measures the milliseconds between updates and expresses them in frames of the rate given to
 * SetFPS, which must come before CurrDelta because dDelta starts at 0.
 */
#include "shellbase/deltatime.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/system.h"

std::vector<TDeltaTime*> TDeltaTime::DeltaTList;

TDeltaTime deltaTime;

TDeltaTime::TDeltaTime() { DeltaTList.push_back(this); }

TDeltaTime::~TDeltaTime() { Destroy(); }

// At 60, dDelta is about 16.67 ms, so 33 ms between updates gives a delta of about 1.98.
void TDeltaTime::SetFPS(float fps) {
  dFps = fps;
  dDelta = 1000.0f / dFps;
}

void TDeltaTime::Update() {
  CurrTime = plat::millisecs();
  ElapsedTime = CurrTime - OldTime;
  OldTime = CurrTime;
  // The update that opens a window is not counted in it.
  if (CurrTime > CheckTime) {
    CheckTime = CurrTime + 1000;
    CurrFps = FPSCounter;
    FPSCounter = 0;
  } else {
    FPSCounter += 1;
  }
}

float TDeltaTime::CurrDelta() const { return static_cast<float>(ElapsedTime) / dDelta; }

int TDeltaTime::FPS() const { return CurrFps; }

// A second call finds nothing to remove, so the destructor may follow an explicit call.
void TDeltaTime::Destroy() {
  DeltaTList.erase(std::remove(DeltaTList.begin(), DeltaTList.end(), this), DeltaTList.end());
}

void deltaUpdate() {
  deltaTime.Update();
  delta = deltaTime.CurrDelta();
  plat::pollSystem();
}
