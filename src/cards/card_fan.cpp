// The card motions of the reshuffle (off the left edge, wait, back to a new
// slot) and of the wild-card fan: the trip from the table into the fan, the
// upkeep of a held card on its arc, the lift under the pointer and the
// discard of a rank already held.

#include <algorithm>
#include <cmath>

#include "cards/card.h"
#include "cards/tablehelpers.h"
#include "datafile/delta.h"
#include "datafile/numeric.h"
#include "platform/system.h"
#include "sound/globalsnd.h"

namespace {

using tablehelp::trunc;

using tablehelp::spot;

using tablehelp::waiting;

// Quarter sine: 0 stays 0 and 1 gives 1, with the motion slowing towards its end (0.5 gives about
// 0.71).
float ease(float t) { return static_cast<float>(plat::sinDeg(90.0 * t)); }

// The cap lands progress on exactly 1, which the == 1 tests that end the motions rely on.
void rise(float& value, float step) { value = std::min(1.0f, value + step * delta); }

// One of the two free corners of the rectangle that start and end span.
TDim randomCorner(const TDim& s, const TDim& e) {
  if (plat::rand(0, 1) == 0) return createSimpleDim(trunc(s.x), trunc(e.y));
  return createSimpleDim(trunc(e.x), trunc(s.y));
}

// The corner that makes the longer leg of the path come first.
TDim axisCorner(const TDim& s, const TDim& e) {
  // From (0, 0) to (300, 100) the control point is (0, 100), so the curve sets out vertically;
  // equal distances take the second return.
  if (std::abs(trunc(e.x - s.x)) > std::abs(trunc(e.y - s.y)))
    return createSimpleDim(trunc(s.x), trunc(e.y));
  return createSimpleDim(trunc(e.x), trunc(s.y));
}

TDim bezier(const TDim& s, const TDim& m, const TDim& e, float t) {
  const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
  // Copying s keeps the start's other fields; only x and y are interpolated.
  TDim d = s;
  d.x = a * s.x + b * m.x + c * e.x;
  d.y = a * s.y + b * m.y + c * e.y;
  return d;
}

// Brings an angle into 0 to 360, both ends included: -90 becomes 270, 725 becomes 5, 360 stays.
float intoCircle(float angle) {
  // An infinite angle would keep the loops below running for ever.
  if (!std::isfinite(angle)) return 0;
  // A huge float can be too coarse for subtracting 360 to change it, so it is reduced in one step.
  if (std::fabs(angle) > 1.0e6f) angle = std::fmod(angle, 360.0f);
  while (angle > 360) angle -= 360;
  while (angle < 0) angle += 360;
  return angle;
}

bool isErasing(CardState s) {
  return s == CardState::Erase || s == CardState::Erase2 || s == CardState::Erase3 ||
         s == CardState::Erase4 || s == CardState::Lie;
}

}  // namespace

// ---- the reshuffle ----

int TCard::shuffle(int delay, const TDim& target) {
  // Help-deck cards take no slot: they wait off screen and then go back
  // into the deck.
  const TDim slot = helpDeck != 0 ? createDim(-200, -200, 0, -1) : target;
  // The slot's h and w are not a size here: h carries the number, w the angle.
  numer = trunc(slot.h);
  dRot = slot.w;
  time = plat::millisecs() + delay;
  state = CardState::Shuffle1;
  startDim = spot(dim.x, dim.y);
  const int dy = plat::rand(-50, 50);
  endDim = createSimpleDim(-400, trunc(dim.y + static_cast<float>(dy)));
  mDim = randomCorner(*startDim, *endDim);
  moveP = 0;
  dimPam = slot;
  return 0;
}

int TCard::shuffle2() {
  state = CardState::Shuffle2;
  return 0;
}

int TCard::_update_STATE_SHUFFLE1() {
  if (waiting(time)) return 0;
  rise(moveP, 0.01f);
  rot += 5 * delta;
  bezierStep();
  turningCycle();
  // Arrival alone is not enough: the card keeps turning off screen until its width scale is back
  // at exactly 1.
  if (moveP == 1 && sx == 1) shuffle2();
  return 0;
}

// ---- into the fan ----

int TCard::pickUp() {
  auto self = shared_from_this();
  std::optional<TDim> place = fan->flyPosition(self);
  if (!place) {
    eraseSpec();
    return 1;
  }
  state = CardState::FlyOff;
  startDim = spot(dim.x, dim.y);
  endDim = spot(place->x, place->y);
  mDim = axisCorner(*startDim, *endDim);
  sPer = 0;
  rot = intoCircle(rot);
  // FlyOff unwinds rot from this angle to 0; the reduction above keeps that to one turn at most.
  startK = rot;
  pickedUp = 1;
  globalSnd.playMySound("spec-card-find");
  return 0;
}

int TCard::moveBackSpec(const TDim&) {
  fan->flyPosition(shared_from_this());  // fans the others out for the card
  state = CardState::FlyToSpecCards;
  sPer = 0;
  startDim = spot(dim.x, dim.y);
  // The trip ends at the last known fan place; a card without one ends where it is.
  const TDim place = scDim.value_or(dim);
  endDim = spot(place.x, place.y);
  mDim = axisCorner(*startDim, *endDim);
  rot = intoCircle(rot);
  startK = rot;
  pickedUp = 1;
  return 0;
}

int TCard::eraseSpec() {
  time = plat::millisecs();
  const float a = static_cast<float>(randRotFromPosition());
  dRot = rot;
  startDim = spot(dim.x, dim.y);
  endDim = spot(dim.x + 800 * static_cast<float>(plat::cosDeg(a)),
                dim.y + 800 * static_cast<float>(plat::sinDeg(a)));
  mDim = randomCorner(*startDim, *endDim);
  moveP = 0;
  state = CardState::EraseSpec;
  // Keeps the card alive while the fan or the level drops it, until the erased pile holds it.
  auto self = shared_from_this();
  auto lvl = getLevel();
  if (!lvl) lvl = table->tableLayout();
  if (spec != 0) {
    fan->leave(self);
  } else if (lvl) {
    auto it = std::find(lvl->cards.begin(), lvl->cards.end(), self);
    if (it != lvl->cards.end()) lvl->cards.erase(it);
  }
  table->erasedCards().push_back(self);
  if (lvl) lvl->checkCards(0);
  return 0;
}

int TCard::setWildCardOnPosition() {
  auto place = fan->place(*this);
  if (!place) return 0;
  dim = *place;
  plat::notify("CARD : " + std::to_string(trunc(dim.x)) + ", " + std::to_string(trunc(dim.y)));
  return 0;
}

// Grows the card to 1.1 and straightens it on the spot. Halfway, a card that began at 90 degrees
// has scale 1.07 and about 26 degrees left.
int TCard::_update_STATE_FLYOFF() {
  if (ca < 1) ca = std::min(1.0f, ca + 0.05f * delta);
  rise(sPer, 0.05f);
  const float s = ease(sPer);
  sx = sy = 1 + 0.1f * s;
  rot = startK * (1 - s);
  if (sPer == 1) {
    state = CardState::FlyPrepare;
    // The phases share sPer; left at 1, it would end the next one on its first frame.
    sPer = 0;
  }
  return 0;
}

int TCard::_update_STATE_FLY_PREPARE() {
  rise(sPer, 0.05f);
  if (ca < 1) ca = std::min(1.0f, ca + 0.05f * delta);
  const float s = ease(sPer);
  sx = sy = 1 + 0.1f * (1 - s);
  if (sPer == 1) {
    state = CardState::FlyToSpecCards;
    sPer = 0;
  }
  return 0;
}

int TCard::_update_STATE_FLY_TO_SPEC() {
  rise(sPer, 0.02f);
  if (ca < 1) ca = std::min(1.0f, ca + 0.05f * delta);
  const float s = ease(sPer);
  rot = 360 * s;
  const TDim from = startDim.value_or(dim), to = endDim.value_or(dim);
  const TDim p = bezier(from, mDim.value_or(from), to, s);
  dim = spot(p.x, p.y);
  // The turns follow raw progress while path and rotation follow the eased value, so they run at
  // an even pace.
  sx = countXSCaleBYRot(720 * sPer, 0);
  sy = 1;
  if (sPer == 1) {
    state = CardState::HideDown;
    sPer = 0;
    // Landing sets face and scale outright, wherever the stepped turns stopped.
    side = 1;
    sx = 1;
    ca = 1;
  }
  return 0;
}

int TCard::_update_STATE_HIDE_DOWN() {
  rise(sPer, 0.05f);
  const float s = ease(sPer);
  specOdl = (sSpecOdl - dSpecOdl) * (1 - s);
  if (sPer == 1) {
    state = CardState::None;
    sPer = 0;
    _update_spec_kat();
  }
  return 0;
}

int TCard::_update_STATE_PULL_UP() {
  const TCard* self = this;
  // The switch keeps sPer, so PullDown lowers the card from the height reached, without a jump.
  if (!table->isSpecHeld(*self)) state = CardState::PullDown;
  fan->setStartData2(*this);
  rise(sPer, 0.04f);
  specOdl = (dSpecOdl - sSpecOdl) * ease(sPer);
  return 0;
}

int TCard::_update_STATE_PULL_DOWN() {
  fan->setStartData2(*this);
  sPer = std::max(0.0f, sPer - 0.04f * delta);
  specOdl = (dSpecOdl - sSpecOdl) * ease(sPer);
  if (sPer == 0) state = CardState::None;
  return 0;
}

// ---- upkeep of a held card ----

int TCard::_updateSpec() {
  if (isErasing(state)) return 0;
  return _update_spec_kat();
}

int TCard::_update_spec_kat() {
  // A card at its target angle and lift skips the fan's placing and sorting.
  if (scK == dscK && specOdl == dSpecOdl) return 0;
  if (scK < dscK)
    scK = std::min(dscK, scK + delta);
  else if (scK > dscK)
    scK = std::max(dscK, scK - delta);
  _update_spec_position();
  fan->sort();
  return 0;
}

int TCard::_update_spec_position() {
  auto place = fan->place(*this);
  if (!place) return 0;
  scDim = *place;
  if (isFlying()) {
    // A flying card only gets a new end point, so its curve follows the shifting fan; moving dim
    // here would break the flight.
    endDim = spot(scDim->x, scDim->y);
  } else {
    dim = spot(scDim->x, scDim->y);
    rot = 0;
  }
  return 0;
}
