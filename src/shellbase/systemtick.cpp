/*
 * Holds the hooks through which the shell reaches the sound and profile managers, and the tick
 * that screens run in their update. The tick refreshes time and mouse, then tests for quitting,
 * then for suspension, and steps the sound last. A pause blocks inside the tick, so the screen's
 * update carries on from there afterwards.
 */
#include "shellbase/systemtick.h"

#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/deltatime.h"
#include "shellbase/options.h"
#include "shellbase/shellhooks.h"

std::string txtPaused;
plat::ImageFontPtr focusFont;

TShellHooks shellHooks;

void callHook(const std::function<void()>& hook) {
  // Calling an empty `std::function` would throw.
  if (hook) hook();
}

void callHook(const std::function<void(float)>& hook, float value) {
  if (hook) hook(value);
}

void saveProfiles() { callHook(shellHooks.saveProfiles); }

void saveOnLeaving() {
  callHook(shellHooks.settleTable);
  callHook(shellHooks.settleShootOut);
  saveProfiles();
}

bool quitRequested() {
  return plat::appTerminate() ||
         (plat::keyDown(plat::key::LAlt) && plat::keyHit(plat::key::F4) > 0);
}

void _updateSystem() {
  deltaUpdate();
  mouse.update();
  if (quitRequested()) {
    saveOnLeaving();
    plat::endProgram(0);
  }
  if (plat::appSuspended()) pauseGame();
  callHook(shellHooks.updateSound);
}

void pauseGame() {
  callHook(shellHooks.pauseSounds);
  // What the back buffer holds now: inside a screen's update, the frame just cleared.
  plat::ImagePtr back = plat::loadImage(plat::grabPixmap(0, 0, 1024, 768));
  // The test stands at the end, so the pause screen is shown at least once.
  do {
    plat::cls();
    // Refreshed on each pass, so that the first tick after the pause does not measure its whole
    // length.
    deltaUpdate();
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setBlend(plat::Blend::Alpha);
    plat::drawImage(back, 0, 0);
    plat::setAlpha(0.5f);
    plat::setColor(0, 0, 0);
    plat::drawRect(0, 0, 1024, 768);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setImageFont(focusFont);
    // Half the size, to centre the text on (512, 364): one 200 wide starts at 412.
    const int w = plat::textWidth(txtPaused) / 2;
    const int h = plat::textHeight(txtPaused) / 2;
    plat::drawText(txtPaused, static_cast<float>(512 - w), static_cast<float>(364 - h));
    plat::flip();
    if (quitRequested()) plat::endProgram(0);
  } while (plat::appSuspended());
  callHook(shellHooks.resumeSounds);
}

void _drawMouse() { mouse.draw(); }

void _drawGlobalDebugInfo() {
  if (!options.debugMode) return;
  plat::setColor(255, 255, 255);
  plat::setScale(1, 1);
  plat::setAlpha(1);
  plat::setRotation(0);
}
