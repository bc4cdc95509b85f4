#include "minigames/find3cards.h"

#include "cards/card.h"
#include "datafile/txtfile.h"
#include "platform/system.h"
#include "sound/globalsnd.h"

TFind3Cards find3Cards;

std::array<plat::ImagePtr, 4> TFindCard2::img;
plat::ImagePtr TFindCard2::rev;

TFindCard2::TFindCard2() : TFlipCard(img[0]) {}

plat::ImagePtr TFindCard2::face() const {
  return t >= 0 && t < static_cast<int>(img.size()) ? img[static_cast<size_t>(t)] : nullptr;
}

float TFindCard2::screenAlpha() const { return find3Cards.alpha; }

bool TFindCard2::hovered() const { return find3Cards.over == this; }

void TFindCard2::_update_check() {
  if (t == 0) {
    state = FlipState::Lie;
    globalSnd.playMySound("spec-card-over");
    return;
  }
  if (t == 1)
    find3Cards.foundBall = 1;
  else
    find3Cards.foundPlayer += 1;
  globalSnd.playMySound("spec-card-use");
  if (find3Cards.udaloSie()) find3Cards.win();  // its pop-up runs inside this frame
  state = FlipState::Lie;
}

void TFind3Cards::setup() {
  setupTexts("txt/find3Cards.txt");
  const char* files[] = {"fail-Card.png", "ball-Card.png", "player-Card.png", "player-Card-2.png"};
  for (size_t i = 0; i < TFindCard2::img.size(); ++i) {
    TFindCard2::img[i] = loadImage2(std::string("gfx/gui/miniGames/find3cards/") + files[i]);
    plat::midHandleImage(TFindCard2::img[i]);
  }
}

void TFind3Cards::_prepareSettings() {
  TFlipCardGame::_prepareSettings();
  foundPlayer = 0;
  TFindCard2::rev = TCard::reversImg[0];
}

// The two players on two distinct cards, never on the ball card: the first
// drawn shows face 2, the second face 3.
void TFind3Cards::_prepareRandomPoints() {
  std::vector<TFlipCard*> rest;
  for (TFlipCard* card : cards())
    if (card->t != 1) rest.push_back(card);
  for (int face = 2; face <= 3 && !rest.empty(); ++face) {
    const auto r = static_cast<size_t>(plat::rand(1, static_cast<int>(rest.size())) - 1);
    rest[r]->t = face;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(r));
  }
}
