#pragma once

#include <string>

#include "platform/imagefont.h"
#include "shell/base/ekran.h"

// The main menu. This form is a placeholder until the menu itself is built:
// it starts or resumes the quest with a default profile ("Play" or Enter),
// offers the options overlay, and returns "END" on the exit (Escape or the
// quit button) after saving the profiles.
class TMainMenu : public TEkran {
 public:
  void setup() override;
  void update() override;
  void draw() override;
  virtual void prepare();
  virtual std::string mainLoop();

  plat::ImageFontPtr titleFont;
  plat::ImageFontPtr font;
};

extern TMainMenu mainMenu;
