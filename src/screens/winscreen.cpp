/*
 * Runs the summary on two chained fades: fade with its target dFade turns and sizes the panel,
 * alpha with dAlpha shows the texts. prepare resets both and gathers the row texts from the hooks
 * and the current profile, so drawing works on stored strings. Once the panel is in, _updateEfect
 * brings up the texts and starts the row clock that _updateScore follows. goOut reverses the
 * order, texts first and panel second, and mainLoop ends when the panel is gone.
 */
#include "screens/winscreen.h"

#include "datafile/txtfile.h"
#include "effects/bonusbow.h"
#include "effects/particle.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"

TWinScreen winScreen;
TWinScreenHooks TWinScreen::hooks;

namespace {

constexpr const char* kGuiPath = "gfx/gui/winScreen/winScreen.gui";
constexpr int kLeftX = 350;
constexpr int kRightX = 650;
constexpr int kMiddleX = 512;
constexpr int kRowDelayMs = 500;

std::string score(int a, int b) { return std::to_string(a) + ":" + std::to_string(b); }

std::string teamName(const std::shared_ptr<TTeam>& team) { return team ? team->nameShort : ""; }

}  // namespace

void TWinScreen::setup() {
  const auto txt = loadTxtFile("txt/level-summary.txt");
  txtGoalsS = readTxtData(txt, 2);
  txtGoalsL = readTxtData(txt, 3);
  txtPoints = readTxtData(txt, 4);
  txtCzas = readTxtData(txt, 5);
  txtDrive = readTxtData(txt, 6);
  txtTotal = readTxtData(txt, 7);
  txtPass = readTxtData(txt, 8);
  txtPnkt = readTxtData(txt, 10);
  Gui = loadGui(kGuiPath);
  // Without its button the summary could never be left: it says so and takes
  // a click anywhere or Enter instead.
  if (closesAnywhere())
    plat::print(std::string("Napotkano problem : ") + kGuiPath +
                " has no OK button; the summary closes on a click or Enter");
  font = plat::loadImageFont("gfx/gui/winScreen/font.ttf", 22, true);
  img = loadImage2("gfx/gui/winScreen/panel.png");
  yy = {240, 279, 323, 365, 407, 449, 491};
  // With the handle in the middle, the panel grows and turns about its own centre.
  plat::midHandleImage(img);
}

bool TWinScreen::closesAnywhere() const { return !Gui || !Gui->getItem("OK"); }

void TWinScreen::_prepareSelf() {
  toExit = 0;
  fade = 0;
  dFade = 1;
  alpha = 0;
  dAlpha = 0;
  ending = 0;
  showScore = 0;
}

void TWinScreen::_prepareScore() {
  const auto profile = currentProfile();
  const auto match = profile ? profile->mecz : nullptr;
  // An unset hook is an empty std::function, and calling one throws, hence the test before each
  // call.
  const auto level = hooks.level ? hooks.level() : nullptr;
  const int goalScore = hooks.goalScore ? hooks.goalScore() : 0;
  const int points = match ? match->punkty : 0;

  txtLeft[0] = teamName(match ? match->sideA : nullptr);
  txtLine[0] = match ? score(match->wynik1, match->wynik2) : score(0, 0);
  txtRight[0] = teamName(match ? match->sideB : nullptr);
  txtLeft[1] = txtGoalsS;
  txtLine[1] = level ? score(level->wynik1, level->wynik2) : score(0, 0);
  txtRight[1] = txtGoalsL;
  // An empty value makes _drawData lay the row out as left, middle and right text. txtLeft and
  // txtRight have five entries, so rows 5 and 6 must keep a non-empty value.
  txtV[0].clear();
  txtV[1].clear();
  txtLine[2] = txtPass;
  txtV[2] = hooks.bestPassTxt ? hooks.bestPassTxt() : "1.0";
  txtLine[3] = txtCzas;
  // With a goal score of 500 and 320 points the row shows 180, followed by txtPnkt.
  txtV[3] = std::to_string(goalScore - points) + txtPnkt;
  txtLine[4] = txtDrive;
  txtV[4] = std::to_string(hooks.bestPass ? hooks.bestPass() : 0);
  txtLine[5] = txtPoints;
  txtV[5] = std::to_string(points);
  txtLine[6] = txtTotal;
  txtV[6] = std::to_string(match ? match->allScore : 0);
  // No row is shown yet: _drawData skips negative values, and the first step leads to row 0.
  aktN = -1;
}

void TWinScreen::_prepareSounds() {}

void TWinScreen::prepare() {
  _prepareSelf();
  _prepareScore();
  _prepareSounds();
}

void TWinScreen::nextTxt() { showTime = plat::millisecs() + kRowDelayMs; }

void TWinScreen::_updateBack() {
  if (hooks.updateBack) hooks.updateBack();
}

void TWinScreen::_updateScore() {
  if (showScore != 1 || plat::millisecs() <= showTime) return;
  // The first step comes just over 500 ms after the texts start, so the seventh row appears after
  // about 3.5 seconds. The clamp then holds aktN at 6, which keeps the array indexes in range and
  // tells autoPlay that the rows are complete.
  aktN += 1;
  if (aktN > kRows - 1) aktN = kRows - 1;
  nextTxt();
}

void TWinScreen::_updateEfect() {
  if (ending == 0) {
    if (fade == 1 && dFade == 1) {
      dAlpha = 1;
      // This branch is entered again on later frames; showScore lets the row clock start just
      // once.
      if (showScore == 0) {
        showScore = 1;
        nextTxt();
      }
    }
  } else if (alpha == 0 && dAlpha == 0) {
    dFade = 0;
  }
}

void TWinScreen::update() {
  _updateSystem();
  _updateBack();
  _updateAlpha();
  _updateScore();
  _updateFade();
  _updateEfect();
  _updateGui();
}

void TWinScreen::_drawBack() {
  if (ekran) ekran->draw();
  plat::setColor(255, 255, 255);
  plat::setBlend(plat::Blend::Alpha);
  // One number drives size, opacity and turn: at fade 0.5 the panel is half size, half opaque and
  // turned by 180 degrees. At 1 it has made a full turn and stands upright.
  plat::setScale(fade, fade);
  plat::setAlpha(fade);
  plat::setRotation(fade * 360);
  if (img && fade > 0) plat::drawImage(img, kMiddleX, 384);
  plat::setScale(1, 1);
  plat::setRotation(0);
}

void TWinScreen::_drawData() {
  if (showScore != 1 || aktN < 0) return;
  plat::setColor(255, 255, 255);
  plat::setAlpha(alpha);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setImageFont(font);
  const int last = static_cast<int>(aktN);
  for (int i = 0; i <= last; ++i) {
    const float y = yy[i];
    if (!txtV[i].empty()) {
      plat::drawText(txtLine[i], kLeftX, y);
      // Subtracting the width lines the values up on their right edge: one 40 wide starts at 610
      // and ends at 650.
      plat::drawText(txtV[i], static_cast<float>(kRightX - plat::textWidth(txtV[i])), y);
    } else {
      plat::drawText(txtLine[i], static_cast<float>(kMiddleX - plat::textWidth(txtLine[i]) / 2), y);
      plat::drawText(txtLeft[i], kLeftX, y);
      plat::drawText(txtRight[i], static_cast<float>(kRightX - plat::textWidth(txtRight[i])), y);
    }
  }
}

void TWinScreen::draw() {
  _drawBack();
  _drawData();
  _drawGui();
  _updateEmitters(nullptr);
  _updateParticles(nullptr);
  _drawMouse();
}

void TWinScreen::goOut() {
  dAlpha = 0;
  // Without this flag _updateEfect would set dAlpha back to 1 on the next frame and the texts
  // would never fade out.
  ending = 1;
}

bool TWinScreen::closeRequested() const {
  if (!closesAnywhere()) return false;
  // Both are read every frame, so a press made during the spin-in does not
  // wait to close the summary later.
  const bool clicked = mouse.leftPressed != 0;
  const bool enter = plat::keyHit(plat::key::Enter) > 0;
  return clicked || enter;
}

std::string TWinScreen::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            if ((Gui && Gui->clickedItem("OK")) || closeRequested()) goOut();
            // Both must be 0: at the start fade is 0 as well, but dFade is 1, so the loop does not
            // end before the panel has come in.
            if (dFade == 0 && fade == 0) toExit = 1;
            return !toExit;
          });
  return "";
}

void TWinScreen::autoPlay(TAutoInput& input) {
  if (ending || aktN < kRows - 1) return;
  if (!input.clickWidget(*this, "OK")) input.key(plat::key::Enter);
}
