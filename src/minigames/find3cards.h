#pragma once

#include "minigames/flipgame.h"

// The free-kick mini-game: ten cards hide the ball and two players; seven
// picks to turn all three, in any order. 1 when they were all turned.
// Faces: 0 fail, 1 ball, 2 and 3 the two players.
class TFind3Cards : public TFlipCardGame {
 public:
  TFind3Cards() { id = "FIND-3-CARDS"; }
  void setup() override;
  void _prepareSettings() override;
  void _prepareRandomPoints() override;
  // The ball and the players count; the card that completes the set wins.
  void cardLanded(TFlipCard& card) override;
  // 1 when the ball and both players have been turned.
  int udaloSie() const { return foundBall && foundPlayer == 2 ? 1 : 0; }

  int foundPlayer = 0;

 protected:
  int picks() const override { return 7; }
  bool succeeded() const override { return udaloSie() != 0; }
  bool wanted(const TFlipCard& card) const override { return card.t != 0; }
};

extern TFind3Cards find3Cards;
