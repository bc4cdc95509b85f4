#pragma once

#include <string>

#include "platform/image.h"
#include "shellbase/ekran.h"
#include "shellbase/options_layout.h"

// The player's settings for the whole run, their file in the per-user folder
// (Data/settings.dat), the display modes, and the options overlay that edits
// them over the screen that opens it. Other subsystems read the fields
// directly: the sound manager the volumes, the card table `mute`.
class TOptions : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;

  // Writes the settings; nothing while the disk could not read them at the start. A damaged file
  // holds nothing but the options: it is written over like any other.
  void saveOptions();
  // Reads the settings (writing the defaults on the first run). A file the disk cannot read, read
  // twice, is no damage: the settings stay as they are, the player is told, and nothing is
  // written over the file in this run. A damaged one reads as zeros without a word.
  void loadOptions();
  void openWindowed();
  // Opens the display `fullScreen` asks for, with its fallbacks; false when
  // not even the last-resort window opens.
  bool openScreen();
  void _drawBack();
  void _drawBars();
  void _updateGUIOperations();
  // Runs the overlay over `caller` until it is closed, then saves the settings.
  void mainLoop(TEkran* caller);
  void switchMute();
  void checkSoundStuff();
  void switchScreen();

  // One frame of the overlay's loop after the update and draw: its keys and
  // widgets. True when the loop is over.
  bool overlayControls();
  // The settings file's path; "" when there is no per-user folder.
  static std::string settingsPath();

  plat::ImagePtr pasek;
  plat::ImagePtr rect;
  // 1 while the game runs in full screen (or is about to ask for it): a
  // desktop that refuses every full-screen mode sets it back to 0, so the
  // toggle shows the window the player gets.
  int fullScreen = 1;
  int mute = 0;
  float soundVol = 0.4f;
  float musicVol = 0.3f;
  float commentVol = 1.0f;
  int debugMode = 1;
  int last = 0;

  // The bars: music, sound effects, commentary (`last` 1, 2, 3); their
  // layout is in shellbase/options_layout.h.
  static constexpr int barX = optionslayout::kBarX;
  static constexpr const int (&barY)[3] = optionslayout::kBarY;

 private:
  float* barValue(int bar);
  void sendBar(int bar);
  bool saveFailureShown_ = false;
  bool fullScreenRefusedShown_ = false;
  // Nothing is written in this run: the disk could not read the settings file at the start.
  bool heldBack_ = false;
};

extern TOptions options;
