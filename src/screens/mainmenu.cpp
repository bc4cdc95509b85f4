#include "screens/mainmenu.h"

#include "gui/mouse.h"
#include "levels/team.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "shell/base/options.h"
#include "shell/base/shellhooks.h"
#include "shell/base/systemtick.h"

TMainMenu mainMenu;

namespace {

constexpr int kButtonW = 240;
constexpr int kButtonH = 56;
constexpr int kButtonX = 512 - kButtonW / 2;
constexpr int kPlayY = 320;
constexpr int kOptionsY = 400;
constexpr int kQuitY = 480;

void drawButton(const plat::ImageFontPtr& font, int y, const std::string& text, bool over) {
  plat::setColor(over ? 60 : 30, over ? 120 : 90, over ? 70 : 50);
  plat::setAlpha(1);
  plat::drawRect(kButtonX, static_cast<float>(y), kButtonW, kButtonH);
  plat::setColor(240, 240, 220);
  plat::setImageFont(font);
  const int w = plat::textWidth(text);
  const int h = plat::textHeight(text);
  plat::drawText(text, static_cast<float>(512 - w / 2), static_cast<float>(y + (kButtonH - h) / 2));
}

// Until the profile screens and team choice exist, "Play" uses one profile
// named "Player" with a team drawn at random, so the tournament and the card
// table can be reached from the menu.
std::string playQuest() {
  auto& profile = profileManager.profile;
  if (!profile) {
    auto p = std::make_shared<TProfile>();
    p->name = "Player";
    p->updateProfileData();
    p->url = profilesPath() + p->getMyID() + "/profile.dat";
    profile = p;
  }
  setCurrentProfile(profile);
  if (profile->canResumeQuest()) return "RESUME-QUEST";
  if (!profile->team) profile->team = getTeamById(plat::rand(1, 32));
  return profile->team ? "START-NEW-WORLD-CUP" : "MAIN-MENU";
}

}  // namespace

void TMainMenu::setup() {
  titleFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 72, true);
  font = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 28, true);
}

void TMainMenu::prepare() {
  _exit = 0;
  wynik = "END";
  fade = 1;
  dFade = 0;
  alpha = 1;
  dAlpha = 1;
}

void TMainMenu::update() {
  _updateSystem();
  _updateFade();
  _updateAlpha();
}

void TMainMenu::draw() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(1);
  plat::setColor(16, 60, 32);
  plat::drawRect(0, 0, 1024, 768);
  plat::setColor(240, 240, 220);
  plat::setImageFont(titleFont);
  const std::string title = "Vantorra";
  plat::drawText(title, static_cast<float>(512 - plat::textWidth(title) / 2), 200);
  drawButton(font, kPlayY, "Play", mouse.inRect(kButtonX, kPlayY, kButtonW, kButtonH));
  drawButton(font, kOptionsY, "Options", mouse.inRect(kButtonX, kOptionsY, kButtonW, kButtonH));
  drawButton(font, kQuitY, "Quit", mouse.inRect(kButtonX, kQuitY, kButtonW, kButtonH));
  _drawFade();
  _drawMouse();
}

std::string TMainMenu::mainLoop() {
  prepare();
  _prepareDelta();
  while (!_exit) {
    plat::cls();
    update();
    draw();
    plat::flip();
    if (dFade == 0) {
      const bool click = mouse.leftPressed != 0;
      if (plat::keyHit(plat::key::Escape) > 0 ||
          (click && mouse.inRect(kButtonX, kQuitY, kButtonW, kButtonH))) {
        saveProfiles();
        wynik = "END";
        dFade = 1;
      } else if (plat::keyHit(plat::key::Enter) > 0 ||
                 (click && mouse.inRect(kButtonX, kPlayY, kButtonW, kButtonH))) {
        wynik = playQuest();
        dFade = 1;
      } else if (plat::keyHit(plat::key::A + ('O' - 'A')) > 0 ||
                 (click && mouse.inRect(kButtonX, kOptionsY, kButtonW, kButtonH))) {
        options.mainLoop(this);
      }
    }
    if (fade == 1 && dFade == 1) _exit = 1;
  }
  return wynik;
}
