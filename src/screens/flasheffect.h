#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/image.h"

// A sparkle flash: the flash image brightening and fading at one of the spots
// of data/spots.dat, shared by the screens that scatter them (the main menu
// and the cup-won screen). The live flashes, the spots and the image are
// class-wide, so flashes one screen starts the next one finishes.
class TFlashEffect {
 public:
  ~TFlashEffect() = default;
  void draw();
  void update();
  void destroy();

  // One flash that comes alive `delay` ms from now at a random spot; none while there are no spots.
  static int CreateFlash(int delay);
  static void updateAll();
  static void drawAll();
  // A spot at random, every spot with the same chance; null when there are none.
  static const TDim* getRandomSpot();
  // Replaces the spots by those of a spots file ("spots::i" and "spots::spotN").
  static void loadSpots(const std::string& path);

  int x = 0;
  int y = 0;
  float a = 0;
  float da = 0;
  float s = 0;
  float ds = 0;
  int time = 0;

  static std::vector<TDim> spots;
  static std::vector<std::shared_ptr<TFlashEffect>> flashesList;
  static plat::ImagePtr img;
};
