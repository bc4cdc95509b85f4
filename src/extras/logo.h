#pragma once

#include <array>

#include "platform/audio.h"
#include "platform/image.h"

// A millisecond stopwatch.
class LTimer {
 public:
  LTimer();
  ~LTimer() = default;
  void reset();
  // Milliseconds since the last reset.
  int ticks();

  int time = 0;
  int _ticks = 0;
};

// The start-up's logo animation, a machine of stages each drawing one frame
// and reporting its end: a blank pause, the plate fading in, the blue bar
// wiping in, the arc uncovered, the wordmark's letters dropping and bouncing
// in two groups, the motto fading in, a hold and a fade to black; then three
// stages of an optional partner logo. `stage` -1 is a dormant fade from black.
class TLogoGO {
 public:
  TLogoGO();
  ~TLogoGO() = default;

  // Draws the current stage and advances on its end; 1 on the frame stage 11 ends.
  int Draw();
  void NextStage();
  int stage_start();
  int stage0();
  int Stage1();
  int Stage2();
  int Stage3();
  int Stage4();
  int Stage5();
  int Stage6();
  int Stage7();
  int Stage8();
  int stage9();
  int stage10();
  int stage11();

  static constexpr int kLetters = 7;

  plat::ImagePtr bmpBigRect;
  plat::ImagePtr bmpCircle;
  plat::ImagePtr bmpFrame;
  std::array<plat::ImagePtr, kLetters> logoLetters;
  plat::ImagePtr bmpMotto;
  LTimer timer;
  float stadx = 100;
  float stady = 100;
  int x = 0;
  int y = 0;
  std::array<int, kLetters> xpos{};
  std::array<int, kLetters> ypos{};
  std::array<int, kLetters> lastTimer{};
  std::array<int, kLetters> bLevel{};
  int stage = 0;
  float fade = 0;
  plat::ImagePtr playLogo;
  int showPartnerLogo = 0;
  float a = 1;

 private:
  void drawBase();
  void drawLettersAtRest(int from, int to);
  void drawMotto(float alpha);
  // One letter of a falling group; false while it is still moving.
  bool dropLetter(int k, int t, float delay);
  void blackCover(float alpha);
};

// Runs the intro once, skippable with Space, Enter or the left button; 0 at the end.
int Logo_go();

// The intro music: "sfx/inne/intr.ogg", played once.
extern plat::SoundPtr titleMusic;
extern plat::ChannelPtr _musicChannel;
void wgrajTytulowaMuzyczke();
// Plays it at 0.2 x the music volume whenever that volume is above 0, muted
// or not.
void zagrajTytulowaMuzyczke();
void stopTytulowaMuzyczke();
