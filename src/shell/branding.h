#pragma once

#include <vector>

#include "platform/image.h"
#include "shellbase/ekran.h"

// The partner splash screens at start-up: up to ten full-screen pictures
// gfx/branding/partnerscreen-1.jpg .. -10.jpg, each fading in from black,
// standing four seconds (a left click cuts that short once it has been up for
// half a second) and fading out. It refreshes only the frame factor: it can be
// neither quit nor paused, and the sound manager does not advance.
class TBranding : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  void _updateTime();
  void getNextImg();
  // 1 when there is nothing to show.
  int prepare();
  void mainLoop();

  std::vector<plat::ImagePtr> imgList;
  plat::ImagePtr aktImg;
  int time = 0;

  static constexpr int kFiles = 10;
  static constexpr int kShowMs = 4000;
  static constexpr int kClickAfterMs = 500;
};

extern TBranding branding;
