#include "tutorial/arrow.h"

#include <cmath>
#include <numbers>

#include "platform/graphics.h"
#include "platform/system.h"
#include "shellbase/ekran.h"

plat::ImagePtr TArrow::img;

namespace {

using plat::cosDegf;
using plat::sinDegf;

}  // namespace

void TArrow::update() {
  stepToward(a, dA, 0.05f);
  stepToward(p, dP, 0.05f);
  if (p == dP) dP = dP == 1.0f ? 0.0f : 1.0f;
}

void TArrow::draw() {
  const float sP = sinDegf(90.0f * p);
  const float sA = sinDegf(90.0f * a);
  plat::setColor(255, 255, 255);
  plat::setScale(0.9f + 0.1f * sP, 0.7f + 0.3f * sP);
  plat::setAlpha(sA);
  plat::setRotation(rot);
  plat::setBlend(plat::Blend::Alpha);
  // Screen y grows downward, so with rot 180 the bob runs straight up, away from the card.
  const float dx = cosDegf(rot + 90.0f) * 25.0f * sP;
  const float dy = sinDegf(rot + 90.0f) * 25.0f * sP;
  if (img) plat::drawImage(img, x + dx, y + dy);
  plat::setScale(1, 1);
  plat::setRotation(0);
}
