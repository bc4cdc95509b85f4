// The pair search over the cards in view, the activity test, the idle hint
// and the pair counter.

#include <algorithm>

#include "levels/level.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "table/rules.h"
#include "table/tablestates.h"

namespace {

bool idleState(CardState s) {
  return s == CardState::None || s == CardState::Normal || s == CardState::Lie;
}

// Both ends count as rest: 0 has not set off and 1 has arrived.
bool midFlight(float p) { return p > 0 && p < 1; }

}  // namespace

// On success both cards are erased from the caller's list, so repeated calls never reuse a card.
TCardPairPtr TMainGame::getPaire(TCardList& list, const TCardPtr& card) {
  return tablerules::takePair(list, card, level->cards);
}

std::vector<TCardPairPtr> TMainGame::getPairesList() {
  return tablerules::findPairs(getShowedCards(), level->cards);
}

std::vector<TCardPairPtr> TMainGame::getCardsPairesList() {
  return tablerules::findPairs(getOnlyGameCards(), level->cards);
}

// Zero also stands for a won table or a running shuffle, not only for a lack of pairs.
int TMainGame::countPaires() {
  if (state == TableState::Win || _shuffle != 0) return 0;
  return static_cast<int>(getPairesList().size());
}

int TMainGame::thereIsPair() { return 0; }

TCardPairPtr TMainGame::getRandomPair() {
  auto pairs = getCardsPairesList();
  // Pairs among the game cards come first; the wider list of cards in view is only a fallback.
  if (pairs.empty()) pairs = getPairesList();
  if (pairs.empty()) return nullptr;
  const int k = plat::rand(1, static_cast<int>(pairs.size()));
  return pairs[k - 1];
}

int TMainGame::nothingIsHappening() {
  if (_shuffle != 0) return 0;
  for (const auto& c : level->cards) {
    if (!idleState(c->state)) {
      if (trace) plat::print("STATE FOUND " + std::string(name(c->state)));
      return 0;
    }
    // A card in an idle state can still be moving, so its flight is tested as well.
    if (midFlight(c->moveP)) {
      textTree = name(c->state);
      return 0;
    }
  }
  for (const auto& c : erasedCards) {
    if (midFlight(c->moveP)) {
      textTree = name(c->state);
      return 0;
    }
  }
  textTree.clear();
  return 1;
}

// Drops the current hint and restarts the ten-second wait; clicks, events and the start of play
// all call it.
int TMainGame::_prepareHint() {
  hintPair = nullptr;
  hintTime = plat::millisecs() + 10000;
  return 0;
}

int TMainGame::_updateHint() {
  const bool shownBefore = hintPair != nullptr;
  if (plat::millisecs() > hintTime && !hintPair) {
    hintPair = getRandomPair();
    if (hintPair) {
      // Both counters restart from zero, so a card hinted before pulses afresh.
      hintPair->card1->pairCount = 0;
      hintPair->card2->pairCount = 0;
    }
  }
  if (hintPair) {
    auto pair = hintPair;  // a finished pulse drops the hint
    pair->card1->_updatePair();
    // Tested again because the first card's update may just have dropped the hint.
    if (hintPair) pair->card2->_updatePair();
  }
  // The comment is spoken only on the frame the hint appears, not throughout its pulse.
  if (hintPair && !shownBefore) globalSnd.playWaitingComment(pickedCommentator, 1);
  return 0;
}

int TMainGame::_updatePaires() {
  countedPaires = countPaires();
  textOne = countedPaires != 0 ? "SA PARY" : "NIE MA PAR";
  if (countedPaires == 0 && state == TableState::Game) _GAME_update_checkDeck();
  return 0;
}

int TMainGame::_drawPair() { return 0; }
