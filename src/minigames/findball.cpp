#include "minigames/findball.h"

#include "cards/card.h"
#include "datafile/txtfile.h"
#include "platform/system.h"
#include "sound/globalsnd.h"

TFindBall findBall;

std::array<plat::ImagePtr, 3> TFindCard::img;
plat::ImagePtr TFindCard::rev;

TFindCard::TFindCard() : TFlipCard(img[0]) {}

plat::ImagePtr TFindCard::face() const {
  return t >= 0 && t < static_cast<int>(img.size()) ? img[static_cast<size_t>(t)] : nullptr;
}

float TFindCard::screenAlpha() const { return findBall.alpha; }

bool TFindCard::hovered() const { return findBall.over == this; }

void TFindCard::_update_check() {
  if (t == 1) {
    globalSnd.playMySound("spec-card-use");
    findBall.win();  // its pop-up runs inside this frame
  } else if (t == 2) {
    globalSnd.playMySound("spec-card-use");
    findBall.givePoints(static_cast<int>(xC), static_cast<int>(yC));
  } else {
    globalSnd.playMySound("spec-card-over");
  }
  state = FlipState::Lie;
}

void TFindBall::setup() {
  setupTexts("txt/findBall.txt");
  const char* files[] = {"fail-Card.png", "ball-Card.png", "score-Card.png"};
  for (size_t i = 0; i < TFindCard::img.size(); ++i) {
    TFindCard::img[i] = loadImage2(std::string("gfx/gui/miniGames/findBall/") + files[i]);
    plat::midHandleImage(TFindCard::img[i]);
  }
}

void TFindBall::_prepareSettings() {
  TFlipCardGame::_prepareSettings();
  TFindCard::rev = TCard::reversImg[0];
}

// One to three distinct score cards, never on the ball card.
void TFindBall::_prepareRandomPoints() {
  std::vector<TFlipCard*> rest;
  for (TFlipCard* card : cards())
    if (card->t != 1) rest.push_back(card);
  for (int n = plat::rand(1, 3); n > 0 && !rest.empty(); --n) {
    const auto r = static_cast<size_t>(plat::rand(1, static_cast<int>(rest.size())) - 1);
    rest[r]->t = 2;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(r));
  }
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
