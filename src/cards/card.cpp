/*
 * Moves, turns, hit-tests and draws one card. Each frame, update() fades the hover frame, runs the
 * motion of the current state and then tests the pointer; starters such as moveToSpot and shuffle3
 * set the state and path that those motions follow. Whether a card lies face up comes from pixel
 * collisions with the cards above it, taken at the present position or, for a shuffle, at the slot
 * in dimPam. These tests share one collision layer, so the lower card is written before the upper
 * one is tested. Calls to the surrounding game go through the static table and fan.
 */
#include "cards/card.h"

#include <algorithm>
#include <cmath>

#include "cards/coverindex.h"
#include "cards/tablehelpers.h"
#include "datafile/delta.h"
#include "datafile/listutil.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/system.h"

plat::ImagePtr collidePoint;

// With the handle at 0,0 the point image is placed from its corner, so pointerOnCard can pass the
// mouse coordinates unchanged.
int loadCollidePoint() {
  collidePoint = plat::loadImage("gfx/point.png");
  plat::setImageHandle(collidePoint, 0, 0);
  return 0;
}

// A special card's reveal leaves the change of state to the table. Without this line the card
// would stay in Show and make the same call again every frame.
void TNoCardTable::clickSpecCard(const TCardPtr& card) { card->state = CardState::Normal; }

// The object is built on the first call, so the initializer of TCard::table below gets a finished
// one during static initialization.
TCardTable& TCard::noTable() {
  static TNoCardTable none;
  return none;
}

TCardFan& TCard::noFan() {
  static TNoCardFan none;
  return none;
}

// The methods below call through table and fan without a null check, so both must point at a live
// object at all times; noTable() and noFan() supply one while no game is set.
TCardTable* TCard::table = &TCard::noTable();
TCardFan* TCard::fan = &TCard::noFan();
std::array<plat::ImagePtr, 3> TCard::reversImg;
plat::ImagePtr TCard::mask;
std::array<plat::ImagePtr, 5> TCard::bonusImg;
plat::ImagePtr TCard::ramka;

namespace {

constexpr unsigned kLayer1 = 1;

using tablehelp::trunc;

TDim truncated(const TDim& d) { return createSimpleDim(trunc(d.x), trunc(d.y)); }

// EraseSpec is not in this group; collide2 and collideWithDraw2 name it separately.
bool isEraseState(CardState s) {
  return s == CardState::Erase || s == CardState::Erase1 || s == CardState::Erase2 ||
         s == CardState::Erase3 || s == CardState::Erase4;
}

// A card flying back into the deck (an undone deal) is leaving the heap: a
// reveal would take over its flight and leave it lying where it caught it.
bool intoTheDeck(CardState s) {
  return s == CardState::MoveBackToDeck || s == CardState::MoveToDeck;
}

// The states in which updateOVER lets a card react to the pointer.
bool isIdle(CardState s) {
  return s == CardState::None || s == CardState::Normal || s == CardState::PullUp ||
         s == CardState::PullDown;
}

// Moves `value` toward `target` by `step`, stopping on it.
void approach(float& value, float target, float step) {
  if (value < target)
    value = std::min(target, value + step);
  else if (value > target)
    value = std::max(target, value - step);
}

bool isPadlock(const TCard& c) { return c.cd && c.cd->id == cardid::padlock; }

}  // namespace

TCard::TCard() : dim(createSimpleDim(-250, -250)) {}

// Card data is shared with the source, and copyOf points back to it. Position and size lose their
// fractions. The path (startDim, endDim, mDim), the slot in dimPam, the scales and the sub cards
// are not carried over.
TCardPtr copyCard(const TCardPtr& src) {
  auto c = std::make_shared<TCard>();
  c->_parent = src->_parent;
  c->level = src->level;
  c->cd = src->cd;
  c->numer = src->numer;
  c->rot = src->rot;
  c->dRot = src->dRot;
  c->revers = src->revers;
  c->side = src->side;
  c->spec = src->spec;
  c->helpDeck = src->helpDeck;
  c->bonusC = src->bonusC;
  c->moveP = src->moveP;
  c->alpha = src->alpha;
  c->_p = src->_p;
  c->ca = src->ca;
  c->dca = src->dca;
  c->state = src->state;
  c->time = src->time;
  c->dim = createDim(trunc(src->dim.x), trunc(src->dim.y), trunc(src->dim.w), trunc(src->dim.h));
  c->copyOf = src;
  if (src->spec) {
    if (src->scDim) {
      const TDim& s = *src->scDim;
      c->scDim = createDim(trunc(s.x), trunc(s.y), trunc(s.w), trunc(s.h));
    }
    c->scSpace = src->scSpace;
    c->scK = src->scK;
    c->dscK = src->dscK;
    c->sPer = src->sPer;
    c->startK = src->startK;
    c->rememberK = src->rememberK;
    c->specOdl = src->specOdl;
    c->dSpecOdl = src->dSpecOdl;
    c->pickedUp = src->pickedUp;
  }
  return c;
}

// ---- queries and editor helpers ----

std::string TCard::getStateString() const {
  // Id 0 stands for a card without data. A bar closes each card's entry and the sub cards follow
  // recursively, so a whole stack gives one flat string.
  std::string s = floatText(dim.x) + " " + floatText(dim.y) + " " +
                  std::to_string(cd ? cd->id : 0) + " " + floatText(rot) + " " + floatText(sx) +
                  " " + floatText(sy) + "|";
  for (const auto& sub : subCards)
    if (sub) s += sub->getStateString();
  return s;
}

// Leaves this card out of its own sub cards, since getStateString would otherwise recurse without
// end. The list is appended to what is there, and null entries are kept, which is why the loops
// over subCards test for them.
int TCard::giveSubCards(const TCardList& list) {
  for (const auto& c : list)
    if (c.get() != this) subCards.push_back(c);
  return 0;
}

int TCard::inWildCards() const { return fan->holds(*this) ? 1 : 0; }

int TCard::isPair() const { return table->isPair(*this) ? 1 : 0; }

int TCard::isMoving() const { return state == CardState::Move ? 1 : 0; }

int TCard::setCardData(const TCardDataPtr& data) {
  cd = data;
  return 0;
}

TCardPtr TCard::removeLastSubCard() {
  if (subCards.empty()) return nullptr;
  auto last = subCards.back();
  subCards.pop_back();
  return last;
}

int TCard::manyCards() const { return subCards.empty() ? 0 : 1; }

// The angle is added without wrapping, so rot can leave 0..360. Only the direct sub cards turn
// along, each by its own rot.
int TCard::rotate(int angle) {
  rot += static_cast<float>(angle);
  for (const auto& sub : subCards)
    if (sub) sub->rot += static_cast<float>(angle);
  return 0;
}

int TCard::countCards() const { return 1 + static_cast<int>(subCards.size()); }

// ---- uncovering and hit tests ----

float TCard::countXSCaleBYRot(float angle, int trace) {
  // An infinite angle would never leave the loop below, because taking 360 from it changes
  // nothing.
  if (!std::isfinite(angle)) angle = 0;
  // Large floats have the same trouble: near 1e10 neighbouring values are 1024 apart, so
  // subtracting 360 rounds back to the same number. fmod keeps the sign, and the loop then lifts a
  // negative rest.
  if (std::fabs(angle) > 1.0e6f) angle = std::fmod(angle, 360.0f);
  do {
    // Brings the angle into range: 450 becomes 90 and -90 becomes 270. A tiny negative angle plus
    // 360 can round to exactly 360, so that value is accepted below beside 0.
    if (angle >= 360) angle -= 360;
    if (angle < 0) angle += 360;
  } while (angle < 0 || angle > 360);
  if (trace) plat::print("RAD : " + floatText(angle));
  if (angle == 0 || angle == 360) {
    side = 1;
    return 1;
  }
  if (angle == 90) {
    side = 1;
    return 0;
  }
  if (angle == 180) {
    side = 0;
    return 1;
  }
  if (angle == 270) {
    side = 0;
    return 0;
  }
  // The width falls from 1 to 0 and back twice in a full turn, and side is set as a side effect:
  // 45 gives 0.5 with side 1, 135 and 225 give 0.5 with side 0, and 315 gives 0.5 with side 1.
  if (angle < 90) {
    side = 1;
    return 1 - angle / 90;
  }
  if (angle <= 180) {
    side = 0;
    return (angle - 90) / 90;
  }
  if (angle <= 270) {
    side = 0;
    return 1 - (angle - 180) / 90;
  }
  side = 1;
  return (angle - 270) / 90;
}

// Only a padlock tests itself again here, against all cards of its level, and takes a newly free
// face at once instead of playing the reveal.
int TCard::Obstructed() {
  if (!isPadlock(*this)) return 0;
  if (auto lvl = getLevel()) check(lvl->cards, 1);
  return 0;
}

// Takes the place of the topmost sub card, or the card's own when there is none or the last entry
// is null.
int TCard::countLastDim() {
  const TDim& from = (!subCards.empty() && subCards.back()) ? subCards.back()->dim : dim;
  lastDim = createSimpleDim(trunc(from.x), trunc(from.y));
  return 0;
}

// The pair test of the face-up pass: the distance spares the pixel test to
// cards too far apart to touch.
bool TCard::coveredBy(TCard& upper) {
  return calcRange2(dim, upper.dim) < 150 && collideCards(*this, upper);
}

// Covering turns the card face down at once. Uncovering either sets the face directly (instant) or
// starts Show, which narrows the card, swaps the side and widens it again. An uncovered card
// already face up is left alone.
void TCard::settleFace(bool covered, int instant) {
  if (covered) {
    side = 0;
    // A card covered while it turns face up (a pair flown back by undo
    // lands over it) stops turning: its reveal would show it again.
    if (state == CardState::Show) {
      state = CardState::Normal;
      // The broken-off reveal may have left the card narrow, and nothing in Normal would widen it
      // again.
      sx = 1;
    }
    return;
  }
  if (side == 0) {
    if (instant)
      side = 1;
    else if (!intoTheDeck(state))
      showUp();
  }
}

// List order is stacking order: only cards after this one can cover it, and the first that does
// settles the matter. A card that is not in the list finds nothing above itself and counts as
// uncovered.
int TCard::check(const TCardList& cards, int instant) {
  // A card being erased keeps its face, and one in Move turns itself over halfway along its path.
  if (isEraseState(state) || state == CardState::Move) return 0;
  bool after = false;
  for (const auto& other : cards) {
    if (!other) continue;
    if (!after) {
      after = other.get() == this;
      continue;
    }
    if (coveredBy(*other)) {
      settleFace(true, instant);
      return 0;
    }
  }
  settleFace(false, instant);
  return 0;
}

// Gives the verdict of check() with the candidates taken from the index. Its numbers are used as
// positions in cards, so it must have been built from the same list in the same order.
int TCard::checkAbove(const TCardList& cards, const TCoverIndex& index, int instant) {
  if (isEraseState(state) || state == CardState::Move) return 0;
  settleFace(index.anyAbove(*this, [&](size_t i) { return cards[i] && coveredBy(*cards[i]); }),
             instant);
  return 0;
}

// The order of the arguments matters: collide2 refuses cards that are leaving or in flight, so
// such an upper card covers nothing, while collide1 writes the lower card in any state.
int collideCards(TCard& lower, TCard& upper) {
  plat::resetCollisions(0);
  lower.collide1();
  return upper.collide2() ? 1 : 0;
}

// Tests the full-width mask even while sx narrows the drawn card, so a turning card does not
// uncover its neighbours for a moment.
int TCard::collide1() {
  plat::setScale(1, 1);
  plat::setRotation(rot);
  plat::setAlpha(1);
  plat::collideImage(mask, static_cast<float>(trunc(dim.x)), static_cast<float>(trunc(dim.y)), 0, 0,
                     kLayer1, this);
  return 0;
}

int TCard::collide2() {
  if (isEraseState(state) || state == CardState::EraseSpec || cardstate::isMove(state)) return 0;
  plat::setScale(1, 1);
  plat::setRotation(rot);
  plat::setAlpha(1);
  bool hit = false;
  // The layer arguments are the reverse of those in collide1: this call looks for hits on the
  // layer and writes nothing to it.
  plat::collideImage(mask, static_cast<float>(trunc(dim.x)), static_cast<float>(trunc(dim.y)), 0,
                     kLayer1, 0, this, &hit);
  return hit ? 1 : 0;
}

int TCard::collideWithDraw1() {
  collide1();
  plat::setColor(0, 255, 0);
  _drawSide();
  plat::drawImage(mask, dim.x, dim.y, 0);
  plat::setColor(255, 0, 255);
  plat::drawRect(dim.x - 1, dim.y - 1, 3, 3);
  return 0;
}

// Shows the pair under test on screen, flipping after each one, and then returns the real result
// of collide2. Unlike collide2 it also passes over helpDeck cards.
int TCard::collideWithDraw2() {
  if (isEraseState(state) || state == CardState::EraseSpec || cardstate::isMove(state) || helpDeck)
    return 0;
  plat::setColor(255, 0, 0);
  _drawSide();
  plat::drawImage(mask, dim.x, dim.y, 0);
  plat::setColor(255, 0, 255);
  plat::drawRect(dim.x - 1, dim.y - 1, 3, 3);
  plat::flip();
  return collide2();
}

// The same test as coveredBy, made where the cards will lie after the shuffle. A card without a
// slot neither covers nor is covered.
bool TCard::coveredAtSlotBy(TCard& upper) {
  return dimPam && upper.dimPam && calcRange2(*dimPam, *upper.dimPam) < 150 &&
         collideCardsShuffle(*this, upper);
}

// Stores the opposite of the face the card lands with: the return flight
// starts showing it and turns it over on the way (see shuffle3).
void TCard::settleSlotFace(bool covered) {
  side = covered ? 1 : 0;
  // A padlock thus stores 1 whether covered or not and lands with side 0. It still looks face up,
  // because _drawSide shows a padlock as side 1 regardless.
  if (!covered && isPadlock(*this)) side = 1;
}

// The caller supplies the candidates as positions in cards; null entries there cover nothing.
int TCard::checkShuffleAbove(const TCardList& cards, const std::vector<size_t>& above) {
  if (state == CardState::Erase) return 0;
  settleSlotFace(std::any_of(above.begin(), above.end(),
                             [&](size_t i) { return cards[i] && coveredAtSlotBy(*cards[i]); }));
  return 0;
}

int TCard::checkShuffleAbove(const TCardList& cards, const TCoverIndex& index) {
  if (state == CardState::Erase) return 0;
  settleSlotFace(
      index.anyAbove(*this, [&](size_t i) { return cards[i] && coveredAtSlotBy(*cards[i]); }));
  return 0;
}

int collideCardsShuffle(TCard& lower, TCard& upper) {
  plat::resetCollisions(0);
  lower.collideShuffle1();
  return upper.collideShuffle2() ? 1 : 0;
}

int TCard::collideShuffle1() {
  if (!dimPam) return 0;
  plat::setScale(1, 1);
  // In a slot, w holds the rotation of the card, not a width.
  plat::setRotation(dimPam->w);
  plat::setAlpha(1);
  plat::collideImage(mask, static_cast<float>(trunc(dimPam->x)),
                     static_cast<float>(trunc(dimPam->y)), 0, 0, kLayer1, this);
  return 0;
}

int TCard::collideShuffle2() {
  // A helpDeck card goes into the deck when its flight ends, so it must not turn down cards that
  // stay on the table.
  if (state == CardState::Erase || helpDeck || !dimPam) return 0;
  plat::setScale(1, 1);
  plat::setRotation(dimPam->w);
  plat::setAlpha(1);
  bool hit = false;
  plat::collideImage(mask, static_cast<float>(trunc(dimPam->x)),
                     static_cast<float>(trunc(dimPam->y)), 0, kLayer1, 0, this, &hit);
  return hit ? 1 : 0;
}

namespace {

// The pixel-accurate hover test: the card's back, as placed on the table, against the point
// image at the pointer.
bool pointerOnCard(TCard& card) {
  plat::resetCollisions(0);
  // Uses the current scale, so a card in mid-turn reacts only where it is seen.
  plat::setScale(card.sx, card.sy);
  plat::setRotation(card.rot);
  plat::setAlpha(1);
  plat::collideImage(card.revers, static_cast<float>(truncInt(card.dim.x)),
                     static_cast<float>(truncInt(card.dim.y)), 0, 0, kLayer1, &card);
  // The point image must not inherit the card's scale and rotation, or it would be tested in a
  // distorted shape.
  plat::setScale(1, 1);
  plat::setRotation(0);
  bool hit = false;
  plat::collideImage(collidePoint, static_cast<float>(mouse.x), static_cast<float>(mouse.y), 0,
                     kLayer1, 0, nullptr, &hit);
  return hit;
}

}  // namespace

int TCard::updateOVER(int faceUpOnly) {
  if (state == CardState::Erase) return 0;
  // Cleared first, so that each early return below leaves the card not hovered. The pixel test
  // comes last because it costs the most.
  over = 0;
  if (faceUpOnly && side == 0) return 0;
  if (!isIdle(state)) return 0;
  if (!pointerOnCard(*this)) return 0;
  over = 1;
  return 1;
}

int TCard::updateOverDEBUG() {
  over = pointerOnCard(*this) ? 1 : 0;
  return over;
}

int TCard::updateEDITOR_OVER() {
  // Fades toward dOverA as it stands; unlike _updateOverAlpha, this does not derive the target
  // from over.
  approach(overA, dOverA, 0.05f * delta);
  return 0;
}

// ---- drawing ----

int TCard::_drawSettings() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(ca);
  // The padlock never shows a flip: it is always drawn face up at full width.
  plat::setScale(isPadlock(*this) ? 1.0f : sx, sy);
  plat::setRotation(rot);
  plat::setColor(255, 255, 255);
  return 0;
}

int TCard::_drawShadow() {
  // The shadow is the card's back tinted black at 30 percent of the card's own alpha: a ca of 0.5
  // gives 0.15. It relies on the scale and rotation set by _drawSettings.
  plat::setAlpha(ca * 0.3f);
  plat::setColor(0, 0, 0);
  plat::drawImage(revers, dim.x + 2, dim.y + 2, 0);
  // _drawSide draws next with whatever is set, so white and the full alpha have to be restored.
  plat::setColor(255, 255, 255);
  plat::setAlpha(ca);
  return 0;
}

int TCard::_drawSide(const TDim* d) {
  const TDim& at = d ? *d : dim;
  // The tints replace one another, so the last that applies wins: oznacz2 over oznacz1 over the
  // special card's yellow. A pair leaves before the two marks.
  if (spec && !inWildCards()) plat::setColor(200, 200, 0);
  if (isPair()) return _drawPair();
  if (oznacz1) plat::setColor(0, 255, 0);
  if (oznacz2) plat::setColor(255, 0, 0);
  int shown = isPadlock(*this) ? 1 : side;
  if (shown == 0) {
    plat::drawImage(revers, at.x, at.y, 0);
  } else if (shown == 1 && cd) {
    plat::drawImage(cd->img, at.x, at.y, cd->frame);
    // Bonus 0 means no picture, and the upper bound keeps the index inside bonusImg.
    if (bonusC > 0 && bonusC < static_cast<int>(bonusImg.size()))
      plat::drawImage(bonusImg[bonusC], at.x, at.y, 0);
  }
  return 0;
}

int TCard::_drawPair() {
  // The card swells along a sine: pairP 0 adds nothing, one third adds 0.1 to both scales and 1
  // adds 0.2, so growth is quick at first and then settles.
  float p = static_cast<float>(plat::sinDeg(90.0 * pairP));
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(ca);
  plat::setScale(sx + 0.2f * p, sy + 0.2f * p);
  plat::setRotation(rot);
  // The shadow that draw() made has the size before swelling, so one is drawn again at the new
  // scale.
  _drawShadow();
  plat::setColor(255, 255, 255);
  if (cd) plat::drawImage(cd->img, dim.x, dim.y, cd->frame);
  if (bonusC > 0 && bonusC < static_cast<int>(bonusImg.size()))
    plat::drawImage(bonusImg[bonusC], dim.x, dim.y, 0);
  return 0;
}

int TCard::_drawSpecOver() {
  if (table->isSpecOver(*this)) {
    plat::setAlpha(overA);
    plat::drawImage(ramka, dim.x, dim.y, 0);
  }
  return 0;
}

int TCard::_drawOver() {
  // For a special card that is picked up, the table decides whether the frame shows, not the fade
  // value alone.
  if (spec && pickedUp) return _drawSpecOver();
  if (overA != 0) {
    plat::setAlpha(overA);
    plat::drawImage(ramka, dim.x, dim.y, 0);
  }
  return 0;
}

int TCard::_drawEDITOR_DEBUG() {
  _drawSettings();
  plat::setColor(255, 0, 0);
  _drawSide();
  return 0;
}

int TCard::_drawInfo(const TDim*) { return 0; }

// Shows the face whatever side says, without shadow, tint or hover frame.
int TCard::_drawErased() {
  _drawSettings();
  plat::setColor(255, 255, 255);
  if (cd) plat::drawImage(cd->img, dim.x, dim.y, cd->frame);
  if (bonusC > 0 && bonusC < static_cast<int>(bonusImg.size()))
    plat::drawImage(bonusImg[bonusC], dim.x, dim.y, 0);
  return 0;
}

int TCard::draw() {
  // The settings come first because the later steps build on them; then the layers go from bottom
  // to top.
  _drawSettings();
  _drawShadow();
  _drawSide();
  _drawOver();
  _drawInfo();
  return 0;
}

// ---- per-frame update ----

int TCard::_updateOverAlpha() {
  dOverA = over ? 1.0f : 0.0f;
  approach(overA, dOverA, 0.05f * delta);
  return 0;
}

void TCard::bezierStep() {
  // A quadratic Bezier curve whose weights add up to 1. With start y 400, control y 300 and end y
  // 400, t 0.5 gives 100 + 150 + 100 = 350. Callers advance moveP first; a missing start or end
  // falls back to the present place and a missing control point to the start.
  float t = moveP;
  const TDim s = startDim.value_or(dim);
  const TDim e = endDim.value_or(dim);
  const TDim m = mDim.value_or(s);
  float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
  dim.x = a * s.x + b * m.x + c * e.x;
  dim.y = a * s.y + b * m.y + c * e.y;
}

void TCard::turningCycle() {
  // sx swings between 0 and 1 with dsx as the current goal. From sx 0.05 and a step of 0.1 it
  // would pass 0, so it stops there, the side swaps while the card has no width, and the goal
  // becomes 1.
  float step = 0.1f * delta;
  if (sx < dsx) {
    sx += step;
    if (sx > dsx) sx = dsx;
  }
  if (sx > dsx) {
    sx -= step;
    if (sx < dsx) {
      sx = dsx;
      side = side == 0 ? 1 : 0;
    }
  }
  if (sx == dsx) dsx = dsx == 1 ? 0.0f : 1.0f;
}

int TCard::_update_STATE_SHOW() {
  // First half of the reveal: the back narrows to nothing, then the side changes and the branch
  // below widens the face. At delta 1 each half takes 7 frames.
  if (side == 0) {
    sx = std::max(0.0f, sx - 0.15f * delta);
    if (sx == 0) side = 1;
  } else if (side == 1) {
    sx = std::min(1.0f, sx + 0.15f * delta);
    if (sx == 1) {
      // A special card stays in Show until the table changes its state.
      if (spec)
        table->clickSpecCard(shared_from_this());
      else
        state = CardState::Normal;
    }
  }
  return 0;
}

int TCard::_update_STATE_MOVE() {
  // The progress before this step is kept to notice the frame that crosses the middle: from 0.48
  // to 0.53 the card turns face up.
  float p = moveP;
  moveP = std::min(1.0f, moveP + 0.05f * delta);
  float t = moveP;
  bezierStep();
  // Width follows progress: 1 at the start, 0.5 at a quarter, 0 at the middle and 1 again on
  // landing.
  sx = t <= 0.5f ? 1 - 2 * t : 2 * t - 1;
  if (side == 0) {
    if (p <= 0.5f && t >= 0.5f) side = 1;
  } else if (side == 1 && t == 1) {
    // Set before the level checks its cards, because check() ignores a card still in Move. Landing
    // needs side 1, so a single long frame that runs from start to end turns the card now and
    // lands it on the next.
    state = CardState::Normal;
    auto self = shared_from_this();  // the landing may take the card off the table
    if (auto lvl = getLevel()) lvl->checkCards(1);
    if (cd && cd->id == cardid::event) table->specialEvent(self);
    if (cd && cd->id == cardid::enemyAttack) table->enemyGoalHit(self);
  }
  return 0;
}

int TCard::_update_STATE_SHUFFLE3() {
  // Until its start time the card waits in place.
  if (plat::millisecs() < time) return 0;
  moveP = std::min(1.0f, moveP + 0.01f * delta);
  // Four full turns over the flight, so the card ends at the angle dRot.
  rot = dRot + 1440 * moveP;
  bezierStep();
  turningCycle();
  // Arrival alone is not enough: a card caught half turned stays on its slot and keeps turning
  // until it is at full width.
  if (moveP == 1 && sx == 1) {
    state = CardState::None;
    // How often the card turned over follows the frame times (a late frame
    // skips turns); the face it lands on is the one its slot decided.
    side = landingSide;
    if (helpDeck) {
      auto self = shared_from_this();
      auto lvl = getLevel();
      if (!lvl) lvl = table->tableLayout();  // a card made without a level goes to the table's
      if (lvl) {
        // Only the card data goes into the deck. self keeps this object alive while the list drops
        // it.
        removeFirst(lvl->cards, self);
        lvl->deck.push_back(cd);
      }
    }
  }
  return 0;
}

int TCard::_updateState() {
  // A state without a motion (at rest, waiting or final) runs nothing.
  switch (state) {
    case CardState::Erase:
      return _update_STATE_ERASE();
    case CardState::EraseSpec:
      return _update_STATE_ERASE_SPEC();
    case CardState::Erase2:
      return _update_STATE_ERASE2();
    case CardState::Erase3:
      return _update_STATE_ERASE3();
    case CardState::Erase4:
      return _update_STATE_ERASE4();
    case CardState::Show:
      return _update_STATE_SHOW();
    case CardState::Move:
      return _update_STATE_MOVE();
    case CardState::Shuffle1:
      return _update_STATE_SHUFFLE1();
    case CardState::Shuffle3:
      return _update_STATE_SHUFFLE3();
    case CardState::FlyOff:
      return _update_STATE_FLYOFF();
    case CardState::FlyPrepare:
      return _update_STATE_FLY_PREPARE();
    case CardState::FlyToSpecCards:
      return _update_STATE_FLY_TO_SPEC();
    case CardState::FlyOut:
      return _update_STATE_FLY_OUT();
    case CardState::HideDown:
      return _update_STATE_HIDE_DOWN();
    case CardState::PullUp:
      return _update_STATE_PULL_UP();
    case CardState::PullDown:
      return _update_STATE_PULL_DOWN();
    case CardState::Rezerwa:
      return _update_STATE_REZERWA();
    case CardState::MoveShow:
      return _update_STATE_MOVE_SHOW();
    case CardState::MoveBack:
      return _update_STATE_MOVE_BACK();
    case CardState::MoveBackToDeck:
      return _update_STATE_MOVE_BACK_TO_DECK();
    case CardState::MoveToDeck:
      return _update_STATE_MOVE_TO_DECK();
    case CardState::Destroy:
      return _update_STATE_DESTROY();
    default:
      return 0;
  }
}

int TCard::update() {
  // The fade uses the hover result of the previous frame. The motion runs before updateOVER so
  // that the pointer is tested against the card's new place and state.
  _updateOverAlpha();
  _updateState();
  int r = updateOVER(1);
  if (spec) _updateSpec();
  _lastState = state;
  return r;
}

// Updates a card that must not react to the pointer: over is forced to 0 first, so the frame fades
// out while motions go on.
int TCard::update_off() {
  over = 0;
  _updateOverAlpha();
  _updateState();
  if (spec) _updateSpec();
  _lastState = state;
  return 0;
}

// In the editor, face-down cards can be hovered too.
int TCard::updateEDITOR() { return updateOVER(0); }

int TCard::isFlying() const { return cardstate::isFly(state) ? 1 : 0; }

int TCard::isSpecFree() const {
  return (state == CardState::Normal || state == CardState::PullUp ||
          state == CardState::PullDown || state == CardState::None)
             ? 1
             : 0;
}

int TCard::isCardErased() const { return (moveP == 1 && state == CardState::Lie) ? 1 : 0; }

// ---- starters ----

int TCard::showUp() {
  // sx is left as it is; the reveal narrows the card from its present width.
  state = CardState::Show;
  return 0;
}

int TCard::moveToSpot(const TDim& target) {
  state = CardState::Move;
  int x = trunc(dim.x), y = trunc(dim.y);
  startDim = createSimpleDim(x, y);
  endDim = truncated(target);
  // The control point lies 100 above the start, which makes the flight an arc. Going from x 100 to
  // x 500 puts it at x 300.
  mDim = createSimpleDim(trunc(x + std::fabs(target.x - x) / 2), y - 100);
  moveP = 0;
  return 0;
}

int TCard::shuffle3(int delay) {
  // Call after checkShuffleAbove: the landing face is taken from the side that test stored.
  // Different delays let cards set off one after another.
  time = plat::millisecs() + delay;
  state = CardState::Shuffle3;
  // The slot's test leaves the other face showing: the card turns over to
  // the face it lands on.
  landingSide = side == 0 ? 1 : 0;
  startDim = truncated(dim);
  // Without a slot the card flies to where it already lies.
  endDim = truncated(dimPam.value_or(dim));
  // Picks one of the two corners between start and end at random. From 0,0 to 200,100 the path
  // bends toward 0,100 or 200,0, so cards do not all curve the same way.
  if (plat::rand(0, 1) == 0)
    mDim = createSimpleDim(trunc(startDim->x), trunc(endDim->y));
  else
    mDim = createSimpleDim(trunc(endDim->x), trunc(startDim->y));
  moveP = 0;
  return 0;
}

// Changes the state alone. A motion that needs a path, progress or start time must get them from
// its starter, or it runs on the values left by the last one.
int TCard::setState(CardState s) {
  state = s;
  return 0;
}
