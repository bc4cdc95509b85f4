#pragma once

#include <string>

#include "gui/gui.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// The game's one modal message and question box, over the screen that opened
// it (drawn every frame, never updated). Its window grows with the message and
// the buttons move down with it. The loop refreshes only the frame factor and
// the mouse: no quit request, pause or sound step while it is open.
class TPopUp : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  // Answers yes (Enter): the box asks nothing the automatic player declines.
  void autoPlay(TAutoInput& input) override;
  // Lays the box out for the current message.
  void oblicz();
  void prepare(const std::string& message, TEkran* behind, int showNo);
  // 1 for "yes" or Enter, 0 for "no" or Escape.
  int mainLoop(const std::string& message, TEkran* behind, int showNo);

 protected:
  void _updateAndDraw() override;

 public:
  TGuiPtr gui;
  std::string txt;
  plat::ImageFontPtr _font;
};

extern TPopUp myPopUp;

// A yes/no question over `behind`: 1 for yes or Enter, 0 for no or Escape.
int yesOrNo(const std::string& message, TEkran* behind);
// A message with one button over `behind`: 1 for it or Enter, 0 for Escape.
int popUp(const std::string& message, TEkran* behind);
