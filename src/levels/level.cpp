#include "levels/level.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>

#include "cards/cardstates.h"
#include "cards/coverindex.h"
#include "cards/tablehelpers.h"
#include "datafile/listutil.h"
#include "datafile/numeric.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/system.h"

TLevel::Hooks TLevel::hooks;

namespace {

using tablehelp::trunc;

bool erased(const TCardPtr& c) { return c->state == CardState::Erase; }
int cardId(const TCardPtr& c) { return c->cd ? c->cd->id : 0; }

}  // namespace

TLevel::TLevel() {
  backGround = getBackground(1);
  spotd = 0;
  reversN = plat::rand(0, 2);
}

// ---- model ----

int TLevel::setBackground(int backgroundId) {
  if (auto bg = getBackground(backgroundId)) backGround = bg;
  return 0;
}

int TLevel::countSpots() {
  std::vector<TDim> s;
  for (int i = 1; i <= spots; ++i) s.push_back(createSimpleDim(deckX + spotStep * i, deckY));
  spot = std::move(s);
  return 0;
}

bool TLevel::spotFits(int x, int y) {
  return x - spotW / 2 >= 0 && x + spotW / 2 <= tableW && y - spotH / 2 >= 0 &&
         y + spotH / 2 <= tableH;
}

int TLevel::spotsThatFit(int deckX, int deckY, int wanted) {
  int n = 0;
  while (n < wanted && spotFits(deckX + spotStep * (n + 1), deckY)) ++n;
  return n;
}

void TLevel::keepSpotsOnTable(int& deckX, int& deckY, int count) {
  // The first spot bounds the row on the left, the last one on the right.
  deckX = std::clamp(deckX, spotW / 2 - spotStep, tableW - spotW / 2 - spotStep * count);
  deckY = std::clamp(deckY, spotH / 2, tableH - spotH / 2);
}

int TLevel::countOnlyPlayableCards() const {
  int n = 0;
  for (const auto& c : cards)
    if (c->helpDeck == 0 && !erased(c)) ++n;
  for (const auto& c : listaRezerwowych)
    if (!cardid::isSpecial(cardId(c)) && !erased(c)) ++n;
  return n;
}

int TLevel::countPlayableCards() const {
  int n = 0;
  for (const auto& c : cards)
    if (c->helpDeck == 0) ++n;
  for (const auto& c : listaRezerwowych)
    if (!cardid::isSpecial(cardId(c)) && !erased(c)) ++n;
  return n;
}

int TLevel::countPlayableCardsWin() const {
  int n = 0;
  for (const auto& c : cards)
    if (c->helpDeck == 0 && !erased(c)) ++n;
  for (const auto& c : listaRezerwowych)
    if (!cardid::isSpecial(cardId(c))) ++n;
  return n;
}

TLevelPtr createNewLevel() {
  auto level = std::make_shared<TLevel>();
  level->countSpots();
  level->backGround = getBackground(1);
  if (level->backGround) level->backGround->check();
  return level;
}

TLevelPtr copyLevel(const TLevelPtr& src) {
  auto l = std::make_shared<TLevel>();
  l->wildShotMin = src->wildShotMin;
  l->wildShotMax = src->wildShotMax;
  l->wildCardsMin = src->wildCardsMin;
  l->wildCardsMax = src->wildCardsMax;
  l->bonusShuffleMin = src->bonusShuffleMin;
  l->bonusShuffleMax = src->bonusShuffleMax;
  l->bonusRetryMin = src->bonusRetryMin;
  l->bonusRetryMax = src->bonusRetryMax;
  l->bonusUndoMin = src->bonusUndoMin;
  l->bonusUndoMax = src->bonusUndoMax;
  l->bonusRestoreMin = src->bonusRestoreMin;
  l->bonusRestoreMax = src->bonusRestoreMax;
  l->deckX = src->deckX;
  l->deckY = src->deckY;
  l->spots = src->spots;
  l->reversN = src->reversN;
  l->deckImg = src->deckImg;
  for (const auto& s : src->spot) l->spot.push_back(createSimpleDim(trunc(s.x), trunc(s.y)));
  for (const auto& c : src->listaRezerwowych) l->listaRezerwowych.push_back(copyCard(c));
  l->backGround = src->backGround;
  for (const auto& c : src->cards) l->cards.push_back(copyCard(c));
  l->deck = src->deck;
  return l;
}

// ---- drawing ----

int TLevel::drawBack() {
  if (!backGround) return 0;
  backGround->check();
  plat::drawImage(backGround->img, 0, 0, 0);
  return 0;
}

int TLevel::drawRezerwa() {
  for (const auto& c : TCardList(listaRezerwowych)) c->draw();
  return 0;
}

int TLevel::drawCards() {
  for (const auto& c : TCardList(cards))
    if (c->helpDeck == 0 && !erased(c)) c->draw();
  return 0;
}

int TLevel::drawDeckCards() {
  for (const auto& c : TCardList(cards))
    if (c->helpDeck != 0 && !erased(c)) c->draw();
  return 0;
}

int TLevel::drawErasedCards() {
  for (const auto& c : TCardList(cards))
    if (erased(c)) c->draw();
  return 0;
}

namespace {
// One step of the walk along the pile of backs, the step shrinking by a
// tenth at each back (`factor` 0.9; 1.1 walking back with a negative
// width). False when nothing moved: after about a thousand backs the step
// is too small to change the place or itself, and so is every later one,
// so a walk over a deck of any size can stop there with the same result.
bool pileStep(float& x, float& y, float& step, float width, float factor) {
  const float nx = x - step * width, ny = y + TLevel::deckStepY, ns = step * factor;
  const bool moved = nx != x || ny != y || ns != step;
  x = nx;
  y = ny;
  step = ns;
  return moved;
}
}  // namespace

int TLevel::drawDeck() {
  plat::setColor(255, 255, 255);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setAlpha(3.0f);
  const auto& back = TCard::reversImg[reversN];
  float w = static_cast<float>(plat::imageWidth(back));
  float x = static_cast<float>(deckX), y = static_cast<float>(deckY), step = deckStepX;
  for (size_t i = 0; i < deck.size(); ++i) {
    plat::drawImage(back, x, y, 0);
    // Every later back would land exactly on this one, and the hundreds
    // drawn here since the pile stopped moving (long before the step stops
    // shrinking) have settled every pixel: the rest of a huge deck would
    // change nothing on screen.
    if (!pileStep(x, y, step, w, 0.9f)) break;
  }
  return 0;
}

namespace {
// The place after `steps` backs of the pile walk, and the step it ends with.
void deckWalk(int steps, int backWidth, float& x, float& y, float& step) {
  float w = static_cast<float>(backWidth);
  for (int i = 0; i < steps; ++i)
    if (!pileStep(x, y, step, w, 0.9f)) break;
}
}  // namespace

TDim TLevel::getDeckDim() const {
  float x = static_cast<float>(deckX), y = static_cast<float>(deckY), step = deckStepX;
  deckWalk(static_cast<int>(deck.size()), plat::imageWidth(TCard::reversImg[reversN]), x, y, step);
  return createSimpleDim(trunc(x), trunc(y));
}

TDim TLevel::getDeckDim2(int n) const {
  float x = static_cast<float>(deckX), y = static_cast<float>(deckY), step = deckStepX;
  int steps = static_cast<int>(deck.size()) + n;
  if (steps > 0) deckWalk(steps, plat::imageWidth(TCard::reversImg[reversN]), x, y, step);
  return createSimpleDim(trunc(x), trunc(y));
}

TDim TLevel::getDeckDimReverse() const {
  int w = plat::imageWidth(TCard::reversImg[reversN]);
  float x = static_cast<float>(deckX), y = static_cast<float>(deckY), step = deckStepX;
  deckWalk(static_cast<int>(deck.size()), w, x, y, step);
  for (size_t i = 0; i < deck.size(); ++i)
    if (!pileStep(x, y, step, -static_cast<float>(w), 1.1f)) break;
  return createSimpleDim(trunc(x), trunc(y));
}

// ---- per frame and dealing ----

int TLevel::applyUpdate(TCardList& list, bool withMouse) {
  // A card's own motion may take it out of the list; walk a copy.
  for (const auto& c : TCardList(list)) {
    if (withMouse) {
      if (c->update()) over = c;
    } else {
      c->update_off();
    }
    if (c->isCardErased() && contains(list, c)) removeFirst(list, c);
  }
  return 0;
}

int TLevel::updateCards() {
  over = nullptr;
  applyUpdate(cards, true);
  applyUpdate(listaRezerwowych, true);
  runHeldFacePass();
  return 0;
}

int TLevel::updateCards_off() {
  over = nullptr;
  applyUpdate(cards, false);
  applyUpdate(listaRezerwowych, false);
  runHeldFacePass();
  return 0;
}

int TLevel::runHeldFacePass() {
  if (heldFacePass < 0 || reshuffleInFlight()) return 0;
  return checkCards(heldFacePass);
}

int TLevel::updateCardsEditor() {
  for (const auto& c : TCardList(cards)) c->updateEDITOR();
  return 0;
}

int TLevel::updateDeckOVER() const {
  if (!isDeckCard()) return 0;
  // One back's rectangle where the next back would go, sized by the first
  // back picture whichever back the level shows.
  const TDim d = getDeckDim();
  const int w = plat::imageWidth(TCard::reversImg[0]);
  const int h = plat::imageHeight(TCard::reversImg[0]);
  return mouse.inRect(trunc(d.x - static_cast<float>(w / 2)),
                      trunc(d.y - static_cast<float>(h / 2)), w, h)
             ? 1
             : 0;
}

int TLevel::isDeckCard() const {
  if (!deck.empty()) return 1;
  for (const auto& c : cards)
    if (c->helpDeck != 0) return 1;
  return 0;
}

int TLevel::isCardMoving() const { return tableMotions().dealing ? 1 : 0; }

TableMotions TLevel::tableMotions() const {
  TableMotions m;
  for (const auto& c : cards) {
    const CardState s = c->state;
    if (cardstate::isReshuffle(s)) m.reshuffling = true;
    if (s == CardState::MoveBackToDeck) m.comingBack = true;
    if (s == CardState::MoveToDeck) m.newCards = true;
    if (c->helpDeck == 0) {
      if (cardstate::isLeaving(s)) m.tableSentOff = true;
      continue;
    }
    if (c->isMoving()) m.dealing = true;
    if (cardstate::isLeaving(s)) (c->sentFromDeck ? m.deckSentOff : m.sentOff) = true;
  }
  return m;
}

TDim TLevel::getFreeSpot() const {
  if (spot.empty()) return createSimpleDim(deckX, deckY);
  std::vector<int> count(spot.size(), 0);
  for (const auto& c : cards) {
    const TDim& p = c->endDim ? *c->endDim : c->dim;
    for (size_t i = 0; i < spot.size(); ++i) {
      double dx = p.x - spot[i].x, dy = p.y - spot[i].y;
      if (std::sqrt(dx * dx + dy * dy) < 3.0) ++count[i];
    }
  }
  size_t best = 0;
  for (size_t i = 0; i < spot.size(); ++i) {
    plat::print("SPOT [" + std::to_string(i) + "] : " + std::to_string(count[i]));
    if (count[i] < count[best]) best = i;
  }
  return spot[best];
}

TCardPtr TLevel::addCardFromDeck() {
  if (deck.empty()) {
    // The restore: the help-deck stacks become the deck again, the earliest
    // dealt card at the bottom.
    TCardDataList restored;
    // A deck card a match event is sending off is a help-deck card until it
    // has gone: it comes back too. A fired event or attack card and a used
    // substitute go on leaving (dealt again they would be played again).
    for (const auto& c : TCardList(cards)) {
      if (c->helpDeck == 0 || (cardstate::isLeaving(c->state) && !c->sentFromDeck)) continue;
      removeFirst(cards, c);
      restored.push_back(c->cd);
    }
    deck = std::move(restored);
    return nullptr;
  }
  TDim start = getDeckDim();
  TCardDataPtr definition = deck.back();
  deck.pop_back();
  auto card = std::make_shared<TCard>();
  card->cd = definition;
  card->dim = start;
  card->level = weak_from_this();
  card->side = 0;
  card->helpDeck = 1;
  card->revers = TCard::reversImg[reversN];
  card->moveToSpot(getFreeSpot());
  if (!spot.empty()) {
    const TDim& s = spot[static_cast<size_t>(spotd) < spot.size() ? spotd : 0];
    card->dimPam = createSimpleDim(trunc(s.x), trunc(s.y));
  }
  spotd = spotd == 0 ? 1 : 0;
  cards.push_back(card);
  return card;
}

TCardPtr TLevel::addFromDeck(const TCardDataPtr& definition, int toCards) {
  auto card = _newDeckCard(definition, getDeckDim());
  if (toCards) cards.push_back(card);
  removeFirst(deck, definition);
  return card;
}

TCardPtr TLevel::_newDeckCard(const TCardDataPtr& definition, const TDim& start) {
  auto card = std::make_shared<TCard>();
  card->cd = definition;
  card->dim = start;
  card->side = 0;
  card->helpDeck = 1;
  card->level = weak_from_this();
  card->revers = TCard::reversImg[reversN];
  return card;
}

namespace {
// The definitions in the order the whole deck is taken: each time the last
// entry names the card, and taking it removes the first entry of that
// definition (so a definition the deck holds twice comes out from its
// front). Walked with a queue of places per definition instead of a search
// of the deck for each card, which took the square of a big deck's size.
TCardDataList takingOrder(const TCardDataList& deck) {
  std::unordered_map<const TCardData*, std::deque<size_t>> places;
  for (size_t i = 0; i < deck.size(); ++i) places[deck[i].get()].push_back(i);
  std::vector<bool> gone(deck.size(), false);
  TCardDataList order;
  order.reserve(deck.size());
  for (size_t back = deck.size(); back > 0;) {
    if (gone[back - 1]) {
      --back;
      continue;
    }
    const TCardDataPtr& definition = deck[back - 1];
    order.push_back(definition);
    auto& queue = places[definition.get()];
    gone[queue.front()] = true;
    queue.pop_front();
  }
  return order;
}
}  // namespace

int TLevel::addDeckCardsToCards() {
  if (deck.empty()) return 0;
  // Each card starts at the top of the deck as it stands when the card is
  // taken: the deck shrinks by one entry per card.
  const TCardDataList order = takingOrder(deck);
  TCardList taken;
  taken.reserve(order.size());
  for (const auto& definition : order) {
    taken.push_back(_newDeckCard(definition, getDeckDim()));
    deck.pop_back();
  }
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) cards.push_back(*it);
  return 0;
}

int TLevel::addDeck(const TCardDataList& list) {
  deck.insert(deck.end(), list.begin(), list.end());
  return 0;
}

int TLevel::addCard(const TCardPtr& card) {
  cards.push_back(card);
  return 0;
}

TCardDataPtr TLevel::getCardFromDeck() {
  if (deck.empty()) addDeck(createSimpleDeck());
  if (deck.empty()) return nullptr;
  int r = plat::rand(1, static_cast<int>(deck.size()));
  TCardDataPtr picked = deck[static_cast<size_t>(r - 1)];
  removeFirst(deck, picked);
  return picked;
}

TCardPtr TLevel::getCardByIndex(int n) const {
  if (n < 0 || n >= static_cast<int>(cards.size())) return nullptr;
  return cards[static_cast<size_t>(n)];
}

TCardPtr TLevel::getRandomCard() const {
  if (cards.empty()) return nullptr;
  return cards[static_cast<size_t>(plat::rand(1, static_cast<int>(cards.size())) - 1)];
}

TCardPtr TLevel::getRandomCardForBonus() const {
  TCardList candidates;
  for (const auto& c : cards)
    if (c->spec == 0 && c->bonusC == 0) candidates.push_back(c);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(plat::rand(1, static_cast<int>(candidates.size())) - 1)];
}

// Both passes ask a grid of the cards' places which cards may cover each one,
// nearest in the list first, and stop at the first cover: a pass costs about
// one pair test per card, not the square of the cards, also when thousands
// lie on one spot.
int TLevel::checkCardsShuffle() {
  if (cards.empty()) return 0;
  plat::cls();
  const TCardList list(cards);
  const TCoverIndex index(list, [](const TCard& c) { return c.dimPam; });
  for (const auto& c : list)
    if (c->helpDeck == 0) c->checkShuffleAbove(list, index);
  return 0;
}

int TLevel::reshuffleInFlight() const { return tableMotions().reshuffling ? 1 : 0; }

int TLevel::checkCards(int instant) {
  if (reshuffleInFlight()) {
    // A card on its way to its new slot would stop where a reveal caught it,
    // and a card resting under a slot whose card has not landed yet would
    // show its face: the pass waits for the last landing. Asked once to
    // turn cards over slowly, it does so then.
    heldFacePass = heldFacePass < 0 ? instant : std::min(heldFacePass, instant);
    return 0;
  }
  heldFacePass = -1;
  if (cards.empty()) return 0;
  const TCardList list(cards);
  const TCoverIndex index(list, [](const TCard& c) { return std::optional<TDim>(c.dim); });
  for (const auto& c : list) c->checkAbove(list, index, instant);
  return 0;
}

int TLevel::playerWins() const { return countPlayableCardsWin() == 0 ? 1 : 0; }

int TLevel::playerLose() const { return 0; }

int TLevel::makeDeckAfterShuffle() {
  // A deck card a match event is taking away waits on the help-deck list
  // for its flight off: it goes on leaving, it does not join the deck again.
  TCardList helpers;
  for (const auto& c : cards)
    if (c->helpDeck != 0 && !cardstate::isLeaving(c->state)) helpers.push_back(c);
  // Plain pixels here, summed in single precision: every tenth card lands one
  // pixel further right.
  float x = static_cast<float>(deckX), y = static_cast<float>(deckY);
  int k = 0;
  for (const auto& c : helpers) {
    ++k;
    c->side = 1;
    x += deckStepX;
    y += deckStepY;
    c->dimPam = createSimpleDim(trunc(x), trunc(y));
    c->shuffle3(5 * k);
  }
  return 0;
}
