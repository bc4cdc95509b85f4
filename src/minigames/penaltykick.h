#pragma once

#include <string>
#include <tuple>

#include "gui/dim.h"
#include "minigames/penaltykickstates.h"
#include "platform/image.h"
#include "shellbase/ekran.h"

// The penalty kick: an arrow on the ball swings from side to side; holding
// the left button freezes the aim and charges the power, releasing it
// shoots. The ball flies up toward the goal, shrinking with distance,
// bounces off the goalkeeper sliding to and fro in front of the goal (a
// save) or, once over the goal line between the posts, off the posts and the
// back of the net (a goal). A second after the ball stops or leaves the
// screen the kick ends: 1 for a goal; anything else shows the lose text first.
class TPenaltyKick : public TEkran {
 public:
  TPenaltyKick() { id = "PENALTY-KICK"; }
  void setup() override;
  void draw() override;
  void update() override;
  void autoPlay(TAutoInput& input) override;
  void _drawBack();
  void _drawField();
  // How visible the ball is: it fades out over 20 pixels beyond the field.
  float countAlpha();
  void _drawBall();
  void _drawPaletka();
  void _drawStrzalka();
  void _update_arrow();
  void _update_power();
  void _update_paletka_collision();
  void _update_bramka_collision();
  void _update_move();
  void _update_end_wait();
  void _update_end();
  void _updateState();
  void _updateSpeed();
  void _updateGoalKeeper();
  void shot();
  void prepare(TEkran* screen);
  // One penalty over `screen` (the card table when null): 1 for a goal.
  int mainLoop(TEkran* screen);
  void win();
  void lose();

  // Whether the ball has been struck: from then on the kick's result is fixed.
  bool struck() const;
  // The kick's result as its flight will end (1 a goal): the rest of the
  // flight is played out at a steady 60 frames a second (the frames to come
  // are not known yet; one a millisecond longer or shorter moves the ball by
  // a fraction of a pixel) and everything is put back as it was. Before the
  // ball is struck, 0: no goal yet.
  int flightResult();

  // The goalkeeper's hit box at its current place (edges included).
  TDim keeperBox() const;
  // The goalkeeper's lane: its centre stays between these.
  float laneLeft() const;
  float laneRight() const;

  TEkran* ekran = nullptr;  // drawn behind the kick
  plat::ImagePtr ball;
  plat::ImagePtr paletka;  // the goalkeeper
  plat::ImagePtr arrow;
  KickState state = KickState::None;
  int strzelono = 0;
  int time = 0;
  int trafiono = 0;
  float ballX = 0, bally = 0;
  float startY = 0;
  float px = 0, py = 0;
  float speed = 0;
  float dSpeed = 0;
  float speedMove = 0;
  int wBramce = 0;
  float k = 0;
  float dk = 0;
  float moc = 0;
  float sx = 0, sy = 0;
  float kSpeed = 0;
  float ax = 0, ay = 0;
  TDim rect;
  TDim bramkaDim;
  float kier = 1;
  float gSpeed = 0;
  std::string txtWin;
  std::string txtLose;
  std::string txtInfo;

 private:
  // The look-ahead of the swept tests along the ball's velocity: point i of n.
  int sweepSteps() const;
  float sweepLength() const;
  // The automatic player's aim: where the arrow will stand when a press
  // posted now (or `later` frames from now) freezes it.
  float aimAfterPress(int later = 0) const;
  // What one frame of the flight changes, kept aside while flightResult plays it out.
  auto flightFields() {
    return std::tie(state, time, trafiono, wBramce, ballX, bally, px, speed, dSpeed, ax, ay, kier,
                    gSpeed);
  }
  // The aim the automatic player saw in the frame before, while aiming.
  float autoAim_ = 0;
  bool autoAimSeen_ = false;
};

extern TPenaltyKick penaltyKick;
