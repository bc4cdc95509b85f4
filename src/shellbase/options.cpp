#include "shellbase/options.h"

#include <string>

#include "datafile/vcmfile.h"
#include "fonts/aspect.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shellbase/control.h"
#include "shellbase/shellhooks.h"
#include "shellbase/userfolder.h"

TOptions options;

std::string TOptions::settingsPath() {
  if (!canSaveUserData()) return "";
  return myDocsFolder + "/Data/settings.dat";
}

void TOptions::saveOptions() {
  const std::string path = settingsPath();
  // Without a per-user folder the start-up has said once that nothing is kept. Settings the disk
  // could not read are not written over: the next start reads them again. A damaged file holds
  // nothing but the options, read as 0: it is written over as any other.
  if (path.empty() || heldBack_) return;
  auto file = createVCMFile();
  file->setFloat("settings::fullScreen", static_cast<float>(fullScreen), 0);
  file->setFloat("settings::musicVolume", musicVol, 0);
  file->setFloat("settings::soundVolume", soundVol, 0);
  file->setFloat("settings::commentVolume", commentVol, 0);
  file->setFloat("settings::mute", static_cast<float>(mute), 0);
  if (!file->save(path) && !saveFailureShown_) {
    saveFailureShown_ = true;
    plat::notify("The settings could not be saved in " + path + ".");
  }
}

void TOptions::loadOptions() {
  const std::string path = settingsPath();
  heldBack_ = false;
  if (!path.empty() && plat::fileType(path) == plat::FileType::None) saveOptions();
  // A file that could not be written is not read: reading nothing would give
  // zeros everywhere (a silent window) to a game that only cannot save.
  if (!path.empty() && plat::fileType(path) != plat::FileType::None) {
    // One far larger than any settings file is damaged and reads as empty.
    const auto file = loadUserFile(path);
    if (file->diskError()) {
      // Not damaged: this run keeps the settings it has, and leaves the file to the next start.
      heldBack_ = true;
      plat::notify("The settings (" + plat::stripDir(path) + ") could not be read (" +
                   file->readError() +
                   "). The game runs with its own settings for now and saves none in this run; "
                   "the next start reads them again.");
    } else {
      file->printAll();
      // Taken as they are, without a word; a missing group or entry reads as 0 (a damaged file
      // too). A volume outside 0 to 1 stays so in the setting: the mixer plays the nearest one it
      // can.
      fullScreen = readInt(*file, "settings::fullScreen");
      soundVol = file->getFloat("settings::soundVolume", 0, 0);
      musicVol = file->getFloat("settings::musicVolume", 0, 0);
      commentVol = file->getFloat("settings::commentVolume", 0, 0);
      mute = readInt(*file, "settings::mute");
    }
  }
  callHook(shellHooks.setMusicVol, musicVol);
  callHook(shellHooks.setSoundVol, soundVol);
}

bool TOptions::openScreen() {
  bool fallback = false;
  bool opened = false;
  bool triedLargeWindow = false;
  bool refused = false;  // full screen was asked for and no mode of it opened
  // The window a windowed player gets: 1024 x 768 where the desktop has room
  // for it, else 640 x 480 letterboxed.
  auto openWindow = [&] {
    if (plat::desktopHeight() >= 768) {
      triedLargeWindow = true;
      fallback = false;
      opened = plat::graphics(1024, 768, 0, 60);
    }
    if (!opened) {
      fallback = true;
      opened = plat::graphics(640, 480, 0, 60);
    }
  };
  if (fullScreen != 0) {
    opened = plat::graphics(1024, 768, 32, 60);
    if (!opened) {
      fallback = true;
      opened = plat::graphics(800, 600, 32, 60);
    }
    // A desktop that changes no modes (a virtual display) opens no full
    // screen at all: the player gets that window instead, and is told so
    // once a run.
    refused = !opened;
    if (!opened) openWindow();
  } else {
    openWindow();
  }
  // The last resort: the large window even on a low desktop.
  if (!opened && !triedLargeWindow) {
    fallback = false;
    opened = plat::graphics(1024, 768, 0, 60);
  }
  if (!opened) return false;
  if (fallback) SetAspectResolution(1024.0f, 768.0f, 3);
  if (refused) {
    fullScreen = 0;
    if (!fullScreenRefusedShown_) {
      fullScreenRefusedShown_ = true;
      plat::notify("This display offers no full-screen mode for the game, so it runs in a window.");
    }
  }
  return true;
}

void TOptions::switchScreen() {
  fullScreen = fullScreen != 0 ? 0 : 1;
  if (!openScreen()) {
    plat::notify("No display mode could be opened.", true);
    plat::endProgram(1);
  }
}

void TOptions::openWindowed() {
  fullScreen = 0;
  if (!openScreen()) {
    plat::notify("No display mode could be opened.", true);
    plat::endProgram(1);
  }
}

void TOptions::switchMute() {
  mute = mute == 0 ? 1 : 0;
  if (Control::isPlayerPlayingLevel()) {
    if (mute != 0)
      callHook(shellHooks.stopAllMusic);
    else
      callHook(shellHooks.playMusicBack);
  }
}

void TOptions::checkSoundStuff() {
  if (!(musicVol >= 0)) musicVol = 0;  // also a value that is not a number
  if (!(soundVol >= 0)) soundVol = 0;
  if (musicVol > 1) musicVol = 1;
  if (soundVol > 1) soundVol = 1;
  callHook(shellHooks.setMusicVol, musicVol);
  callHook(shellHooks.setSoundVol, soundVol);
}
