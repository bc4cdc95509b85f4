#include "tutorial/arrow.h"

#include <cmath>
#include <numbers>

#include "gui/angles.h"
#include "platform/graphics.h"
#include "shell/base/ekran.h"

plat::ImagePtr TArrow::img;

namespace {

using guihelp::sinDeg;
float cosDeg(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180.0f); }

}  // namespace

void TArrow::update() {
  stepToward(a, dA, 0.05f);
  stepToward(p, dP, 0.05f);
  if (p == dP) dP = dP == 1.0f ? 0.0f : 1.0f;
}

void TArrow::draw() {
  const float sP = sinDeg(90.0f * p);
  const float sA = sinDeg(90.0f * a);
  plat::setColor(255, 255, 255);
  plat::setScale(0.9f + 0.1f * sP, 0.7f + 0.3f * sP);
  plat::setAlpha(sA);
  plat::setRotation(rot);
  plat::setBlend(plat::Blend::Alpha);
  // Screen y grows downward, so with rot 180 the bob runs straight up, away from the card.
  const float dx = cosDeg(rot + 90.0f) * 25.0f * sP;
  const float dy = sinDeg(rot + 90.0f) * 25.0f * sP;
  if (img) plat::drawImage(img, x + dx, y + dy);
  plat::setScale(1, 1);
  plat::setRotation(0);
}
