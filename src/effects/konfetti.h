#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/image.h"

class TKonfetti;
using TKonfettiPtr = std::shared_ptr<TKonfetti>;
using TKonfettiList = std::vector<TKonfettiPtr>;

// One piece of the confetti that rains over the tournament's result screens:
// it appears above the top edge, falls at its own speed while it spins and
// turns over, and is dropped once it has fallen below the screen.
class TKonfetti {
 public:
  ~TKonfetti() = default;

  int draw();
  int update();

  // Loads the six confetti pictures.
  static int setup();
  static int _drawAll();
  // Adds a piece at most every 50 ms, then moves every piece.
  static int _updateAll();
  static int reset();
  // A new piece above the top edge; null (and none made) when its picture is missing.
  static TKonfettiPtr createNew();

  int n = 0;
  float x = 0, y = 0;
  float ax = 0, ay = 0;  // fall speed per frame unit
  float a = 0;
  float s = 0;    // size
  float sx = 0;   // flip factor of the width, -1 to 1
  float dsx = 0;  // its target, -1 or 1
  float r = 0;
  float ar = 0;  // spin per frame unit

  static std::array<plat::ImagePtr, 10> img;
  static TKonfettiList konfettiList;
  static int nextKon;
};

int _prepareKonfetti();
int _updateKonfetti();
int _drawKonfetti();
