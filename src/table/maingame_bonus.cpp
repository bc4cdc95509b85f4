// Bonus carriers, the reshuffle and the retry: what the player earns on the
// table and spends on it.

#include <algorithm>

#include "cards/tablehelpers.h"
#include "datafile/numeric.h"
#include "effects/bonusbow.h"
#include "levels/level.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "table/tablestates.h"

namespace {

using tablehelp::trunc;

}  // namespace

// ---- bonus carriers ----

int TMainGame::checkIfBonus(const TCardPtr& card) {
  if (!card) return 0;
  switch (card->bonusC) {
    case bonus::reshuffle:
      return foundBonus_shuffle(card);
    case bonus::retry:
      return foundBonus_retry(card);
    case bonus::undo:
      return foundBonus_undo(card);
    case bonus::restore:
      return foundBonus_restore(card);
    default:
      return 0;
  }
}

// Each ball bow flies to the bottom panel beside the bonus's count, the
// restore's to the left of the deck; the count rises when it lands.
namespace {
constexpr int kReshuffleTargetX = 77, kReshuffleTargetY = 715;
constexpr int kRetryTargetX = 77, kRetryTargetY = 748;
constexpr int kUndoTargetX = 173, kUndoTargetY = 742;
constexpr int kRestoreTargetDX = -160;

void flyToCount(const TMainGame& game, const TCardPtr& card) {
  const auto target = game.bonusBowTarget(card->bonusC);
  if (target) createBallBow(card->dim.x, card->dim.y, target->x, target->y, card->bonusC);
}
}  // namespace

std::optional<TDim> TMainGame::bonusBowTarget(int bonusType) const {
  switch (bonusType) {
    case bonus::reshuffle:
      return createSimpleDim(kReshuffleTargetX, kReshuffleTargetY);
    case bonus::retry:
      return createSimpleDim(kRetryTargetX, kRetryTargetY);
    case bonus::undo:
      return createSimpleDim(kUndoTargetX, kUndoTargetY);
    case bonus::restore:
      if (!level) return std::nullopt;
      return createSimpleDim(level->deckX + kRestoreTargetDX, level->deckY);
    default:
      return std::nullopt;
  }
}

int TMainGame::foundBonus_shuffle(const TCardPtr& card) {
  flyToCount(*this, card);
  card->bonusC = bonus::none;
  return 0;
}

int TMainGame::foundBonus_retry(const TCardPtr& card) {
  flyToCount(*this, card);
  card->bonusC = bonus::none;
  return 0;
}

int TMainGame::foundBonus_undo(const TCardPtr& card) {
  flyToCount(*this, card);
  card->bonusC = bonus::none;
  return 0;
}

int TMainGame::foundBonus_restore(const TCardPtr& card) {
  flyToCount(*this, card);
  card->bonusC = bonus::none;
  return 0;
}

// ---- the reshuffle ----

int TMainGame::shuffle() {
  _prepareHint();
  auto profile = currentProfile();
  if (!profile || profile->CReshuffle <= 0 || !level) return 0;
  --profile->CReshuffle;
  // Cards still flying back by undo land now, so that every table card takes
  // part and the reshuffle can gather them all.
  for (const auto& c : TCardList(backCards)) c->finishMotion();
  picked = nullptr;  // its card may end up covered
  giveDeckCards();
  globalSnd.playMySound("gwizdek" + std::to_string(plat::rand(0, 1)));
  const int n = static_cast<int>(level->cards.size());
  std::vector<TDim> positions = level->allCards;
  int i = 0;
  for (const auto& c : TCardList(level->cards)) {
    // Cards already leaving the table go on leaving; the gathering waits for them.
    if (cardstate::isLeaving(c->state)) continue;
    TDim slot = createDim(-200, -200, 0, -1);
    if (c->helpDeck == 0) {
      // Help-deck cards draw no slot, so the layout's slots always reach
      // the table cards; a table card beyond the layout keeps its place.
      if (auto place = getRandomCardPosition(positions))
        slot = *place;
      else
        slot = createDim(trunc(c->dim.x), trunc(c->dim.y), trunc(c->rot), c->numer);
    }
    c->shuffle((n - i) * (c->helpDeck != 0 ? 10 : 5), slot);
    ++i;
  }
  _shuffle = 1;
  return 0;
}

int TMainGame::_updateCardsShuffle() {
  if (_shuffle == 0 || !level) return 0;
  for (const auto& c : level->cards)
    if (c->helpDeck == 0 && c->state != CardState::Shuffle2) return 0;
  std::stable_sort(level->cards.begin(), level->cards.end(),
                   [](const TCardPtr& a, const TCardPtr& b) { return sortCards(*a, *b) < 0; });
  level->makeDeckAfterShuffle();
  level->checkCardsShuffle();
  int i = 0;
  for (const auto& c : TCardList(level->cards))
    if (!cardstate::isLeaving(c->state)) c->shuffle3(5 * i++);
  _shuffle = 0;
  return 0;
}

int TMainGame::reshuffleRunning() const { return tableMotions().reshuffling ? 1 : 0; }

int TMainGame::finishShuffle() {
  if (!level) return 0;
  // The flights off the table end where the cards wait; once every table
  // card waits there the gathering sends them back, and those flights end
  // on the new slots as their last frames would leave them.
  const auto finish = [this](CardState s) {
    for (const auto& c : TCardList(level->cards))
      if (c->state == s) c->finishMotion();
  };
  finish(CardState::Shuffle1);
  _updateCardsShuffle();
  finish(CardState::Shuffle3);
  // A card that joined the table while the cards were off it (an undone pair
  // landing) keeps the gathering from ever starting: the cards still waiting
  // take their slots here.
  bool any = _shuffle != 0;
  for (const auto& c : TCardList(level->cards)) {
    if (!cardstate::isReshuffle(c->state)) continue;
    any = true;
    if (c->helpDeck != 0) {
      level->cards.erase(std::find(level->cards.begin(), level->cards.end(), c));
      level->deck.push_back(c->cd);
      continue;
    }
    const TDim slot = c->dimPam.value_or(c->dim);
    c->dim = createSimpleDim(trunc(slot.x), trunc(slot.y));
    c->rot = slot.w;
    c->sx = c->sy = c->dsx = 1;
    c->moveP = 1;
    c->state = CardState::None;
  }
  _shuffle = 0;
  if (!any) return 0;
  std::stable_sort(level->cards.begin(), level->cards.end(),
                   [](const TCardPtr& a, const TCardPtr& b) { return sortCards(*a, *b) < 0; });
  level->checkCards(1);
  return 0;
}

// ---- the retry ----

int TMainGame::retry() {
  // A retry is paid for: without one left nothing happens.
  auto profile = currentProfile();
  if (!profile || profile->CRetry <= 0) return 0;
  --profile->CRetry;
  dFade = 1;
  setState(TableState::Restart);
  return 0;
}
