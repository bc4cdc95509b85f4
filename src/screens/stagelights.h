#pragma once

#include <array>

#include "platform/image.h"

// The two stage lights in the top corners of the title scenes (the main menu
// and the cup won): now and then, at a random wait of minLightInterwal to
// maxLightInterwal ms, a light flares up to full brightness and fades out.
class TStageLights {
 public:
  // The two pictures and their handles (left edge, right edge).
  void load();
  // Starts a flare whose time has come and moves each light on by the frame's delta.
  void update(float frameDelta);
  // Both lights, lit in Light blend at half strength at the top; leaves the blend set.
  void draw() const;

  std::array<plat::ImagePtr, 2> light;
  std::array<float, 2> la{};       // brightness, 0 to 1
  std::array<float, 2> dla{};      // where the brightness is heading
  std::array<int, 2> lightTime{};  // when each light flares next (ms)
  int minLightInterwal = 6000;
  int maxLightInterwal = 9000;
};
