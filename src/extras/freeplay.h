#pragma once

#include <string>

#include "platform/image.h"
#include "shellbase/ekran.h"

// A small modal panel over the screen that opens it: it fades in, shows its
// picture and layout, and fades out again when its "MENU" button is clicked.
// Escape does nothing here.
class TFreePlay : public TEkran {
 public:
  TFreePlay();

  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void prepare(TEkran* screen);
  // Runs the panel over `screen` (drawn behind it); always returns "".
  std::string mainLoop(TEkran* screen);
  void _controlGUI();

  plat::ImagePtr img;
  int toExit = 0;
};

extern TFreePlay freePlay;
