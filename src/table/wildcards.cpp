// Wild cards on the table: an uncovered wild card goes into the player's fan
// (or vanishes when its rank is held), a fan card is chosen and played as the
// partner of a table card of its rank, and new wild cards are given.

#include <algorithm>

#include "datafile/listutil.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "table/rules.h"

int TMainGame::clickSpecCard(const TCardPtr& card) {
  if (!card) return 0;
  _prepareHint();
  const int discarded = card->pickUp();
  if (!level) return 0;
  if (discarded == 0) removeFirst(level->cards, card);
  level->checkCards(0);
  return 0;
}

int TMainGame::clickSpecCardUse(const TCardPtr& card) {
  _prepareHint();
  globalSnd.playMySound("spec-card-use");
  if (!picked && !specClicked) {
    specClicked = card;
    return 0;
  }
  if (card == specClicked) {
    specClicked = nullptr;
    return 0;
  }
  if (!picked) picked = specClicked;
  clickCard(card);
  return 0;
}

TCardDataList TMainGame::createCardsFiguresList() { return tablerules::wildRanks(cardsList); }

TCardDataPtr TMainGame::getRandomSpecCard() {
  // Drawn among the ranks still free, so a full fan (or a catalogue whose
  // first ranks repeat) ends the draw instead of redrawing for ever.
  const auto free = tablerules::freeWildRanks(createCardsFiguresList(), currentProfile().get());
  if (free.empty()) return nullptr;
  return free[static_cast<size_t>(plat::rand(1, static_cast<int>(free.size())) - 1)];
}

int TMainGame::giveNewRandomSpecCard() {
  auto profile = currentProfile();
  if (!profile || !level || profile->specCards.size() >= tablerules::kWildRanks) return 0;
  auto data = getRandomSpecCard();
  if (!data) return 0;
  auto card = std::make_shared<TCard>();
  card->cd = data;
  card->level = level;
  card->dim = createSimpleDim(512, 384);
  level->cards.push_back(card);
  card->spec = 1;
  card->ca = 0;
  card->side = 1;
  card->sx = 1;
  card->revers = TCard::reversImg[static_cast<size_t>(std::clamp(level->reversN, 0, 2))];
  card->pickUp();
  removeFirst(level->cards, card);
  return 0;
}

int TMainGame::_updateSpecCards() {
  specOver = nullptr;
  auto profile = currentProfile();
  // The last card under the pointer in fan order wins: the one drawn on top.
  TCardPtr candidate;
  if (profile)
    for (const auto& c : TCardList(profile->specCards))
      if (c->update()) candidate = c;
  if (candidate) {
    specOver = candidate;
    specOver->state = CardState::PullUp;
  }
  if (specOver && mouse.leftPressed) clickSpecCardUse(specOver);
  if (specOver && specOver != lastSpecOver) globalSnd.playMySound("spec-card-over");
  lastSpecOver = specOver;
  return 0;
}

std::string TMainGame::getSequenceCardTxt() { return sequenceCard ? sequenceCard->nazwa : txtNone; }
