// The card motions the table starts: the flights to and from the erase pile,
// the fly-offs, the deal-in, the returns by undo, the flights into the deck
// and the reserves, and the fly-out at the end of a level.

#include <algorithm>
#include <cmath>

#include "cards/card.h"
#include "cards/tablehelpers.h"
#include "datafile/delta.h"
#include "datafile/listutil.h"
#include "datafile/numeric.h"
#include "platform/system.h"

namespace {

using tablehelp::trunc;

// One step of a timed motion: `moveP` grows by k × delta and stops at 1.
void stepMove(float& moveP, float k) { moveP = std::min(1.0f, moveP + k * delta); }

using tablehelp::waiting;

using tablehelp::spot;

// The level a card's motion works on: its own, or the table's when it has none.
TCardLayoutPtr levelOf(const TCard& card) {
  if (auto l = card.getLevel()) return l;
  return TCard::table->tableLayout();
}

}  // namespace

int TCard::countCwiartka() const {
  bool right = dim.x > 512, low = dim.y > 384;
  if (!right && !low) return 0;
  if (right && !low) return 1;
  if (!right) return 2;
  return 3;
}

int TCard::randRotFromPosition() const {
  switch (countCwiartka()) {
    case 0:
      return plat::rand(300, 330);
    case 1:
      return plat::rand(30, 60);
    case 2:
      return plat::rand(210, 240);
    default:
      return plat::rand(120, 150);
  }
}

void TCard::flipBy(float angle) { sx = countXSCaleBYRot(angle, 0); }

// The control point of a curved flight: one of the two free corners of the
// rectangle spanned by start and end, chosen at random.
void TCard::cornerControl() {
  if (plat::rand(0, 1) == 0)
    mDim = createSimpleDim(trunc(startDim->x), trunc(endDim->y));
  else
    mDim = createSimpleDim(trunc(endDim->x), trunc(startDim->y));
}

// One frame of a flight along the curve that spins from the start angle to
// two full turns and flips twice on the way; false while the flight still
// waits for its start time.
bool TCard::spinningFlightStep(float speed) {
  if (waiting(time)) return false;
  stepMove(moveP, speed);
  const float t = moveP;
  bezierStep();
  rot = dRot * (1 - t) + 720 * t;
  flipBy(720 * t);
  return true;
}

// The set-up shared by the flights that end off the table or on the pile:
// a Bezier path from the card's place to the target (or the escape point)
// through one of the two free corners of the rectangle they span.
void TCard::startFlight(const TDim* target, int delay, float angle) {
  time = plat::millisecs() + delay;
  dRot = rot;
  startDim = spot(dim.x, dim.y);
  if (target) {
    endDim = spot(target->x, target->y);
  } else {
    endDim = spot(dim.x + 400 * static_cast<float>(plat::cosDeg(angle)),
                  dim.y + 400 * static_cast<float>(plat::sinDeg(angle)));
  }
  cornerControl();
  moveP = 0;
}

// ---- starters ----

int TCard::erase(const TDim* target, int delay) {
  float a = static_cast<float>(randRotFromPosition());
  if (spec == 1) a = 225;
  startFlight(target, delay, a);
  state = CardState::Erase;
  auto self = shared_from_this();
  auto lvl = levelOf(*this);
  if (spec == 1) {
    fan->leave(self);
  } else if (lvl) {
    removeFirst(lvl->cards, self);
    // A matched reserve card leaves the reserves too, or it would stay there
    // for ever and hold off the end of the level and the out-of-moves check.
    removeFirst(lvl->listaRezerwowych, self);
  }
  table->erasedCards().push_back(self);
  if (lvl) lvl->checkCards(0);
  return 0;
}

int TCard::eraseDefinitly(int delay) {
  time = plat::millisecs() + delay;
  if (state == CardState::Erase) {
    state = CardState::Erase3;
    return 0;
  }
  // A discarded table wild card is still in the level's list while it flies;
  // its fall never ends there, so it leaves now or it would count for ever.
  if (state == CardState::EraseSpec)
    if (auto lvl = levelOf(*this)) removeFirst(lvl->cards, shared_from_this());
  moveP = 0;
  state = CardState::Erase2;
  return 0;
}

int TCard::eraseDefinitly2(const TDim* target, int delay) {
  startFlight(target, delay, static_cast<float>(randRotFromPosition()));
  state = CardState::Erase4;
  if (auto lvl = levelOf(*this)) lvl->checkCards(0);
  return 0;
}

int TCard::destroyMe(const TDim* target, int delay) {
  float a = static_cast<float>(randRotFromPosition());
  if (spec == 1) a = 225;
  startFlight(target, delay, a);
  state = CardState::Destroy;
  auto self = shared_from_this();
  if (spec == 1) {
    fan->leave(self);
  } else if (auto lvl = levelOf(*this)) {
    removeFirst(lvl->cards, self);
    removeFirst(lvl->listaRezerwowych, self);
  }
  table->erasedCards().push_back(self);
  return 0;
}

int TCard::showOnBegining(int delay) {
  time = plat::millisecs() + delay;
  sx = sy = dsx = ca = 0;
  dRot = rot;
  moveP = 0;
  state = CardState::MoveShow;
  return 0;
}

int TCard::moveBack(const TDim& target) {
  if (spec != 0) return moveBackSpec(target);  // a wild card goes back to the fan
  startDim = spot(dim.x, dim.y);
  endDim = spot(target.x, target.y);
  moveP = 0;
  whereTo = levelOf(*this);
  state = CardState::MoveBack;
  return 0;
}

namespace {
// The deal control point: above the start, to the right of it whichever side
// the target lies on.
TDim dealControl(const TDim& from, const TDim& target) {
  int x = trunc(from.x), y = trunc(from.y);
  return createSimpleDim(trunc(x + std::fabs(target.x - x) / 2), y - 100);
}
}  // namespace

int TCard::moveToDeck(const TDim& target, int delay) {
  time = plat::millisecs() + delay;
  startDim = spot(dim.x, dim.y);
  endDim = spot(target.x, target.y);
  mDim = dealControl(dim, target);
  moveP = 0;
  state = CardState::MoveBackToDeck;
  return 0;
}

int TCard::moveToDeck2(const TDim& target, int delay) {
  moveToDeck(target, delay);
  state = CardState::MoveToDeck;
  return 0;
}

int TCard::rezerwa(const TCardPtr& target) {
  TDim to = target ? target->dim : dim;
  startDim = spot(dim.x, dim.y);
  endDim = spot(to.x, to.y);
  cornerControl();
  dRot = rot;
  moveP = 0;
  state = CardState::Rezerwa;
  if (auto lvl = levelOf(*this)) lvl->checkCards(0);
  return 0;
}

int TCard::flyOut(int delay) {
  time = plat::millisecs() + delay;
  dRot = rot;
  state = CardState::FlyOut;
  startDim = spot(dim.x, dim.y);
  endDim = createSimpleDim(-200, -200);
  cornerControl();
  moveP = 0;
  return 0;
}

// ---- handlers ----

int TCard::_update_STATE_ERASE() {
  if (waiting(time)) return 0;
  stepMove(moveP, 0.02f);
  float t = moveP;
  bezierStep();
  rot = 360 * t;
  flipBy(720 * t);
  if (moveP == 1) state = CardState::Lie;
  return 0;
}

int TCard::_update_STATE_ERASE3() {
  if (!spinningFlightStep(0.02f)) return 0;
  if (moveP == 1) state = CardState::Erase2;
  return 0;
}

int TCard::_update_STATE_ERASE2() {
  dim.y += 3 * delta;
  if (dim.y > 850) {
    TDim parked = createSimpleDim(trunc(dim.x), 850);
    startDim = endDim = mDim = parked;
    dim = parked;
  }
  return 0;
}

int TCard::_update_STATE_ERASE4() {
  if (!spinningFlightStep(0.02f)) return 0;
  if (moveP == 1) {
    if (auto onTable = table->tableLayout()) removeFirst(onTable->cards, shared_from_this());
  }
  return 0;
}

int TCard::_update_STATE_ERASE_SPEC() {
  if (!spinningFlightStep(0.01f)) return 0;
  if (moveP == 1) {
    auto self = shared_from_this();
    removeFirst(table->erasedCards(), self);
    if (auto lvl = levelOf(*this)) removeFirst(lvl->cards, self);
  }
  return 0;
}

int TCard::_update_STATE_DESTROY() {
  if (!spinningFlightStep(0.02f)) return 0;
  ca = 1 - static_cast<float>(plat::sinDeg(90.0 * moveP));
  if (moveP == 1) {
    auto self = shared_from_this();
    if (auto lvl = levelOf(*this)) removeFirst(lvl->cards, self);
    fan->forget(self);
    removeFirst(table->erasedCards(), self);
  }
  return 0;
}

int TCard::_update_STATE_FLY_OUT() {
  if (waiting(time)) return 0;
  stepMove(moveP, 0.01f);
  float s = static_cast<float>(plat::sinDeg(90.0 * moveP));
  rot = dRot + 1440 * moveP;
  float keep = moveP;
  moveP = s;
  bezierStep();
  moveP = keep;
  flipBy(static_cast<float>(trunc(720 * s)));
  if (moveP == 1 && sx == 1) state = CardState::None;
  return 0;
}

int TCard::_update_STATE_REZERWA() {
  stepMove(moveP, 0.04f);
  float t = moveP;
  bezierStep();
  rot = dRot * (1 - t) + 720 * t;
  flipBy(720 * sPer);
  if (moveP == 1 && sx == 1) {
    state = CardState::None;
    // A card dealt from the deck keeps its one copy: the one now in the
    // reserves. It leaves the table list, and its rank does not go back on
    // the deck as well.
    if (helpDeck) {
      if (auto lvl = levelOf(*this)) removeFirst(lvl->cards, shared_from_this());
    }
  }
  return 0;
}

int TCard::_update_STATE_MOVE_SHOW() {
  if (waiting(time)) return 0;
  stepMove(moveP, 0.05f);
  float s = static_cast<float>(plat::sinDeg(90.0 * moveP));
  sx = sy = dsx = ca = s;
  rot = dRot + 360 * s;
  if (s == 1 || moveP == 1) {
    sx = sy = dsx = ca = 1;
    state = CardState::None;
  }
  return 0;
}

int TCard::_update_STATE_MOVE_BACK() {
  stepMove(moveP, 0.04f);
  float t = moveP;
  const TDim s = startDim.value_or(dim);
  const TDim e = endDim.value_or(dim);
  dim = createSimpleDim(trunc(s.x + (e.x - s.x) * t), trunc(s.y + (e.y - s.y) * t));
  if (moveP == 1) {
    auto self = shared_from_this();
    auto lvl = whereTo.lock();
    if (!lvl) lvl = levelOf(*this);
    if (lvl) lvl->cards.push_back(self);
    removeFirst(table->backCards(), self);
    // Back on the table before the face-up pass: a card still moving covers
    // nothing, and the last card of a pair to land would leave the card it
    // lies on face up (and playable) until the next move.
    state = CardState::Normal;
    if (lvl) lvl->checkCards(0);
  }
  return 0;
}

int TCard::_update_STATE_MOVE_BACK_TO_DECK() {
  if (waiting(time)) return 0;
  stepMove(moveP, 0.05f);
  float t = moveP;
  bezierStep();
  flipBy(180 * t);
  // The definition joins the deck once, as the card leaves the table.
  if (moveP == 1) {
    auto lvl = levelOf(*this);
    if (lvl && removeFirst(lvl->cards, shared_from_this())) lvl->deck.push_back(cd);
  }
  return 0;
}

int TCard::_update_STATE_MOVE_TO_DECK() {
  if (waiting(time)) return 0;
  stepMove(moveP, 0.01f);
  float t = moveP;
  bezierStep();
  rot = 360 * t;
  flipBy(540 * t);
  if (moveP == 1 && removeFirst(table->additionalCards(), shared_from_this())) {
    if (auto lvl = levelOf(*this)) lvl->deck.push_back(cd);
  }
  return 0;
}

int TCard::_updatePair() {
  const float step = 0.05f * delta;
  if (pairP == dPairp) dPairp = dPairp == 0 ? 1.0f : 0.0f;
  if (pairP < dPairp) {
    pairP += step;
    if (pairP > dPairp) {
      pairP = dPairp;
      ++pairCount;
    }
  }
  if (pairP > dPairp) {
    pairP -= step;
    if (pairP < dPairp) {
      pairP = dPairp;
      ++pairCount;
    }
  }
  if (pairCount >= 6 && pairP == 0) {
    table->prepareHint();
    pairCount = 0;
  }
  return 0;
}

// ---- ending a motion at once ----

int TCard::finishMotion() {
  // A motion that ends in another (the trip into the fan, a drop from the
  // flight to the pile) ends with it; a card at rest ends the chain.
  for (int step = 0; step < 8 && finishOneMotion(); ++step) {
  }
  // A held wild card stands on its place in the fan, as its upkeep puts it.
  if (spec != 0 && fan->holds(*this) && isSpecFree()) _update_spec_position();
  return 0;
}

bool TCard::finishOneMotion() {
  const CardState from = state;
  time = 0;  // a motion waiting for its start time ends too
  switch (state) {
    case CardState::Move:
      // The face shows from the middle of the flight on, so the flight ends
      // face up whatever frame it is ended at.
      side = 1;
      moveP = 1;
      break;
    case CardState::Show:
      side = 1;
      sx = 1;
      break;
    case CardState::Erase2:
      // The fall ends parked below the screen.
      if (dim.y > 850) return false;
      dim.y = 851;
      break;
    case CardState::FlyOff:
    case CardState::FlyPrepare:
    case CardState::FlyToSpecCards:
    case CardState::HideDown:
      sPer = 1;
      break;
    case CardState::PullDown:
      sPer = 0;
      break;
    case CardState::Erase:
    case CardState::Erase3:
    case CardState::Erase4:
    case CardState::EraseSpec:
    case CardState::Destroy:
    case CardState::MoveShow:
    case CardState::MoveBack:
    case CardState::MoveBackToDeck:
    case CardState::MoveToDeck:
    case CardState::Rezerwa:
    case CardState::FlyOut:
    case CardState::Shuffle1:
    case CardState::Shuffle3:
      moveP = 1;
      break;
    default:
      return false;  // at rest, waiting for the reshuffle, or under the pointer
  }
  auto keep = shared_from_this();  // the end may take the card off every list
  _updateState();
  // The flights that end only once the card is back at full width (the
  // reshuffle's and the fly-out's turns, the reserve's flip) end with the
  // card at full width showing the face the end gives it.
  if (state == from && (from == CardState::Shuffle1 || from == CardState::Shuffle3 ||
                        from == CardState::FlyOut || from == CardState::Rezerwa)) {
    sx = dsx = 1;
    if (from == CardState::Rezerwa) sPer = 0;
    _updateState();
  }
  return state != from;
}
