/*
 * Saves the global drawing state on construction and restores it on destruction, so nested guards
 * unwind innermost first.
 */
#include "platform/drawstate.h"

#include "platform/graphics.h"

namespace plat {

DrawState::DrawState() {
  getColor(r_, g_, b_);
  alpha_ = getAlpha();
  blend_ = getBlend();
  getScale(scaleX_, scaleY_);
  rotation_ = getRotation();
  // Every read must precede these writes, or the destructor would restore the plain values.
  setBlend(Blend::Alpha);
  setColor(255, 255, 255);
  setScale(1, 1);
  setAlpha(1);
  setRotation(0);
}

DrawState::~DrawState() {
  setBlend(blend_);
  setColor(r_, g_, b_);
  setScale(scaleX_, scaleY_);
  setAlpha(alpha_);
  setRotation(rotation_);
}

}  // namespace plat
