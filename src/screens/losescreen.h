#pragma once

#include <string>

#include "platform/image.h"
#include "shellbase/ekran.h"

// The level-lost overlay: over the card table, drawn but not updated, a panel
// with the buttons RESTART and MAIN-MENU; it fades out after a choice and
// answers the word of the last button clicked: RESTART plays the level again,
// MAIN-MENU leaves for the menu.
class TLoseScreen : public TEkran {
 public:
  static constexpr char RESTART[] = "RESTART";

  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _updateBack();
  void prepare();
  // Runs the overlay over `behind` (the card table) until a choice has faded out.
  std::string mainLoop(TEkran* behind);
  void goMAIN_MENU();
  void goRESTART();
  void autoPlay(TAutoInput& input) override;

  plat::ImagePtr img;
  int toExit = 0;
};

extern TLoseScreen loseScreen;
