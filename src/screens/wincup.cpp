/*
 * Hands the shared result screen its text, layout, pictures and follow-up state, and supplies the
 * layers behind its panel. Updating and drawing are split: _updateBehindPanel moves the lights,
 * confetti and flashes on, and _drawBehindPanel paints from back to front, so the trophy covers
 * the cards where they overlap. The positions of the cards and the trophy are plain members, so a
 * shift made in afterFrame shows at the next draw.
 */
#include "screens/wincup.h"

#include "datafile/delta.h"
#include "effects/konfetti.h"
#include "platform/drawstate.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens/flasheffect.h"
#include "shellbase/devmarker.h"
#include "shellbase/states.h"

TWinCup winCup;

TWinCup::TWinCup()
    : TResultScreen({"txt/winCup.txt", "gfx/gui/winCup/wincup.gui", "gfx/gui/winCup/back.jpg",
                     "gfx/gui/winCup/panel.png"},
                    states::MAIN_MENU) {
  konfetti = true;
}

void TWinCup::setup() {
  TResultScreen::setup();
  cardsImg = plat::loadImage("gfx/gui/winCup/karty.png");
  cupImg = plat::loadImage("gfx/gui/winCup/cup.png");
  lights.load();
}

void TWinCup::prepare() {
  TResultScreen::prepare();
  endQuest();
}

// ---------------------------------------------------------------- update

void TWinCup::_updateLights() { lights.update(delta); }

void TWinCup::_updateFlashes() {
  const int now = plat::millisecs();
  // The next time counts from now, so a long frame brings one flash and not a burst: at 1000 ms a
  // flash is made and the next waits until after 1400.
  if (now > nextFlash) {
    nextFlash = now + flashInterwal;
    TFlashEffect::CreateFlash(plat::rand(1, flashInterwal));
  }
  TFlashEffect::updateAll();
}

void TWinCup::_updateBehindPanel() {
  _updateLights();
  _updateKonfetti();
  _updateFlashes();
}

// ---------------------------------------------------------------- drawing

// The pieces behind the panel are drawn from the plain state the background
// leaves; the flashes and the lights keep their own state to themselves.
void TWinCup::_drawFlashes() {
  const plat::DrawState plain;
  TFlashEffect::drawAll();
}

void TWinCup::_drawCards() {
  plat::drawImage(cardsImg, static_cast<float>(cx), static_cast<float>(cy));
}

void TWinCup::_drawCup() {
  plat::drawImage(cupImg, static_cast<float>(cupX), static_cast<float>(cupy));
}

void TWinCup::_drawLights() {
  const plat::DrawState plain;
  lights.draw();
}

void TWinCup::_drawBehindPanel() {
  _drawFlashes();
  _drawCards();
  _drawCup();
  _drawLights();
  _drawKonfetti();
}

// ---------------------------------------------------------------- developer keys

void TWinCup::afterFrame() {
  if (!developerMarker()) return;
  // Opposite arrows cancel out, as 1 - 1 = 0. A held key shifts the cards by one pixel a call.
  const int dx =
      (plat::keyDown(plat::key::Right) ? 1 : 0) - (plat::keyDown(plat::key::Left) ? 1 : 0);
  const int dy = (plat::keyDown(plat::key::Down) ? 1 : 0) - (plat::keyDown(plat::key::Up) ? 1 : 0);
  if (dx == 0 && dy == 0) return;
  cx += dx;
  cy += dy;
  plat::print("C : " + std::to_string(cx) + ", " + std::to_string(cy));
}
