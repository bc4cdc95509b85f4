#include "shellbase/options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

namespace {

// A volume: 0 to 1; anything that is not a number is 0.
float unitValue(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }
// A switch stored as a number: 0 or 1.
int flagValue(float v) { return static_cast<int>(unitValue(v)); }
// A value as a person reads it: 0.3, 1.
std::string shortText(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// The keys the game writes. A settings group holding none of them (written as
// "settings {}", or with line ends the reader does not split at) would read as
// zeros everywhere, just as an empty file would.
constexpr const char* kSettingsKeys[] = {"fullScreen", "musicVolume", "soundVolume",
                                         "commentVolume", "mute"};

bool holdsSettings(const TVCMFile& file) {
  const auto group = file.readOk() ? file.getGroup({"settings", ""}) : nullptr;
  if (!group) return false;
  return std::any_of(std::begin(kSettingsKeys), std::end(kSettingsKeys),
                     [&](const char* key) { return group->getEntry(key) != nullptr; });
}

}  // namespace

std::string TOptions::settingsPath() {
  if (!canSaveUserData()) return "";
  return myDocsFolder + "/Data/settings.dat";
}

void TOptions::saveOptions() {
  const std::string path = settingsPath();
  // Without a per-user folder the start-up has said once that nothing is kept.
  if (path.empty()) return;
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
  if (!path.empty()) {
    if (plat::fileType(path) == plat::FileType::None) saveOptions();
  }
  // A file that could not be written leaves the settings as they are rather
  // than reading nothing as zeros (a silent window).
  if (!path.empty() && plat::fileType(path) != plat::FileType::None) {
    // A file far larger than any settings file is damaged and is not read.
    auto file = loadUserFile(path);
    if (holdsSettings(*file)) {
      // Values out of their range (a volume of -1, a flag of -2e9) are taken at the nearest end
      // of it, so that the next save writes sound values.
      fullScreen = flagValue(file->getFloat("settings::fullScreen", 0, 0));
      soundVol = unitValue(file->getFloat("settings::soundVolume", 0, 0));
      musicVol = unitValue(file->getFloat("settings::musicVolume", 0, 0));
      commentVol = unitValue(file->getFloat("settings::commentVolume", 0, 0));
      mute = flagValue(file->getFloat("settings::mute", 0, 0));
    } else {
      // Unreadable, garbage, cut short, empty or without a setting: reading it would give zeros
      // everywhere (a silent game in a window), which the next save would
      // then make permanent. The first-run values serve instead, and the
      // player learns that the file will be replaced.
      const TOptions firstRun;
      fullScreen = firstRun.fullScreen;
      soundVol = firstRun.soundVol;
      musicVol = firstRun.musicVol;
      commentVol = firstRun.commentVol;
      mute = firstRun.mute;
      plat::notify("The settings in " + path +
                   " could not be read. The game starts with its first settings and "
                   "replaces the file when the settings are saved.");
    }
  }
  plat::print("SETTINGS : fullScreen " + std::to_string(fullScreen) + ", music " +
              shortText(musicVol) + ", sound " + shortText(soundVol) + ", commentary " +
              shortText(commentVol) + ", mute " + std::to_string(mute));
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
