#pragma once

#include "screens/resultscreen.h"
#include "screens/stagelights.h"

// The cup won: behind the panel the main menu's sparkle flashes, a fan of
// cards, the trophy, two corner stage lights that pulse now and then, and
// confetti. A showing ends the quest; the music that plays goes on. Beside
// the developer marker file, the arrow keys move the cards picture.
class TWinCup : public TResultScreen {
 public:
  TWinCup();

  void setup() override;
  void prepare() override;
  void _drawBehindPanel() override;
  void _updateBehindPanel() override;
  void _drawFlashes();
  void _drawCards();
  void _drawLights();
  void _drawCup();
  void _updateLights();
  void _updateFlashes();
  int finish() { return 0; }

  plat::ImagePtr cardsImg;
  plat::ImagePtr cupImg;
  int flashInterwal = 400;
  int nextFlash = 0;
  // The lights keep their timing from one showing to the next.
  TStageLights lights;
  int cx = 35;
  int cy = 205;
  int cupX = 373;
  int cupy = 0;

 protected:
  void afterFrame() override;
};

extern TWinCup winCup;
