#include "minigames/findball.h"

#include "platform/system.h"
#include "sound/globalsnd.h"

TFindBall findBall;

void TFindBall::cardLanded(TFlipCard& card) {
  if (card.t == 1) {
    globalSnd.playMySound("spec-card-use");
    win();  // its pop-up runs inside this frame
  } else if (card.t == 2) {
    globalSnd.playMySound("spec-card-use");
    givePoints(static_cast<int>(card.xC), static_cast<int>(card.yC));
  } else {
    globalSnd.playMySound("spec-card-over");
  }
}

void TFindBall::setup() {
  setupTexts("txt/findBall.txt");
  setupFaces("gfx/gui/miniGames/findBall/", {"fail-Card.png", "ball-Card.png", "score-Card.png"});
}

// One to three distinct score cards, never on the ball card.
void TFindBall::_prepareRandomPoints() {
  std::vector<TFlipCard*> rest = cardsBesideTheBall();
  for (int n = plat::rand(1, 3); n > 0 && !rest.empty(); --n) drawCard(rest)->t = 2;
}

// The result is fixed before its pop-up opens: a player who leaves on the
// pop-up leaves a game already won or lost.
void TFindBall::win() {
  foundBall = 1;
  TFlipCardGame::win();
}

void TFindBall::lose() {
  foundBall = 0;
  TFlipCardGame::lose();
}
