#include "minigames/find3cards.h"

#include "sound/globalsnd.h"

TFind3Cards find3Cards;

void TFind3Cards::cardLanded(TFlipCard& card) {
  if (card.t == 0) {
    globalSnd.playMySound("spec-card-over");
    return;
  }
  if (card.t == 1)
    foundBall = 1;
  else
    foundPlayer += 1;
  globalSnd.playMySound("spec-card-use");
  if (udaloSie()) win();  // its pop-up runs inside this frame
}

void TFind3Cards::setup() {
  setupTexts("txt/find3Cards.txt");
  setupFaces("gfx/gui/miniGames/find3cards/",
             {"fail-Card.png", "ball-Card.png", "player-Card.png", "player-Card-2.png"});
}

void TFind3Cards::_prepareSettings() {
  TFlipCardGame::_prepareSettings();
  foundPlayer = 0;
}

// The two players on two distinct cards, never on the ball card: the first
// drawn shows face 2, the second face 3.
void TFind3Cards::_prepareRandomPoints() {
  std::vector<TFlipCard*> rest = cardsBesideTheBall();
  for (int face = 2; face <= 3 && !rest.empty(); ++face) drawCard(rest)->t = face;
}
