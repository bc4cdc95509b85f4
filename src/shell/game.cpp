#include "shell/game.h"

#include "cards/card.h"
#include "datafile/txtfile.h"
#include "extras/logo.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/start_trace.h"
#include "platform/system.h"
#include "screens/mainmenu.h"
#include "shell/branding.h"
#include "shell/loadingscreen.h"
#include "shell/paths.h"
#include "shell/wiring.h"
#include "shellbase/control.h"
#include "shellbase/deltatime.h"
#include "shellbase/options.h"
#include "shellbase/shellhooks.h"
#include "shellbase/systemtick.h"
#include "shellbase/userfolder.h"

void createGlobals() {
  connectHooks();
  deltaTime.SetFPS(60.0f);
  VGUI_RELOAD = 0;
  // The one global whose creation reads files. Being a static, the object
  // itself exists before main has found the data folder, so its pictures are
  // read here, at its place among the globals; the display is not open yet,
  // and they become drawable when it is.
  loading.loadImages();
  plat::setAppTitle("Vantorra");
  myFolderName = "Vantorra";
}

int openGame() {
  systemSetup();
  options.loadOptions();
  if (!options.openScreen()) {
    plat::notify("No display mode could be opened; the game ends.", true);
    plat::endProgram(1);
  }
  plat::seedRnd(plat::millisecs());
  plat::traceStart("opened");
  txtPaused = readTxtData(loadTxtFile("txt/gameTexts.txt"), 1);
  focusFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 72, true);
  loadCollidePoint();
  return 0;
}

int loadGame() {
  loading.PART1();
  loading.PART2();
  loading.PART3();
  loading.PART4();
  loading.PART5();
  plat::print("myDocsFolder : " + myDocsFolder);
  plat::traceStart("loaded");
  return 0;
}

int init() {
  openGame();
  branding.setup();
  plat::traceStart("intro");
  Logo_go();
  branding.mainLoop();
  plat::traceStart("loading");
  return loadGame();
}

int start() {
  mainMenu._prepareDelta();
  Control::start();
  Control::mainLoop();
  return 0;
}

int ende() {
  saveProfiles();
  options.saveOptions();
  return 0;
}

int finishAll() {
  saveOnLeaving();
  return 0;
}

int runGame() {
  createGlobals();
  init();
  plat::onEnd([] { finishAll(); });
  start();
  ende();
  return 0;
}
