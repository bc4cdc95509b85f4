#include "shell/game.h"

#include "cards/card.h"
#include "datafile/txtfile.h"
#include "extras/logo.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "screens/mainmenu.h"
#include "shell/base/control.h"
#include "shell/base/deltatime.h"
#include "shell/base/options.h"
#include "shell/base/shellhooks.h"
#include "shell/base/systemtick.h"
#include "shell/base/userfolder.h"
#include "shell/branding.h"
#include "shell/loadingscreen.h"
#include "shell/paths.h"
#include "sound/globalsnd.h"

namespace {

// The sound manager is built up step by step; a hook is connected
// once the operation exists.
template <class S>
void connectSound(S& snd) {
  if constexpr (requires { snd.update(); }) shellHooks.updateSound = [&snd] { snd.update(); };
  if constexpr (requires { snd.pauseSounds(); })
    shellHooks.pauseSounds = [&snd] { snd.pauseSounds(); };
  if constexpr (requires { snd.resumeSounds(); })
    shellHooks.resumeSounds = [&snd] { snd.resumeSounds(); };
  if constexpr (requires { snd.setMusicVol(0.0f); })
    shellHooks.setMusicVol = [&snd](float v) { snd.setMusicVol(v); };
  if constexpr (requires { snd.setSoundVol(0.0f); })
    shellHooks.setSoundVol = [&snd](float v) { snd.setSoundVol(v); };
  if constexpr (requires { snd.setCommentVol(0.0f); })
    shellHooks.setCommentVol = [&snd](float v) { snd.setCommentVol(v); };
  if constexpr (requires { snd.stopAllMusic(); })
    shellHooks.stopAllMusic = [&snd] { snd.stopAllMusic(); };
  if constexpr (requires { snd.playMusicBack(); })
    shellHooks.playMusicBack = [&snd] { snd.playMusicBack(); };
}

}  // namespace

void connectShellHooks() {
  shellHooks = TShellHooks{};
  shellHooks.saveProfiles = [] { profileManager.save(); };
  connectSound(globalSnd);
}

void createGlobals() {
  connectShellHooks();
  deltaTime.SetFPS(60.0f);
  VGUI_RELOAD = 0;
  loading.loadImages();
  plat::setAppTitle("Vantorra");
  myFolderName = "Vantorra";
}

int init() {
  systemSetup();
  options.loadOptions();
  if (!options.openScreen()) {
    plat::notify("No display mode could be opened; the game ends.", true);
    plat::endProgram(1);
  }
  plat::seedRnd(plat::millisecs());
  txtPaused = readTxtData(loadTxtFile("txt/gameTexts.txt"), 1);
  focusFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 72, true);
  loadCollidePoint();
  branding.setup();
  Logo_go();
  branding.mainLoop();
  loading.PART1();
  loading.PART2();
  loading.PART3();
  loading.PART4();
  loading.PART5();
  plat::print("myDocsFolder : " + myDocsFolder);
  return 0;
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
  saveProfiles();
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
