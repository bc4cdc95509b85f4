/*
 * Draws the start-up progress picture and runs the set-up calls of the other modules in a fixed
 * order. The pictures must be read by loadImages before anything is drawn; loadGame then calls
 * PART1 to PART5 in turn. Each part is a list of named calls handed to step, which reports the
 * name and runs the call at once, on the same thread. Near the end of a part, progress raises p
 * and presents a new frame, so the picture stands still while the part works.
 */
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
#include "minigames/remis.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/start_trace.h"
#include "profiles/profilemanager.h"
#include "profiles/teksty.h"
#include "screens/credits.h"
#include "screens/decision.h"
#include "screens/entertext.h"
#include "screens/fazapucharowa.h"
#include "screens/ingamemenu.h"
#include "screens/losegame.h"
#include "screens/mainmenu.h"
#include "screens/matchendinfo.h"
#include "screens/matchstartinfo.h"
#include "screens/popup.h"
#include "screens/pucharowalose.h"
#include "screens/questcontinue.h"
#include "screens/tabele.h"
#include "screens/wincup.h"
#include "screens/winscreen.h"
#include "screens/wyborkraju.h"
#include "shellbase/options.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"
#include "tutorial/tutorialscreen.h"

TLoadingScreen loading;

TLoadingScreen::TLoadingScreen() = default;

// The dots get their handle in the middle because dotX gives centres, while the background is
// placed by its corner at 0, 0.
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

// The row is maxProgress * s wide; half of that left of 512 is its left edge, and s / 2 more is
// the first centre. With a dot 30 wide, s is 80 and x0 is 512 - 200 + 40 = 352, so the five
// centres are 352, 432, 512, 592 and 672.
int TLoadingScreen::dotX(int i) const {
  const int s = plat::imageWidth(dot[0]) + 50;
  const int x0 = 1024 / 2 - (maxProgress * s) / 2 + s / 2;
  return x0 + (i - 1) * s;
}

// With p = 2, dots 1 and 2 take the lit picture and 3 to 5 the unlit one. The row's height on the
// screen is 768 * 0.9, cut to 691.
void TLoadingScreen::_drawProgress() {
  const int y = static_cast<int>(768 * 0.9);
  for (int i = 1; i <= maxProgress; ++i)
    plat::drawImage(dot[i <= p ? 1 : 0], static_cast<float>(dotX(i)), static_cast<float>(y));
}

void TLoadingScreen::draw() {
  _drawBack();
  _drawProgress();
}

// Colour, alpha, scale and rotation are drawing state that outlasts a frame, so they are set back
// to neutral before draw, which sets only the blend. The poll is made here because no frame loop
// runs during loading.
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

// p rises before the frame is drawn, so the frame already shows the finished part. A call beyond
// the last dot keeps p at maxProgress and just redraws the full row.
void TLoadingScreen::progress() {
  p += 1;
  if (p > maxProgress) p = maxProgress;
  drawNormal();
}

// The name goes out before the call, so if a call hangs or ends the program, the last name traced
// is the one to look at. onStep is tested first because calling an empty std::function throws.
void TLoadingScreen::step(const char* name, const std::function<void()>& call) {
  if (onStep) onStep(name);
  plat::traceStart(name);
  call();
}

void TLoadingScreen::PART1() {
  // Shows the row with no dot lit before the first set-up call begins.
  step("drawNormal", [this] { drawNormal(); });
  step("windowTheme",
       [] { windowTheme = loadGuiTheme("temat1", "gfx/gui/window/temat1.txt", nullptr); });
  step("mainGame", [] { mainGame.setup(); });
  step("tabele", [] { tabele.setup(); });
  step("tutorialObj", [] { tutorialObj.setup(); });
  step("Teksty", [] { Teksty::setup(); });
  step("globalSnd", [] { globalSnd.setup(); });
  // The comment and music entries are spread over the parts, a few in each, so a new entry needs
  // its own step in one of them.
  step("comments 1", [] { globalSnd._setupExctComments(1); });
  step("comments 2", [] { globalSnd._setupExctComments(2); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART2() {
  step("mainMenu", [] { mainMenu.setup(); });
  step("winScreen", [] { winScreen.setup(); });
  step("inGameMenu", [] { inGameMenu.setup(); });
  step("myPopUp", [] { myPopUp.setup(); });
  step("questContinue", [] { questContinue.setup(); });
  step("enterText", [] { enterText.setup(); });
  step("music 1", [] { globalSnd._setupExctMusic(1); });
  step("music 9", [] { globalSnd._setupExctMusic(9); });
  step("comments 3", [] { globalSnd._setupExctComments(3); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART3() {
  step("wyborKraju", [] { wyborKraju.setup(); });
  step("levelManager", [] { levelManager.setup(); });
  // Only the manager's set-up; the profiles themselves are read in PART5.
  step("profileManager", [] { profileManager.setup(); });
  step("findBall", [] { findBall.setup(); });
  step("penaltyKick", [] { penaltyKick.setup(); });
  step("music 2", [] { globalSnd._setupExctMusic(2); });
  step("music 5", [] { globalSnd._setupExctMusic(5); });
  step("music 8", [] { globalSnd._setupExctMusic(8); });
  step("comments 4", [] { globalSnd._setupExctComments(4); });
  step("credits", [] { credits.setup(); });
  step("tutorial", [] { tutorial.setup(); });
  step("remis", [] { remis.setup(); });
  step("playerDecision", [] { playerDecision.setup(); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART4() {
  // The saved settings were already read in openGame, before the display opened; this is the later
  // set-up call on the same object.
  step("options", [] { options.setup(); });
  step("editor", [] { editor.setup(); });
  step("loadCards", [] { loadCards(); });
  step("loadSpecCards", [] { loadSpecCards(); });
  step("loadPowerUps", [] { loadPowerUps(); });
  step("loadBackGrounds", [] { loadBackGrounds(); });
  step("loadTeams", [] { loadTeams(); });
  step("setupCaptions", [] { setupCaptions(); });
  step("eventPanel", [] { eventPanel.setup(); });
  step("setupParticles", [] { setupParticles(); });
  step("comments 5", [] { globalSnd._setupExctComments(5); });
  step("music 3", [] { globalSnd._setupExctMusic(3); });
  step("music 6", [] { globalSnd._setupExctMusic(6); });
  step("progress", [this] { progress(); });
}

void TLoadingScreen::PART5() {
  // Runs after PART4, so the cards, power-ups, backgrounds and teams are loaded by the time the
  // profiles are read.
  step("loadProfiles", [] { profileManager.loadProfiles(); });
  step("comments 6", [] { globalSnd._setupExctComments(6); });
  step("music 4", [] { globalSnd._setupExctMusic(4); });
  step("music 7", [] { globalSnd._setupExctMusic(7); });
  step("loseGame", [] { loseGame.setup(); });
  step("fazaPucharowa", [] { fazaPucharowa.setup(); });
  step("TKonfetti", [] { TKonfetti::setup(); });
  step("pucharowaLose", [] { pucharowaLose.setup(); });
  step("winCup", [] { winCup.setup(); });
  step("matchStartInfo", [] { matchStartInfo.setup(); });
  step("matchEndInfo", [] { matchEndInfo.setup(); });
  step("moreGames", [] { moreGames.setup(); });
  step("find3Cards", [] { find3Cards.setup(); });
  step("enemyGoal", [] { enemyGoal.setup(); });
  step("tutorialScreen", [] { tutorialScreen.setup(); });
  step("progress", [this] { progress(); });
  // Drops clicks and key presses made while loading, which the main menu could otherwise take as
  // its own; it comes last so that input from every earlier step is covered.
  step("flush", [] {
    plat::flushMouse();
    plat::flushKeys();
  });
}
