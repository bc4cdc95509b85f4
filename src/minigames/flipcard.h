#pragma once

#include <string>

#include "minigames/flipcardstates.h"
#include "platform/image.h"

class TFlipCardGame;

// One face-down card of the card-picking mini-games. It lies on its game's
// grid, lights up under the mouse while idle, turns over (squash to edge-on,
// then widen showing the face) when picked, and in the frame after it is
// fully face-up reports what it hid to its game, once. One class serves both
// games: its faces, its back, the screen's alpha, whether it is the hovered
// card and what its landing means all come from the game that owns it.
class TFlipCard {
 public:
  // A new card of `game`: face-down, idle, full width, invisible and fading
  // in; its size is that of the game's face image 0.
  explicit TFlipCard(TFlipCardGame& game);
  virtual ~TFlipCard() = default;
  TFlipCard(const TFlipCard&) = delete;
  TFlipCard& operator=(const TFlipCard&) = delete;

  void draw();
  void _updateAlpha();
  void _update_show();
  void _update_show_side();
  void _update_hide_side();
  void _update_hide();
  void _update_wait();
  // The landing: reports the face to the game and leaves the card in "LIE".
  virtual void _update_check();
  void _updateState();
  // 1 when the card may be picked now: idle face-down and under the mouse.
  int _updateOver();
  // Once per frame: alpha, state, hover; returns the hover answer.
  int update();
  // After the game set `x` and `y`: the centre and the size from face image 0.
  void countDims();

  bool idle() const { return state == FlipState::None; }
  // Idle or face-up for good: not in the middle of a turn.
  bool settled() const { return idle() || state == FlipState::Lie; }

  float xC = 0, yC = 0;
  float s = 1;
  float sx = 1;
  float w = 0, h = 0;
  float x = 0, y = 0;
  int side = 0;
  float a = 0;
  float da = 1;
  FlipState state = FlipState::None;
  int t = 0;
  int waitTime = 0;

 private:
  TFlipCardGame& game_;
};
