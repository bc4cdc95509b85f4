#include "screens/losescreen.h"

#include "effects/bonusbow.h"
#include "effects/particle.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"

TLoseScreen loseScreen;

void TLoseScreen::setup() {
  Gui = loadGui("gfx/gui/loseScreen/loseScreen.gui");
  img = plat::loadImage("gfx/gui/loseScreen/panel.png");
  if (img) plat::midHandleImage(img);
}

void TLoseScreen::_drawBack() {
  // The table draws its particles too.
  _drawBehind(alpha);
  if (img) plat::drawImage(img, 400, 300);
}

void TLoseScreen::draw() {
  _drawBack();
  _drawGui();
  _drawFade();
  _drawMouse();
}

void TLoseScreen::_updateBack() {
  // The table behind stands still under the overlay.
}

void TLoseScreen::update() {
  _updateSystem();
  _updateBack();
  _updateAlpha();
  _updateEmitters(nullptr);
  _updateParticles(nullptr);
  _updateGui();
}

void TLoseScreen::prepare() {
  toExit = 0;
  wynik.clear();
  // Shown at once: the table behind already tells the level is over.
  alpha = 1;
  dAlpha = 1;
  fade = 0;
  dFade = 0;
}

void TLoseScreen::goRESTART() {
  dAlpha = 0;
  wynik = RESTART;
}

void TLoseScreen::goMAIN_MENU() {
  wynik = states::MAIN_MENU;
  dAlpha = 0;
}

std::string TLoseScreen::mainLoop(TEkran* behind) {
  runLoop(
      [&] {
        ekran = behind;
        prepare();
      },
      [this] {
        if (Gui && Gui->clickedItem("RESTART")) goRESTART();
        if (Gui && Gui->clickedItem("MAIN-MENU")) goMAIN_MENU();
        if (dAlpha == 0 && alpha == 0) toExit = 1;
        // A closed window, or a layout without its buttons, must not hold the
        // program here: the level ends toward the menu.
        if (!toExit && (plat::appTerminate() || !Gui || !Gui->getItem("MAIN-MENU") ||
                        !Gui->getItem("RESTART"))) {
          if (wynik.empty()) wynik = states::MAIN_MENU;
          toExit = 1;
        }
        return !toExit;
      });
  return wynik;
}

void TLoseScreen::autoPlay(TAutoInput& input) {
  // Back to the menu, as a player who has had enough would; a restart here
  // could repeat a lost level for ever.
  if (dAlpha == 1)
    input.clickWidget(*this, "MAIN-MENU", 5);
  else
    input.wait(1);
}
