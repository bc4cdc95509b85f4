#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/image.h"
#include "shellbase/ekran.h"

// The loading screen: a background with a row of five dots, one more lit at
// the end of each of its five parts (PART1 to PART5), whose steps set up the
// screens and load every catalogue, the sounds (music entries 1 to 9 only) and
// the profiles. The partner splash is set up in `init`, before it; the
// free-play panel and its resume question, the level-lost overlay and the
// story slide show, which nothing in the game's flow opens, have no loading
// step (the screen gallery and the tests set them up themselves). It has no
// loop: the window is refreshed only by drawNormal, as the first part starts
// and at the end of each part (six frames in all), and it never runs the
// system tick.
class TLoadingScreen : public TEkran {
 public:
  TLoadingScreen();

  // The three images, read as the program entry creates the globals
  // (createGlobals), before the display opens; also sets p = 0 and
  // maxProgress = 5.
  void loadImages();
  void draw() override;
  void _drawBack();
  void _drawProgress();
  void drawNormal();
  void PART1();
  void PART2();
  void PART3();
  void PART4();
  void PART5();
  void progress();

  // The centre x of dot `i` (from 1): a row centred on 512 whose centres are
  // the unlit dot's width + 50 apart.
  int dotX(int i) const;

  plat::ImagePtr back;
  std::array<plat::ImagePtr, 2> dot;
  int p = 0;  // lit dots
  int maxProgress = 5;

  // Called with the name of every call of a loading step just before it runs
  // (for traces and tests); empty by default.
  std::function<void(const std::string&)> onStep;

 private:
  void step(const char* name, const std::function<void()>& call);
};

extern TLoadingScreen loading;
