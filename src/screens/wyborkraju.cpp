/*
 * Lets the player pick one team from a paged grid and returns it. createTeamsList copies the
 * current page into listaDruzyn, and hit test, drawing and automatic play share the same cell
 * positions. Two fades multiply: alpha covers panel, flags and name, while oldA and newA
 * cross-fade the page left behind and the page shown. prepare builds the first page and starts the
 * fade-in; confirming sets dAlpha to 0, and the loop ends once alpha has reached 0 too.
 */
#include "screens/wyborkraju.h"

#include <algorithm>

#include "datafile/delta.h"
#include "datafile/txtfile.h"
#include "gui/guiobject.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens/mainmenu.h"
#include "shellbase/autoinput.h"
#include "shellbase/systemtick.h"

TWyborKraju wyborKraju;

namespace {

constexpr float kFadeRate = 0.05f;

void drawCentred(const plat::ImageFontPtr& font, const std::string& text, int cx, int y) {
  // The font goes first because textWidth is not told which font to measure with.
  plat::setImageFont(font);
  plat::drawText(text, static_cast<float>(cx - plat::textWidth(text) / 2), static_cast<float>(y));
}

}  // namespace

void TWyborKraju::setup() {
  txtPick = readTxtData(loadTxtFile("txt/wyborKraju.txt"), 1);
  back = plat::loadImage("gfx/gui/wyborKraju/back.png");
  obwodka = plat::loadImage("gfx/gui/wyborKraju/obwodka.png");
  if (back) plat::midHandleImage(back);
  if (obwodka) plat::midHandleImage(obwodka);
  Gui = loadGui("gfx/gui/wyborKraju/wyborKraju.gui");
  font = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 24, true);
}

void TWyborKraju::createTeamsList() {
  listaDruzyn.clear();
  int i = 0;
  for (const auto& team : teamsList) {
    if (!team) continue;
    // i counts the teams that exist, so null entries leave no gap in the grid. With startI at 32
    // the page takes numbers 32 to 63.
    if (i >= startI && i <= startI + kPerPage - 1) listaDruzyn.push_back(team);
    ++i;
  }
}

void TWyborKraju::nextSite() {
  oldA = 1;
  newA = 0;
  startI = startI == 0 ? kPerPage : 0;
  // The copy must come before createTeamsList, which clears listaDruzyn; otherwise there would be
  // no old page to fade out.
  oldList = listaDruzyn;
  createTeamsList();
}

void TWyborKraju::prepare() {
  startI = 0;
  createTeamsList();
  // The target has to be 1 before the loop starts, as dAlpha and alpha both at 0 mean the screen
  // is done.
  dAlpha = 1;
  alpha = 0;
  plat::flushKeys();
  plat::flushMouse();
  pickedTeam = nullptr;
  mouse.clear();
}

void TWyborKraju::_updateTeams() {
  // The clamps end the fades on exactly 0 and 1, and mainLoop relies on that 0 before it accepts
  // "next". At a delta of 1 a page turn takes about 20 updates.
  oldA = std::max(0.0f, oldA - kFadeRate * delta);
  newA = std::min(1.0f, newA + kFadeRate * delta);
  overT = nullptr;
  for (size_t k = 0; k < listaDruzyn.size(); ++k) {
    const int i = static_cast<int>(k);
    // Shared edges go to the later cell: the last hit wins.
    if (mouse.inRect(cellX(i) - 27, cellY(i) - 20, 55, 40)) overT = listaDruzyn[k];
  }
  // A click beside the flags keeps the earlier pick, and a click on another flag replaces it.
  if (overT && mouse.leftPressed) pickedTeam = overT;
  if (!Gui) return;
  if (auto exit = Gui->getItem("exit")) exit->setState(1, pickedTeam ? 1 : 0);
}

void TWyborKraju::update() {
  _updateTeams();
  _updateSystem();
  _updateGui();
  _updateAlpha();
}

TTeamPtr TWyborKraju::mainLoop() {
  runLoop([this] { prepare(); },
          [this] {
            if (plat::keyHit(plat::key::Escape) > 0) plat::endProgram(0);
            // The end test comes before the clicks of the frame.
            if (dAlpha == 0 && alpha == 0) return false;
            if (alpha == 1 && Gui) {
              if (Gui->clickedItem("EXIT")) dAlpha = 0;
              // A page turn waits until the last one has faded out, so oldList is not swapped
              // while still visible.
              if (oldA == 0 && Gui->clickedItem("next")) nextSite();
            }
            return true;
          });
  const auto at = std::find(teamsList.begin(), teamsList.end(), pickedTeam);
  if (at != teamsList.end()) teamsList.erase(at);
  return pickedTeam;
}

void TWyborKraju::_drawBack() { mainMenu.draw(); }

void TWyborKraju::_drawPanel() {
  plat::setColor(255, 255, 255);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(alpha);
  plat::setRotation(0);
  plat::setScale(1, 1);
  if (back) plat::drawImage(back, 512, 384);
  plat::setColor(0, 0, 0);
  drawCentred(font, txtPick, 512, 190);
}

void TWyborKraju::_drawOldList() {
  // _drawPanel leaves the colour black for its text; without white the flags of both lists would
  // be drawn black.
  plat::setColor(255, 255, 255);
  for (size_t k = 0; k < oldList.size(); ++k) {
    const int i = static_cast<int>(k);
    plat::setAlpha(alpha * oldA);
    plat::setBlend(plat::Blend::Alpha);
    if (oldList[k] && oldList[k]->flag)
      plat::drawImage(oldList[k]->flag, static_cast<float>(cellX(i)), static_cast<float>(cellY(i)));
  }
}

void TWyborKraju::_drawTeam() {
  _drawOldList();
  for (size_t k = 0; k < listaDruzyn.size(); ++k) {
    const auto& team = listaDruzyn[k];
    const float x = static_cast<float>(cellX(static_cast<int>(k)));
    const float y = static_cast<float>(cellY(static_cast<int>(k)));
    plat::setAlpha(alpha * newA);
    // Set again for each flag, because the highlight below leaves the light blend on.
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    if (team == pickedTeam && obwodka) plat::drawImage(obwodka, x, y);
    if (team->flag) plat::drawImage(team->flag, x, y);
    if (team == overT && team->flag) {
      plat::setBlend(plat::Blend::Light);
      plat::setAlpha(0.3f * alpha * newA);
      plat::drawImage(team->flag, x, y);
    }
  }
}

void TWyborKraju::_drawTeamInfo() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(alpha);
  plat::setColor(0, 0, 0);
  // The picked team's name takes precedence over that of the flag under the mouse.
  const TTeamPtr shown = pickedTeam ? pickedTeam : overT;
  if (shown) drawCentred(font, shown->name, 400, 557);
  plat::setColor(255, 255, 255);
}

void TWyborKraju::draw() {
  _drawBack();
  _drawPanel();
  _drawTeam();
  _drawTeamInfo();
  _drawGui();
}

void TWyborKraju::autoPlay(TAutoInput& input) {
  if (alpha != 1 || dAlpha != 1 || listaDruzyn.empty()) return;
  if (!pickedTeam) {
    // The empty list was ruled out above, so the modulo never divides by zero. With 32 flags a
    // seed of 70 gives cell 6, clicked at 380, 320.
    const int k = static_cast<int>(input.seed % listaDruzyn.size());
    input.click(cellX(k), cellY(k));
    return;
  }
  input.clickWidget(*this, "exit");
}
