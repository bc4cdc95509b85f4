#include "screens/ingamemenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "datafile/delta.h"
#include "datafile/txtfile.h"
#include "gui/button.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/options.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"

TInGameMenu inGameMenu;

namespace {

int retriesLeft() {
  const auto profile = currentProfile();
  return profile ? profile->CRetry : 0;
}

}  // namespace

void TInGameMenu::setup() {
  const auto texts = loadTxtFile("txt/inGameMenu.txt");
  txtRetry = readTxtData(texts, 1);
  txtRetry1 = readTxtData(texts, 2);
  txtRetry2 = readTxtData(texts, 3);
  txtNoRetry = readTxtData(texts, 4);
  img = plat::loadImage("gfx/gui/inGameMenu/panel.png");
  if (img) plat::midHandleImage(img);
  Gui = loadGui("gfx/gui/inGameMenu/inGameMenu.gui");
  // One resting place per widget the layout has, however many that is.
  tab.clear();
  for (const auto& w : Gui->_listaObiektow)
    tab.push_back(w ? createSimpleDim(static_cast<int>(w->dim.x), static_cast<int>(w->dim.y))
                    : TDim{});
  // A layout without a restart button has no caption to count retries on.
  if (auto restart = Gui->getItemAs<TButton>("restart")) txtBut = restart->_txt;
}

// ---------------------------------------------------------------- drawing

void TInGameMenu::_drawBack() {
  if (ekran) ekran->draw();
  plat::setScale(1, 1);
  plat::setAlpha(alpha);
  plat::setColor(255, 255, 255);
  plat::setRotation(0);
}

void TInGameMenu::_drawPanel() {
  plat::setScale(1, 1);
  plat::setAlpha(alpha);
  plat::setColor(255, 255, 255);
  plat::setRotation(0);
  plat::setBlend(plat::Blend::Alpha);
  if (img) plat::drawImage(img, 512, 384 - jumpH);
}

void TInGameMenu::draw() {
  _drawBack();
  _drawFade();
  _drawPanel();
  _drawGui();
  _drawMouse();
}

// ---------------------------------------------------------------- update

void TInGameMenu::cutJump() {
  jump /= 2.5f;
  if (jump < 1) jump = 0;
  jSpeed *= 1.5f;
  if (jSpeed > 1) jSpeed = 1;
}

// The event panel's bounce with this menu's constants: a rise that reaches the
// top turns the phase round and starts it down in the same update, so the
// panel never rests a frame at a top; only a landing cuts the amplitude.
void TInGameMenu::_updateJump() {
  if (jumpPer < dJumpPer) {
    jumpPer += jSpeed * delta;
    if (jumpPer >= dJumpPer) {
      if (jump == 1000) _exit = 1;
      jumpPer = dJumpPer;
      dJumpPer = 0;
    }
  }
  if (jumpPer > dJumpPer) {
    jumpPer -= jSpeed * delta;
    if (jumpPer <= dJumpPer) {
      jumpPer = dJumpPer;
      dJumpPer = 1;
      cutJump();
    }
  }
  jumpH = std::sin(static_cast<float>(std::numbers::pi) / 2 * jumpPer) * jump;
}

void TInGameMenu::_updateBack() {
  // The table behind stands still while the menu is open.
}

void TInGameMenu::_updateGUI() {
  if (!Gui) return;
  const auto& widgets = Gui->_listaObiektow;
  for (size_t i = 0; i < widgets.size() && i < tab.size(); ++i) {
    if (!widgets[i]) continue;
    widgets[i]->_alpha = gAlpha * alpha;
    widgets[i]->_dAlpha = gAlpha * alpha;
    widgets[i]->dim.y = tab[i].y - jumpH;
  }
  Gui->update();
}

void TInGameMenu::restWidgets() {
  if (!Gui) return;
  const auto& widgets = Gui->_listaObiektow;
  for (size_t i = 0; i < widgets.size() && i < tab.size(); ++i)
    if (widgets[i]) widgets[i]->dim.y = tab[i].y;
}

void TInGameMenu::_updateState() {
  if (state == MenuState::Begin) {
    _updateJump();
    if (jump == 0) {
      gAlpha += 0.05f * delta;
      if (gAlpha > 1) gAlpha = 1;
      if (gAlpha == 1) state = MenuState::Rest;
    }
  } else if (state == MenuState::End) {
    _updateJump();
  }
}

void TInGameMenu::update() {
  _updateSystem();
  _updateBack();
  _updateAlpha();
  _updateFade();
  _updateGUI();
  _updateState();
}

// ---------------------------------------------------------------- the loop

void TInGameMenu::prepare() {
  toExit = 0;
  wynik = RESUME;
  dAlpha = 1;
  alpha = 0;
  dFade = 0.7f;
  fade = 0;
  jSpeed = 0.04f;
  jump = 1000;
  jumpPer = 1;
  dJumpPer = 0;
  _exit = 0;
  gAlpha = 0;
  // The last fly-out left the buttons high above the panel; the restart
  // button's click area is measured from its point, so it goes home first,
  // where the buttons rest and are clicked.
  restWidgets();
  if (auto restart = Gui ? Gui->getItemAs<TButton>("restart") : nullptr) {
    restart->_txt = txtBut + "(" + std::to_string(retriesLeft()) + ")";
    restart->countDims();
  }
  cutJump();
  state = MenuState::Begin;
}

std::string TInGameMenu::mainLoop(TEkran* behind) {
  runLoop(
      [&] {
        ekran = behind;
        prepare();
      },
      [this] {
        _controlGUI();
        _controlKEYBOARD();
        if (dAlpha == 0 && alpha == 0) toExit = 1;
        // A closed window ends every loop; play would go on.
        if (plat::appTerminate()) toExit = 1;
        return !toExit;
      });
  return wynik;
}

std::string TInGameMenu::retryQuestion(int retries) const {
  if (retries == 0) return txtNoRetry;
  if (retries == 1) return txtRetry;
  return txtRetry1 + std::to_string(retries) + txtRetry2;
}

void TInGameMenu::_controlGUI() {
  if (!Gui) return;
  if (Gui->clickedItem("RESTART")) {
    const int retries = retriesLeft();
    if (retries == 0) {
      popUp(txtNoRetry, this);
      return;
    }
    if (yesOrNo(retryQuestion(retries), this)) {
      wynik = RESTART;
      dAlpha = 0;
    }
  }
  if (Gui->clickedItem("RESUME")) {
    wynik = RESUME;
    goOut();
  }
  if (Gui->clickedItem("OPTIONS")) goOptions();
  if (Gui->clickedItem("MAINMENU")) {
    wynik = states::MAIN_MENU;
    goOut();
  }
  if (Gui->clickedItem("HELP")) goHelp();
}

void TInGameMenu::goOut() {
  jump = 1000;
  jumpPer = 0;
  dJumpPer = 1;
  jSpeed = 0.05f;
  dFade = 0;
  dAlpha = 0;
  state = MenuState::End;
}

void TInGameMenu::_controlKEYBOARD() {
  if (plat::keyHit(plat::key::Escape) > 0) {
    wynik = RESUME;
    dAlpha = 0;
  }
}

void TInGameMenu::goOptions() { options.mainLoop(this); }

void TInGameMenu::goHelp() {
  fadeMeDown();
  if (runHelp) runHelp();
  fadeMeUp();
}

namespace {

// The frozen menu under a black cover.
void drawCovered(TInGameMenu& menu, float cover) {
  menu.draw();
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(cover);
  plat::setColor(0, 0, 0);
  plat::drawRect(0, 0, 1024, 768);
  plat::setColor(255, 255, 255);
}

}  // namespace

// The covers run inside the menu's loop, as frames of their own: the menu is
// drawn but not updated.
void TInGameMenu::fadeMeDown() {
  float cover = 0;
  const auto frame = [&] {
    cover = std::min(1.0f, cover + 0.05f * delta);
    _updateSystem();
    drawCovered(*this, cover);
  };
  while (runFrame(frame, [&] { return cover != 1 && !plat::appTerminate(); })) {
  }
}

void TInGameMenu::fadeMeUp() {
  float cover = 1;
  const auto frame = [&] {
    cover = std::max(0.0f, cover - 0.05f * delta);
    _updateSystem();
    drawCovered(*this, cover);
  };
  while (runFrame(frame, [&] { return cover != 0 && !plat::appTerminate(); })) {
  }
}

void TInGameMenu::autoPlay(TAutoInput& input) {
  // Back to the game once the buttons are shown.
  if (state == MenuState::Rest && dAlpha == 1) {
    if (!input.clickWidget(*this, "RESUME", 5)) input.key(plat::key::Escape, 5);
  } else
    input.wait(1);
}
