/*
 * Plays an announcement as a chain of three eased values: fade for the black cover, per for the
 * panel and alpha for the texts. Each has a target (dFade, dPer, dAlpha); the update steps move
 * the values, and _updateEfekt sets the next target once the value before it has come to rest.
 * prepare starts the chain, which mainLoop sees to, and dismiss reverses it back to black. Derived
 * screens hook in through the virtual functions.
 */
#include "screens/resultscreen.h"

#include <cmath>
#include <utility>

#include "datafile/delta.h"
#include "effects/konfetti.h"
#include "gui/textdraw.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"
#include "sound/globalsnd.h"

namespace {

using plat::sinDegf;

}  // namespace

void endQuest() {
  if (auto& profile = profileManager.profile) profile->questLevel = nullptr;
}

TResultScreen::TResultScreen(Files files, std::string result)
    : files_(std::move(files)), result_(std::move(result)) {}

void TResultScreen::setup() {
  const auto texts = loadTxtFile(files_.txt);
  Gui = loadGui(files_.gui);
  txtGratulacje = readTxtData(texts, 1);
  txtInfo = readTxtData(texts, 2);
  readMoreTexts(texts);
  img = plat::loadImage(files_.back);
  panel = plat::loadImage(files_.panel);
  font = plat::loadImageFont("gfx/fonts/font.ttf", 24, true);
  // The handle moves to the middle so _drawPanel can place, scale and turn the panel about its
  // centre.
  plat::midHandleImage(panel);
}

void TResultScreen::readMoreTexts(const TTxtFilePtr&) {}

void TResultScreen::prepare() {
  // per and dPer are not set here: they start at 0, and the closing run brings both back to 0
  // before it darkens the screen.
  fade = 1;
  dFade = 0;
  alpha = 0;
  dAlpha = 0;
  _prepareKonfetti();
  in = 1;
  if (endsLost) {
    globalSnd.loseLevel();
    endQuest();
  }
}

// ---------------------------------------------------------------- update

void TResultScreen::_updatePer() {
  if (per < dPer) {
    per += 0.02f * delta;
    // Clamping makes per land exactly on its target, which the == tests in _updateEfekt need. From
    // 0 to 1 takes 50 frame units.
    if (per > dPer) per = dPer;
  } else if (per > dPer) {
    per -= 0.02f * delta;
    if (per < dPer) per = dPer;
  }
}

void TResultScreen::_updateEfekt() {
  if (in == 1) {
    if (fade == 0 && dFade == 0) dPer = 1;
    if (per == 1 && dPer == 1) dAlpha = 1;
  } else {
    // A dismissal with per at 0.4 finds alpha and dAlpha both 0, so dPer turns to 0 and the panel
    // shrinks from 0.4; dFade waits until per is 0.
    if (alpha == 0 && dAlpha == 0) dPer = 0;
    if (per == 0 && dPer == 0) dFade = 1;
  }
}

void TResultScreen::_updateBehindPanel() {
  if (konfetti) _updateKonfetti();
}

void TResultScreen::update() {
  _updateSystem();
  _updateFade();
  _updatePer();
  _updateAlpha();
  // Runs after the three movers, so it judges this frame's values; per follows a new dPer from the
  // next frame.
  _updateEfekt();
  _updateBehindPanel();
  _updateGui();
}

// ---------------------------------------------------------------- drawing

void TResultScreen::_drawBack() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setRotation(0);
  plat::setScale(1, 1);
  plat::drawImage(img, 0, 0);
}

void TResultScreen::_drawBehindPanel() {
  if (konfetti) _drawKonfetti();
}

void TResultScreen::_drawPanel() {
  // The sine makes the panel slow down as it opens: at per 0.5, s is about 0.71, so scale and
  // opacity are 0.71 and the panel still has about 53 degrees to turn.
  const float s = sinDegf(90 * per);
  plat::setScale(s, s);
  plat::setAlpha(s);
  plat::setColor(255, 255, 255);
  plat::setRotation(180 * (1 - s));
  plat::drawImage(panel, 512, 384);
}

void TResultScreen::drawCentred(const std::string& text, int y) {
  mySetImageFont(font);
  plat::setImageFont(font);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(alpha);
  plat::drawText(text, static_cast<float>(512 - plat::textWidth(text) / 2), static_cast<float>(y));
}

void TResultScreen::drawTexts(const std::string& title, const std::string& paragraph) {
  plat::setColor(255, 255, 255);
  drawCentred(title, 240);
  drawSpecText(paragraph, 310, 320, 400, "CENTER", -1, font, 1);
}

void TResultScreen::_drawInfo() { drawTexts(txtGratulacje, txtInfo); }

void TResultScreen::draw() {
  _drawBack();
  _drawBehindPanel();
  _drawPanel();
  _drawInfo();
  _drawGui();
  _drawFade();
  // The pointer stays visible, so the player can find the button.
  _drawMouse();
}

// ---------------------------------------------------------------- the loop

void TResultScreen::dismiss() {
  dAlpha = 0;
  in = 0;
}

std::string TResultScreen::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            if (plat::keyHit(plat::key::Escape) > 0 || plat::keyHit(plat::key::Enter) > 0 ||
                (Gui && Gui->clickedItem("ok")))
              dismiss();
            // prepare leaves fade at 1 but dFade at 0, so testing both keeps the loop from ending
            // on the opening black.
            if (fade == 1 && dFade == 1) return false;
            // A closed window ends the announcement at once, with its usual answer.
            if (plat::appTerminate()) return false;
            // This screen's own step comes after its end test.
            afterFrame();
            return true;
          });
  return result_;
}

void TResultScreen::autoPlay(TAutoInput& input) {
  if (in != 1 || alpha < 1) return;
  if (!input.clickWidget(*this, "ok")) input.key(plat::key::Enter);
}
