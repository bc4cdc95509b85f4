#pragma once

#include <string>

#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// The penalty shoot-out after a knockout match that ended level: five kicks
// each (the player's in the penalty-kick mini-game, the opponent's in the
// opponent's-attack panel), then pairs of kicks until one is decided. It
// keeps its own count and does not touch the match's score; its screen is
// what the two kicks draw behind themselves. Its setup makes it the
// tournament's shoot-out.
class TRemis : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  // Nothing to answer: the kicks take the input, and the fade-out none.
  void autoPlay(TAutoInput& input) override;

  void _drawBack();
  void _drawSFade();
  void _drawInfo();
  // Each returns 1 when the player has won, 2 when the opponent has; the
  // first phase 0 on a tie.
  int _updateSecondPhase();
  int _updateFirstPhase();
  void _updateGame();
  void prepare();
  // The two kicks: the penalty-kick mini-game and the opponent's-attack
  // panel over this screen; non-zero is a goal.
  virtual int _playerKick();
  virtual int _opponentKick();
  // One whole shoot-out: shootout::WIN or shootout::LOSE.
  std::string mainLoop();

  plat::ImagePtr back;
  plat::ImageFontPtr titlefont;
  plat::ImageFontPtr dataFont;
  std::string txtTitle;
  std::string txtInfo[2];
  std::string txtPorada[2];
  std::string txtShots[2];
  std::string txtGoals[2];
  int kto = 0;   // whose kick is next: 1 the player, 2 the opponent
  int ile1 = 0;  // the player's kicks left in this phase or pair
  int wynik1 = 0;
  int wynik2 = 0;
  int ile2 = 0;
  int faza = 0;  // 0 five kicks each, 1 pairs of kicks

 private:
  // One kick of the side whose turn it is.
  void kick();
};

extern TRemis remis;
