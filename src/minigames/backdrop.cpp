/*
 * Draws the shared mini-game backdrop back to front, resetting colour, scale, rotation, blend and
 * alpha in between, because the earlier layers may change them.
 */
#include "minigames/backdrop.h"

#include "minigames/eventpanel.h"
#include "platform/graphics.h"

TEkran* miniGameTable = nullptr;

void drawMiniGameBack(TEkran* behind, float alpha) {
  if (TEkran* screen = behind ? behind : miniGameTable) screen->draw();
  eventPanel._drawFade();
  plat::setColor(255, 255, 255);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(alpha);
  plat::setBlend(plat::Blend::Alpha);
  if (eventPanel.img) plat::drawImage(eventPanel.img, 512, 384);
}
