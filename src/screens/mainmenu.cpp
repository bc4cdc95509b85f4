/*
 * Runs the title screen: a loop that fades in, takes a choice and answers the next state. The
 * animation works by pairs of a value and its target, such as perP and dPerP; the update methods
 * move each value toward its target a little at a time. A choice that leaves stores its answer in
 * wynik and sets the fade's target, and the loop goes on drawing until the picture has gone out.
 * Settings, credits and the profile manager are called from within this loop, which then
 * continues.
 */
#include "screens/mainmenu.h"

#include <cmath>

#include "datafile/delta.h"
#include "datafile/numeric.h"
#include "datafile/txtfile.h"
#include "datafile/utf8.h"
#include "effects/bonusbow.h"
#include "effects/particle.h"
#include "gui/button.h"
#include "levels/team.h"
#include "platform/drawstate.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "screens/flasheffect.h"
#include "screens/questcontinue.h"
#include "screens/wincup.h"
#include "screens/wyborkraju.h"
#include "shellbase/autoinput.h"
#include "shellbase/devmarker.h"
#include "shellbase/options.h"
#include "shellbase/shellhooks.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"
#include "sound/globalsnd.h"

TMainMenu mainMenu;
TMenuMiniGames menuMiniGames;

namespace {

// The widget of each bar, by bar index.
constexpr std::array<const char*, TMainMenu::kBars> kBarIds = {"PLAYQUEST", "SETTINGS", "CREDITS",
                                                               "EXIT", "MORE"};

using plat::sinDegf;

}  // namespace

void TMainMenu::setup() {
  const auto texts = loadTxtFile("txt/mainMenu.txt");
  TFlashEffect::loadSpots("data/spots.dat");
  for (int i = 0; i < 3; ++i) txtHello[static_cast<size_t>(i)] = readTxtData(texts, i + 1);
  back = loadImage2("gfx/gui/mainMenu/back.jpg");
  Gui = loadGui("gfx/gui/mainMenu/MainMenu.gui");
  logo = loadImage2("gfx/gui/mainMenu/logo.png");
  pasek = loadImage2("gfx/gui/mainMenu/pasek.png");
  cardsImg = loadImage2("gfx/gui/mainMenu/cards.png");
  TFlashEffect::img = loadImage2("gfx/gui/mainMenu/flash.png");
  lights.load();
  mask = loadImage2("gfx/gui/mainGame/maska.png");
  plat::midHandleImage(mask);
  plat::setImageHandle(TFlashEffect::img, 85, 96);
  plat::setImageHandle(pasek, 250, 0);
  plat::setImageHandle(logo, static_cast<float>(plat::imageWidth(logo) / 2), 0);
  // The logo's curve runs from (512, -200) to (512, 60). Its control point takes the end's x and
  // the start's y, so x stays at 512 and the height is -200 + 260 * t * t.
  d3 = createDim(512, -200, 512, 60);
  d3.x1 = d3.w;
  d3.y1 = d3.y;
  rectsList.clear();
  for (const auto& r :
       {createDim(560, 220, 57, 68), createDim(371, 500, 60, 48), createDim(70, 310, 26, 25),
        createDim(292, 277, 30, 35), createDim(583, 526, 42, 43), createDim(688, 228, 19, 22),
        createDim(459, 312, 76, 59)})
    rectsList.push_back(r);
}

// ---------------------------------------------------------------- preparing

void TMainMenu::_prepareProfileManagerButton() {
  auto button = Gui ? Gui->getItemAs<TButton>("manager") : nullptr;
  if (!button) return;
  const auto& profile = profileManager.profile;
  button->_txt = profile ? txtHello[0] + profile->name + txtHello[1] : txtHello[2];
  button->CountDims();
}

void TMainMenu::_prepareSelf() {
  _exit = 0;
  p = 0;
  dp = startP;
  fade = 1;
  dFade = 0;
  fSpeed = 0.01f;
  for (int i = 0; i < 4; ++i) perP[static_cast<size_t>(i)] = 0;
  dPerP[0] = 1;
  guiA = dGuiA = 0;
  for (size_t i = 0; i < 2; ++i) {
    lights.lightTime[i] =
        plat::millisecs() + plat::rand(lights.minLightInterwal, lights.maxLightInterwal);
    lights.dla[i] = 1;
  }
}

// maxPaski is the index of the last bar, not a count: the loops include it, so 3 means four bars
// and MORE, at index 4, gets none. It must stay below kBars, the size of the arrays it indexes.
void TMainMenu::_prepareMore() { maxPaski = 3; }

void TMainMenu::prepare() {
  _prepareProfileManagerButton();
  _prepareSelf();
  _prepareMore();
}

// ---------------------------------------------------------------- update

void TMainMenu::_updateGUI() {
  // The widgets share one opacity. Its target becomes 1 only when the last bar has come as far as
  // startP, so the buttons appear after their bars; _prepareSelf puts both values back to 0.
  stepToward(guiA, dGuiA, guiA < dGuiA ? 0.02f : 0.05f);
  if (perP[static_cast<size_t>(maxPaski)] >= startP) dGuiA = 1;
  if (!Gui) return;
  for (auto& w : Gui->_listaObiektow) {
    w->_alpha = guiA;
    w->_dAlpha = guiA;
  }
  Gui->update();
  const std::string over = utf8::upper(Gui->_over);
  for (size_t i = 0; i < kBars; ++i) {
    if (over == kBarIds[i]) {
      // Hovering moves only a bar whose target has already been raised to startP; otherwise the
      // cursor could start a bar before its turn. A hovered bar goes on to 1 and returns to startP
      // when the cursor leaves.
      if (dPerP[i] >= startP) dPerP[i] = 1;
    } else if (dPerP[i] >= startP) {
      dPerP[i] = startP;
    }
  }
}

void TMainMenu::_updateOverAlpha() {
  for (int i = 0; i <= maxPaski; ++i)
    stepToward(overA[static_cast<size_t>(i)], doverA[static_cast<size_t>(i)], 0.04f);
}

void TMainMenu::_updateStars() {
  const int now = plat::millisecs();
  if (now <= nextStar || rectsList.empty()) return;
  // The next time counts from now, not from the moment that was due, so a long pause brings one
  // sparkle, not a burst.
  nextStar = now + 500;
  const TDim& r =
      rectsList[static_cast<size_t>(plat::rand(1, static_cast<int>(rectsList.size())) - 1)];
  createStarParticle(static_cast<float>(plat::rand(truncInt(r.x1), truncInt(r.x2))),
                     static_cast<float>(plat::rand(truncInt(r.y1), truncInt(r.y2))));
}

void TMainMenu::_updateFlashes() {
  const int now = plat::millisecs();
  if (now > nextFlash) {
    nextFlash = now + flashInterwal;
    TFlashEffect::CreateFlash(plat::rand(1, flashInterwal));
  }
  TFlashEffect::updateAll();
}

void TMainMenu::_updateLights() { lights.update(delta); }

void TMainMenu::_updatePaski() {
  const std::string over = Gui ? utf8::upper(Gui->_over) : std::string();
  for (size_t i = 0; i < kBars; ++i) doverA[i] = over == kBarIds[i] ? 1.0f : 0.0f;
  for (int i = 0; i <= maxPaski; ++i)
    stepToward(perP[static_cast<size_t>(i)], dPerP[static_cast<size_t>(i)], 0.05f);
  // Each bar starts once the one above it has come 0.3 of the way.
  for (int i = 0; i < maxPaski; ++i) {
    const auto k = static_cast<size_t>(i);
    // Raising only a target that is still below startP leaves a hovered bar's target of 1 alone.
    if (perP[k] > 0.3f && dPerP[k + 1] < startP) dPerP[k + 1] = startP;
  }
}

void TMainMenu::_updateFromOtherScreen() {
  _updateEmitters(nullptr);
  _updateParticles(nullptr);
}

void TMainMenu::update() {
  _updateSystem();
  _updateGUI();
  _updateOverAlpha();
  _updateStars();
  _updateFlashes();
  _updateLights();
  _updateEmitters(nullptr);
  _updatePaski();
  _updateParticles(nullptr);
  _updatePer();
  _updateFade();
}

// ---------------------------------------------------------------- drawing

TDim TMainMenu::countBrDim(const TDim& d, float t) {
  // The Bezier formula by powers of t: 0 gives the start, 1 the end. For d3 and t = 0.891 the
  // height is -200 + 260 * 0.794 = 6.4, cut to 6.
  const float x = d.x + 2 * t * (d.x1 - d.x) + t * t * (d.x - 2 * d.x1 + d.w);
  const float y = d.y + 2 * t * (d.y1 - d.y) + t * t * (d.y - 2 * d.y1 + d.h);
  return createSimpleDim(truncInt(x), truncInt(y));
}

void TMainMenu::_drawBack() { plat::drawImage(back, 0, 0); }

void TMainMenu::_drawFlashes() {
  const plat::DrawState plain;
  TFlashEffect::drawAll();
}

void TMainMenu::_drawCards() {
  plat::drawImage(cardsImg, static_cast<float>(cx), static_cast<float>(cy));
}

void TMainMenu::_drawLights() {
  const plat::DrawState plain;
  lights.draw();
}

void TMainMenu::_drawPaski() {
  for (int i = 0; i <= maxPaski; ++i) {
    const plat::DrawState plain;
    const auto k = static_cast<size_t>(i);
    // The sine slows the bar as it nears its place. A perP of 0 gives x = 1185, startP (0.7) gives
    // sin 63 degrees = 0.891 and x = 980, and 1 gives 955, so a hovered bar comes out another 25
    // pixels. With paskiAdd at 60 the rows lie at 360, 453, 546 and 639.
    const float s = sinDegf(90 * perP[k]);
    const float x = 955 + (1 - s) * 230;
    const float y = static_cast<float>(300 + 93 * i + paskiAdd);
    plat::drawImage(pasek, x, y);
    // The highlight is a second, red copy over the first, with overA as its opacity, so at 0 the
    // bar looks plain.
    plat::setColor(255, 0, 0);
    plat::setAlpha(overA[k]);
    plat::drawImage(pasek, x, y);
  }
}

void TMainMenu::_drawEkran() {
  // At rest p equals startP, so the logo stops short of the curve's end, with its top at y = 6,
  // not 60. When goQuest sets dp to 0, it goes back up the same way.
  const TDim at = countBrDim(d3, sinDegf(90 * p));
  plat::setScale(1, 1);
  plat::setAlpha(1);
  plat::drawImage(logo, at.x, at.y);
}

void TMainMenu::_drawMask() {
  const plat::DrawState plain;
  plat::setAlpha(fade);
  plat::drawImage(mask, 512, 384);
}

void TMainMenu::draw() {
  {
    // The picture is drawn from the plain state; each piece that sets its own
    // state (flashes, lights, particles, bars, mask) keeps it to itself.
    const plat::DrawState plain;
    _drawBack();
    _drawFlashes();
    _drawCards();
    _drawLights();
    {
      const plat::DrawState particles;
      _drawParticles(nullptr);
    }
    _drawPaski();
    _drawEkran();
    _drawGui();
    _drawMask();
  }
  // The veil sets the whole drawing state itself and leaves it to the cursor.
  _drawFade();
  _drawMouse();
}

// ---------------------------------------------------------------- the loop

std::string TMainMenu::mainLoop() {
  runLoop(
      [this] {
        prepare();
        globalSnd.playMyMusic("main-menu-1");
        _prepareDelta();
      },
      [this] {
        // What the player must know of their saved games comes first: before a name is asked
        // for a new player, who may be the one whose game it is.
        if (fade == 0) profileManager.showNotices(this);
        if (!profileManager.profile) {
          if (fade == 0) profileManager.createNewProfile();
        } else {
          _controlGUI();
          _controlKEYBOARD();
        }
        // Two ways out: the veil fully closed, or p back at 0. Each needs its target tested too,
        // because a freshly prepared menu also has fade at 1 and p at 0, but with targets of 0 and
        // startP.
        if ((fade == 1 && dFade == 1) || (p == 0 && dp == 0)) _exit = 1;
        return !_exit;
      });
  return wynik;
}

void TMainMenu::_controlGUI() {
  if (!Gui) return;
  if (Gui->clickedItem("PLAYQUEST")) goQuest();
  if (Gui->clickedItem("SETTINGS")) goSettings();
  if (Gui->clickedItem("EDITOR")) goEditor();
  if (Gui->clickedItem("CREDITS")) goCredits();
  if (Gui->clickedItem("MORE")) goMore();
  if (Gui->clickedItem("EXIT")) goExit();
  if (Gui->clickedItem("manager")) goProfileManager();
}

void TMainMenu::_controlKEYBOARD() {
  if (plat::keyHit(plat::key::Escape) > 0) goExit();
  if (!developerMarker()) return;
  // The results are only for the developer's eyes.
  const auto game = [](char key, void (*run)()) {
    // Letters are reached by their distance from A: 'B' is key::A + 1 and 'P' is key::A + 15.
    if (plat::keyHit(plat::key::A + (key - 'A')) > 0 && run) run();
  };
  game('B', menuMiniGames.findBall);
  game('P', menuMiniGames.penaltyKick);
  game('C', menuMiniGames.freeKick);
  game('R', menuMiniGames.shootOut);
  if (plat::keyHit(plat::key::A + ('M' - 'A')) > 0) winCup.mainLoop();
  const int dx =
      (plat::keyDown(plat::key::Right) ? 1 : 0) - (plat::keyDown(plat::key::Left) ? 1 : 0);
  const int dy = (plat::keyDown(plat::key::Down) ? 1 : 0) - (plat::keyDown(plat::key::Up) ? 1 : 0);
  if (dx != 0 || dy != 0) {
    cx += dx;
    cy += dy;
    plat::print("C : " + std::to_string(cx) + ", " + std::to_string(cy));
  }
}

void TMainMenu::goOut() { dFade = 1; }

void TMainMenu::goMore() {
  wynik = states::MORE;
  dFade = 1;
}

void TMainMenu::goEditor() {
  wynik = states::EDITOR;
  dFade = 1;
}

void TMainMenu::goSettings() { options.mainLoop(this); }

void TMainMenu::goCredits() {
  if (runCredits) runCredits();
}

void TMainMenu::goProfileManager() { profileManager.mainLoop(); }

void TMainMenu::goExit() {
  goOut();
  saveProfiles();
  wynik = states::END;
}

void TMainMenu::goQuest() {
  auto profile = profileManager.profile;
  if (!profile) return;
  // Only a quest that can be resumed raises the question. RESUME leaves at once, NEW goes on to
  // the choice of a team, and another answer stays in the menu with wynik untouched.
  if (profile->canResumeQuest()) {
    const std::string answer = utf8::upper(questContinue.mainLoop(this));
    if (answer == "RESUME") {
      wynik = states::RESUME_QUEST;
      goOut();
      return;
    }
    if (answer != "NEW") return;
  }
  // Leaving begins before the team choice opens and is not taken back. Without a team the loop
  // therefore still ends, and its answer names the main menu again.
  goOut();
  dp = 0;
  auto team = wyborKraju.mainLoop();
  if (!team) {
    // No team to play: nothing to start.
    wynik = states::MAIN_MENU;
    return;
  }
  profile->team = team;
  wynik = states::START_NEW_WORLD_CUP;
}

void TMainMenu::autoPlay(TAutoInput& input) {
  // Nothing to press while the bars slide or the screen fades.
  if (!profileManager.profile || fade != 0 || dFade != 0 || p != dp || dp == 0) return;
  // Escape leads to goExit, so the automatic player also leaves through the save and the fade.
  if (input.leave) {
    input.key(plat::key::Escape);
    return;
  }
  input.clickWidget(*this, "PLAYQUEST");
}
