#pragma once

#include <array>
#include <memory>

#include "minigames/flipgame.h"

// A card of the free-kick game: faces 0 fail, 1 ball, 2 and 3 the two players.
class TFindCard2 : public TFlipCard {
 public:
  TFindCard2();
  // The ball and the players count; the card that completes the set wins.
  void _update_check() override;

  static std::array<plat::ImagePtr, 4> img;
  static plat::ImagePtr rev;

 protected:
  plat::ImagePtr face() const override;
  plat::ImagePtr back() const override { return rev; }
  float screenAlpha() const override;
  bool hovered() const override;
};

// The free-kick mini-game: ten cards hide the ball and two players; seven
// picks to turn all three, in any order. 1 when they were all turned.
class TFind3Cards : public TFlipCardGame {
 public:
  TFind3Cards() { id = "FIND-3-CARDS"; }
  void setup() override;
  void _prepareSettings() override;
  void _prepareRandomPoints() override;
  // 1 when the ball and both players have been turned.
  int udaloSie() const { return foundBall && foundPlayer == 2 ? 1 : 0; }

  int foundPlayer = 0;

 protected:
  int picks() const override { return 7; }
  plat::ImagePtr face0() const override { return TFindCard2::img[0]; }
  std::shared_ptr<TFlipCard> newCard() override { return std::make_shared<TFindCard2>(); }
  bool succeeded() const override { return udaloSie() != 0; }
  bool wanted(const TFlipCard& card) const override { return card.t != 0; }
};

extern TFind3Cards find3Cards;
