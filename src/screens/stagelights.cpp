/*
 * Runs two independent flares: each light's brightness la climbs to its target dla, which then
 * drops to 0 so that the light fades. load must come before draw, and update moves the state that
 * draw reads.
 */
#include "screens/stagelights.h"

#include <cmath>

#include "datafile/txtfile.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

using plat::sinDegf;

}  // namespace

void TStageLights::load() {
  light[0] = loadImage2("gfx/gui/mainMenu/light-left.png");
  light[1] = loadImage2("gfx/gui/mainMenu/light-right.png");
  plat::setImageHandle(light[0], 0, 0);
  plat::setImageHandle(light[1], 253, 0);
}

void TStageLights::update(float frameDelta) {
  const int now = plat::millisecs();
  for (size_t i = 0; i < 2; ++i) {
    // lightTime starts at 0, so both lights flare as soon as the clock is past 0.
    if (now > lightTime[i]) {
      lightTime[i] = now + plat::rand(minLightInterwal, maxLightInterwal);
      dla[i] = 1;
    }
    // A light that gets to full brightness starts to fade in the same frame,
    // so it never shows quite full.
    if (la[i] < dla[i]) {
      la[i] += 0.01f * frameDelta;
      if (la[i] > dla[i]) {
        la[i] = dla[i];
        dla[i] = 0;
      }
    }
    if (la[i] > dla[i]) {
      la[i] -= 0.01f * frameDelta;
      if (la[i] < dla[i]) {
        la[i] = dla[i];
        dla[i] = 0;
      }
    }
  }
}

void TStageLights::draw() const {
  plat::setColor(255, 255, 255);
  plat::setScale(1, 1);
  plat::setBlend(plat::Blend::Light);
  // The sine rounds off the peak: la 0.5 gives an opacity of about 0.35.
  plat::setAlpha(sinDegf(90 * la[0]) * 0.5f);
  plat::drawImage(light[0], 0, 0);
  plat::setAlpha(sinDegf(90 * la[1]) * 0.5f);
  plat::drawImage(light[1], 1024, 0);
}
