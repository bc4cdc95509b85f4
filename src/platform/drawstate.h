#pragma once

#include "platform/blend.h"

namespace plat {

// Sets the global drawing state for a scope and puts it back when the scope
// ends: colour, alpha, blending, scale and rotation, the five values a piece
// of drawing changes for itself. A guard starts from the plain state most
// drawing wants (white, opaque, alpha blending, scale 1 x 1, no rotation), so
// what is drawn inside it neither depends on what was drawn before nor leaves
// its own state to what is drawn after.
class DrawState {
 public:
  DrawState();
  ~DrawState();
  DrawState(const DrawState&) = delete;
  DrawState& operator=(const DrawState&) = delete;

 private:
  int r_ = 255, g_ = 255, b_ = 255;
  float alpha_ = 1;
  Blend blend_ = Blend::Alpha;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
};

}  // namespace plat
