#pragma once

#include <array>
#include <memory>

#include "minigames/flipgame.h"

// A card of the find-the-ball game: faces 0 fail, 1 ball, 2 score card.
class TFindCard : public TFlipCard {
 public:
  TFindCard();
  // The ball card wins the game, a score card bursts sparks, a fail card only sounds.
  void _update_check() override;

  static std::array<plat::ImagePtr, 3> img;
  static plat::ImagePtr rev;

 protected:
  plat::ImagePtr face() const override;
  plat::ImagePtr back() const override { return rev; }
  float screenAlpha() const override;
  bool hovered() const override;
};

// The find-the-ball mini-game: one of ten cards hides the ball, one to three
// others score cards; five picks to find the ball. 1 when it was found.
class TFindBall : public TFlipCardGame {
 public:
  TFindBall() { id = "FIND-BALL"; }
  void setup() override;
  void _prepareSettings() override;
  void _prepareRandomPoints() override;
  void win() override;
  void lose() override;

 protected:
  int picks() const override { return 5; }
  plat::ImagePtr face0() const override { return TFindCard::img[0]; }
  std::shared_ptr<TFlipCard> newCard() override { return std::make_shared<TFindCard>(); }
  bool succeeded() const override { return foundBall != 0; }
  bool wanted(const TFlipCard& card) const override { return card.t == 1; }
};

extern TFindBall findBall;
