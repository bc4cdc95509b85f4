/*
 * Runs a modal panel in a loop of its own: prepare starts the fade in, and a click on MENU makes
 * _controlGUI turn the target alpha to 0, after which mainLoop keeps running until the fade out is
 * complete.
 */
#include "extras/freeplay.h"

#include "extras/freeplaylayout.h"
#include "platform/graphics.h"
#include "shellbase/systemtick.h"

TFreePlay freePlay;

TFreePlay::TFreePlay() { id = "FREE-PLAY"; }

void TFreePlay::setup() {
  Gui = loadGui("gfx/gui/freePlay/freeplay.gui");
  img = plat::loadImage("gfx/gui/freePlay/panel.png");
}

void TFreePlay::prepare(TEkran* screen) {
  toExit = 0;
  ekran = screen;
  dAlpha = 1;
  alpha = 0;
  wynik.clear();
}

std::string TFreePlay::mainLoop(TEkran* screen) {
  runLoop([&] { prepare(screen); },
          [this] {
            _controlGUI();
            // Both tests are needed: alpha is also 0 right after prepare, but dAlpha is then 1, so
            // the panel stays open.
            if (dAlpha == 0 && alpha == 0) toExit = 1;
            return !toExit;
          });
  return wynik;
}

void TFreePlay::update() {
  _updateSystem();
  _updateAlpha();
  _updateGui();
}

void TFreePlay::_drawBack() {
  _drawBehind(alpha);
  if (img) plat::drawImage(img, freeplaylayout::kPanelX, freeplaylayout::kPanelY);
}

void TFreePlay::draw() {
  _drawBack();
  _drawGui();
}

void TFreePlay::_controlGUI() {
  if (Gui && Gui->clickedItem("MENU")) {
    dAlpha = 0;
    wynik.clear();
  }
}
