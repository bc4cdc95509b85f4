#include "shell/loadingscreen.h"

#include <utility>

#include "cards/carddata.h"
#include "datafile/txtfile.h"
#include "editor/editor.h"
#include "effects/caption.h"
#include "effects/konfetti.h"
#include "effects/particle.h"
#include "extras/moregames.h"
#include "gui/theme.h"
#include "levels/levelmanager.h"
#include "levels/team.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/penaltykick.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "profiles/profilemanager.h"
#include "profiles/teksty.h"
#include "screens/entertext.h"
#include "screens/fazapucharowa.h"
#include "screens/ingamemenu.h"
#include "screens/losegame.h"
#include "screens/losescreen.h"
#include "screens/mainmenu.h"
#include "screens/matchendinfo.h"
#include "screens/matchstartinfo.h"
#include "screens/popup.h"
#include "screens/pucharowalose.h"
#include "screens/questcontinue.h"
#include "screens/story.h"
#include "screens/tabele.h"
#include "screens/wincup.h"
#include "screens/winscreen.h"
#include "screens/wyborkraju.h"
#include "shell/base/options.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "tutorial/credits.h"
#include "tutorial/decision.h"
#include "tutorial/remis.h"
#include "tutorial/tutorialobj.h"
#include "tutorial/tutorialscreen.h"

TLoadingScreen loading;

namespace {

// Objects whose subsystem has no set-up (or no sound loading) yet are passed over.
template <class T>
void setupOf(T& object) {
  if constexpr (requires { object.setup(); }) object.setup();
}

}  // namespace

TLoadingScreen::TLoadingScreen() = default;

void TLoadingScreen::loadImages() {
  back = loadImage2("gfx/gui/loading/back.jpg", 0);
  dot[0] = loadImage2("gfx/gui/loading/false.png");
  dot[1] = loadImage2("gfx/gui/loading/true.png");
  plat::midHandleImage(dot[0]);
  plat::midHandleImage(dot[1]);
  p = 0;
  maxProgress = 5;
}

void TLoadingScreen::_drawBack() {
  plat::setBlend(plat::Blend::Alpha);
  plat::drawImage(back, 0, 0);
}

int TLoadingScreen::dotX(int i) const {
  const int s = plat::imageWidth(dot[0]) + 50;
  const int x0 = 1024 / 2 - (maxProgress * s) / 2 + s / 2;
  return x0 + (i - 1) * s;
}

void TLoadingScreen::_drawProgress() {
  const int y = static_cast<int>(768 * 0.9);
  for (int i = 1; i <= maxProgress; ++i)
    plat::drawImage(dot[i <= p ? 1 : 0], static_cast<float>(dotX(i)), static_cast<float>(y));
}

void TLoadingScreen::draw() {
  _drawBack();
  _drawProgress();
}

void TLoadingScreen::drawNormal() {
  plat::setColor(255, 255, 255);
  plat::setAlpha(1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  draw();
  plat::flip();
  plat::pollSystem();
}

void TLoadingScreen::progress() {
  p += 1;
  if (p > maxProgress) p = maxProgress;
  drawNormal();
}

void TLoadingScreen::step(const char* name, const std::function<void()>& call) {
  if (onStep) onStep(name);
  call();
}

void TLoadingScreen::PART1() {
  step("drawNormal", [this] { drawNormal(); });
  step("windowTheme",
       [] { windowTheme = loadGuiTheme("temat1", "gfx/gui/window/temat1.txt", nullptr); });
  step("mainGame", [] { setupOf(mainGame); });
  step("tabele", [] { setupOf(tabele); });
  step("tutorialObj", [] { setupOf(tutorialObj); });
  step("Teksty", [] { Teksty::setup(); });
  step("globalSnd", [] { globalSnd.setup(); });
  step("comments 1", [] { globalSnd._setupExctComments(1); });
  step("comments 2", [] { globalSnd._setupExctComments(2); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART2() {
  step("mainMenu", [] { setupOf(mainMenu); });
  step("winScreen", [] { winScreen.setup(); });
  step("inGameMenu", [] { setupOf(inGameMenu); });
  step("myPopUp", [] { setupOf(myPopUp); });
  step("questContinue", [] { setupOf(questContinue); });
  step("enterText", [] { setupOf(enterText); });
  step("music 1", [] { globalSnd._setupExctMusic(1); });
  step("music 9", [] { globalSnd._setupExctMusic(9); });
  step("comments 3", [] { globalSnd._setupExctComments(3); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART3() {
  step("wyborKraju", [] { setupOf(wyborKraju); });
  step("levelManager", [] { levelManager.setup(); });
  step("profileManager", [] { setupOf(profileManager); });
  step("findBall", [] { setupOf(findBall); });
  step("penaltyKick", [] { setupOf(penaltyKick); });
  step("music 2", [] { globalSnd._setupExctMusic(2); });
  step("music 5", [] { globalSnd._setupExctMusic(5); });
  step("music 8", [] { globalSnd._setupExctMusic(8); });
  step("comments 4", [] { globalSnd._setupExctComments(4); });
  step("credits", [] { setupOf(credits); });
  step("tutorial", [] { setupOf(tutorial); });
  step("remis", [] { setupOf(remis); });
  step("playerDecision", [] { playerDecision.setup(); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART4() {
  step("options", [] { options.setup(); });
  step("editor", [] { setupOf(editor); });
  step("loadCards", [] { loadCards(); });
  step("loadSpecCards", [] { loadSpecCards(); });
  step("loadPowerUps", [] { loadPowerUps(); });
  step("loadBackGrounds", [] { loadBackGrounds(); });
  step("loadTeams", [] { loadTeams(); });
  step("setupCaptions", [] { setupCaptions(); });
  step("eventPanel", [] { setupOf(eventPanel); });
  step("setupParticles", [] { setupParticles(); });
  step("comments 5", [] { globalSnd._setupExctComments(5); });
  step("music 3", [] { globalSnd._setupExctMusic(3); });
  step("music 6", [] { globalSnd._setupExctMusic(6); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART5() {
  step("loadProfiles", [] { profileManager.loadProfiles(); });
  step("comments 6", [] { globalSnd._setupExctComments(6); });
  step("music 4", [] { globalSnd._setupExctMusic(4); });
  step("music 7", [] { globalSnd._setupExctMusic(7); });
  step("loseGame", [] { setupOf(loseGame); });
  step("fazaPucharowa", [] { setupOf(fazaPucharowa); });
  step("TKonfetti", [] { TKonfetti::setup(); });
  step("pucharowaLose", [] { setupOf(pucharowaLose); });
  step("winCup", [] { setupOf(winCup); });
  step("matchStartInfo", [] { setupOf(matchStartInfo); });
  step("matchEndInfo", [] { setupOf(matchEndInfo); });
  step("moreGames", [] { moreGames.setup(); });
  step("find3Cards", [] { setupOf(find3Cards); });
  step("enemyGoal", [] { setupOf(enemyGoal); });
  step("loseScreen", [] { setupOf(loseScreen); });
  step("story", [] { setupOf(story); });
  step("tutorialScreen", [] { setupOf(tutorialScreen); });
  step("progress", [this] { progress(); });
  step("flush", [] {
    plat::flushMouse();
    plat::flushKeys();
  });
}
