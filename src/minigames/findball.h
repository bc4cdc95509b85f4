#pragma once

#include "minigames/flipgame.h"

// The find-the-ball mini-game: one of ten cards hides the ball, one to three
// others score cards; five picks to find the ball. 1 when it was found.
// Faces: 0 fail, 1 ball, 2 score card.
class TFindBall : public TFlipCardGame {
 public:
  TFindBall() { id = "FIND-BALL"; }
  void setup() override;
  void _prepareRandomPoints() override;
  // The ball card wins the game, a score card bursts sparks, a fail card only sounds.
  void cardLanded(TFlipCard& card) override;
  void win() override;
  void lose() override;

 protected:
  int picks() const override { return 5; }
  bool succeeded() const override { return foundBall != 0; }
  bool wanted(const TFlipCard& card) const override { return card.t == 1; }
};

extern TFindBall findBall;
