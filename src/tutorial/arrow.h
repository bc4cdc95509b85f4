#pragma once

#include <memory>
#include <vector>

#include "platform/image.h"

// A pulsing pointer of a tutorial tip. It fades in when made, bobs along its own axis for the rest
// of its tip's life, and fades out when the tip leaves. Its place is taken when the tip's
// "ARROW" action runs: it does not follow a card that moves later.
class TArrow {
 public:
  ~TArrow() = default;

  // One frame of fade and pulse.
  void draw();
  void update();

  float x = 0;
  float y = 0;
  float p = 0;   // pulse phase, 0..1
  float dP = 1;  // pulse target; flips at each end
  float a = 0;
  float dA = 1;
  float rot = 0;  // degrees; 180 turns the upward image to point down

  // Shared by every arrow; it points up and is mid-handled.
  static plat::ImagePtr img;
};

using TArrowPtr = std::shared_ptr<TArrow>;
