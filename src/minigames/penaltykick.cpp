#include "minigames/penaltykick.h"

#include <cmath>

#include "datafile/delta.h"
#include "datafile/txtfile.h"
#include "gui/mouse.h"
#include "minigames/backdrop.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/devmarker.h"
#include "shellbase/systemtick.h"
#include "sound/globalsnd.h"

TPenaltyKick penaltyKick;

namespace {
constexpr float kVirtualW = 1024, kVirtualH = 768;
constexpr float kKeeperY = 200;
// The goalkeeper's lane is narrower than the goal, so its outermost strips
// are never covered.
constexpr float kLaneLeft = 419, kLaneRight = 607;
constexpr float kGoalLeft = 412, kGoalRight = 623, kGoalLine = 206, kGoalBack = 161;
constexpr int kEndWaitMs = 1000;

}  // namespace

void TPenaltyKick::setup() {
  const auto file = loadTxtFile("txt/penaltyKick.txt");
  txtWin = readTxtData(file, 1);
  txtLose = readTxtData(file, 2);
  txtInfo = readTxtData(file, 3);
  startY = kVirtualH / 2 + 120;
  ball = loadImage2("gfx/gui/miniGames/penaltyKick/ball.png");
  paletka = loadImage2("gfx/gui/miniGames/penaltyKick/paletka.png");
  arrow = loadImage2("gfx/gui/miniGames/penaltyKick/arrow.png");
  plat::midHandleImage(ball);
  plat::midHandleImage(paletka);
  if (arrow) plat::setImageHandle(arrow, 14, 125);
  rect = createDim(115, 150, 750, 450);
  bramkaDim = createDim(412, 161, 211, 45);
}

void TPenaltyKick::prepare(TEkran* screen) {
  ekran = screen;  // null: the card table, drawn through its registration
  alpha = 0;
  dAlpha = 1;
  kSpeed = 2;
  ballX = kVirtualW / 2;
  bally = startY;
  px = kVirtualW / 2;
  py = kKeeperY;
  state = KickState::Wait;
  sx = sy = 1;
  moc = 0;
  strzelono = 0;
  autoAimSeen_ = false;
  speed = dSpeed = 1;
  speedMove = 0.05f;
  trafiono = 0;
  wBramce = 0;
  k = 0;
  gSpeed = 3;
  // The arrow's first swing and the keeper's first run go the same way.
  if (plat::rand(0, 1) == 0) {
    dk = -45;
    kier = -1;
  } else {
    dk = 45;
    kier = 1;
  }
  plat::flushMouse();
  plat::flushKeys();
}

int TPenaltyKick::mainLoop(TEkran* screen) {
  runLoop([&] { prepare(screen); },
          [this] {
            if (developerMarker()) {
              if (plat::keyHit(plat::key::Space) > 0) prepare(ekran);
              if (plat::keyHit(plat::key::Escape) > 0) plat::endProgram(0);
            }
            return !(alpha == 0 && dAlpha == 0);
          });
  return strzelono;
}

// ---- the frame ----

void TPenaltyKick::update() {
  _updateSystem();
  _updateAlpha();
  _updateState();
  _updateSpeed();
  _updateGoalKeeper();
}

void TPenaltyKick::_updateState() {
  switch (state) {
    case KickState::None:
      break;
    case KickState::Wait:
      _update_arrow();
      // The held flag reads 0 in the frame of the press: a click released at
      // once takes no kick.
      if (mouse.leftHolded) state = KickState::Power;
      break;
    case KickState::Power:
      _update_power();
      break;
    case KickState::Move:
      _update_move();
      break;
    case KickState::EndWait:
      _update_end_wait();
      break;
    case KickState::End:
      _update_end();
      break;
  }
}

void TPenaltyKick::_update_arrow() {
  stepToward(k, dk, kSpeed);
  if (k == dk) dk = -dk;
}

// Held too long, the power wraps to nothing: a late release is a weak kick.
void TPenaltyKick::_update_power() {
  if (!mouse.leftHolded) shot();
  moc += 0.01f * delta;
  if (moc > 1) moc = 0;
  sx = 1;
  sy = moc;
}

void TPenaltyKick::shot() {
  state = KickState::Move;
  const float e = 0.4f + 0.6f * moc;
  ax = static_cast<float>(plat::cosDeg(k - 90) * 15 * e);
  ay = static_cast<float>(plat::sinDeg(k - 90) * 15 * e);
  gSpeed = static_cast<float>(plat::rnd(3, 5));
  kier = plat::rand(0, 1) == 1 ? -1.0f : 1.0f;
  globalSnd.playMySound("kick" + std::to_string(plat::rand(0, 4)));
}

void TPenaltyKick::_updateSpeed() { stepToward(speed, dSpeed, speedMove); }

float TPenaltyKick::laneLeft() const {
  return kLaneLeft + static_cast<float>(plat::imageWidth(paletka) / 2);
}

float TPenaltyKick::laneRight() const {
  return kLaneRight - static_cast<float>(plat::imageWidth(paletka) / 2);
}

void TPenaltyKick::_updateGoalKeeper() {
  px += kier * gSpeed * delta;
  if (px < laneLeft()) {
    px = laneLeft();
    kier = -kier;
  }
  if (px > laneRight()) {
    px = laneRight();
    kier = -kier;
  }
}

// ---- the ball's flight ----

float TPenaltyKick::sweepLength() const { return std::sqrt(speed * (ax * ax + ay * ay)); }

// At full speed the points lie 2/3 of a pixel apart and reach as far as one
// frame's flight; a ball nearly at rest tests no point.
int TPenaltyKick::sweepSteps() const { return static_cast<int>(1.5f * sweepLength()); }

TDim TPenaltyKick::keeperBox() const {
  const int W = plat::imageWidth(paletka), H = plat::imageHeight(paletka);
  return createDim(static_cast<int>(px - static_cast<float>(W / 2)),
                   static_cast<int>(kKeeperY - static_cast<float>(H / 2)), W, H);
}

void TPenaltyKick::_update_paletka_collision() {
  const TDim box = keeperBox();
  const int n = sweepSteps();
  const float step = 1.5f * sweepLength();
  for (int i = 1; i <= n; ++i) {
    const float x = ballX + static_cast<float>(i) * ax / step;
    const float y = bally + static_cast<float>(i) * ay / step;
    if (x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2) {
      // A save: reflected up or down, its sideways motion kept, slowing to a stop.
      ay = -ay;
      dSpeed = 0;
      return;
    }
  }
}

void TPenaltyKick::_update_bramka_collision() {
  const auto inGoal = [](float x, float y) {
    return x > kGoalLeft && x < kGoalRight && y < kGoalLine;
  };
  const int n = sweepSteps();
  const float step = 1.5f * sweepLength();
  wBramce = inGoal(ballX, bally) ? 1 : 0;
  for (int i = 1; i <= n && !wBramce; ++i)
    if (inGoal(ballX + static_cast<float>(i) * ax / step,
               bally + static_cast<float>(i) * ay / step))
      wBramce = 1;
  if (!wBramce) return;
  trafiono = 1;
  // The net holds the ball: the posts and the back of the net turn it, each
  // turn counting for the steps after it. The goal line stays open.
  for (int i = 1; i <= n; ++i) {
    const float x = ballX + static_cast<float>(i) * ax / step;
    const float y = bally + static_cast<float>(i) * ay / step;
    if (x < kGoalLeft || x > kGoalRight) {
      ax = -ax;
      dSpeed = 0;
    }
    if (y < kGoalBack) {
      ay = -ay;
      dSpeed = 0;
    }
  }
}

void TPenaltyKick::_update_move() {
  _update_paletka_collision();
  _update_bramka_collision();
  const auto ease = static_cast<float>(plat::sinDeg(speed * 90));
  ballX += ax * ease * delta;
  bally += ay * ease * delta;
  const bool gone = ballX < 0 || bally < 0 || ballX > kVirtualW || bally > kVirtualH;
  if (gone || (speed == 0 && dSpeed == 0)) {
    state = KickState::EndWait;
    time = plat::millisecs() + kEndWaitMs;
  }
}

void TPenaltyKick::_update_end_wait() {
  if (plat::millisecs() <= time) return;
  if (trafiono == 1)
    win();
  else
    lose();
  state = KickState::End;
}

void TPenaltyKick::_update_end() {
  if (mouse.leftPressed) dAlpha = 0;
}

void TPenaltyKick::win() {
  dAlpha = 0;
  strzelono = 1;
}

void TPenaltyKick::lose() {
  popUp(txtLose, this);
  dAlpha = 0;
  strzelono = 0;
}

// ---- a kick decided in flight ----

bool TPenaltyKick::struck() const {
  return state == KickState::Move || state == KickState::EndWait || state == KickState::End;
}

// Once struck, nothing but the frames' steps moves the ball and the keeper:
// no input and no random number. The flight's own steps, in the frame's
// order, tell how it ends. It always ends: the ball leaves the screen or, once
// turned, slows to a stop; the frame cap only guards against a ball that would not.
int TPenaltyKick::flightResult() {
  if (state != KickState::Move) return trafiono;
  // The fields' values, not references to them.
  const auto before = std::apply([](const auto&... f) { return std::tuple(f...); }, flightFields());
  const float frameFactor = delta;
  delta = 1;
  for (int frame = 0; frame < 6000 && state == KickState::Move; ++frame) {
    _update_move();
    _updateSpeed();
    _updateGoalKeeper();
  }
  const int goal = trafiono;
  flightFields() = before;
  delta = frameFactor;
  return goal;
}

// ---- drawing ----

void TPenaltyKick::draw() {
  _drawBack();
  _drawField();
  _drawBall();
  _drawPaletka();
  _drawStrzalka();
}

void TPenaltyKick::_drawBack() { drawMiniGameBack(ekran, alpha); }

void TPenaltyKick::_drawField() { plat::setAlpha(alpha); }

float TPenaltyKick::countAlpha() {
  float d = 0;
  if (ballX < rect.x1) d = rect.x1 - ballX;
  if (bally < rect.y1) d = rect.y1 - bally;
  if (ballX > rect.x2) d = ballX - rect.x2;
  if (bally > rect.y2) d = bally - rect.y2;
  return 1 - std::min(d, 20.0f) / 20;
}

void TPenaltyKick::_drawBall() {
  const bool outside = ballX < rect.x1 || bally < rect.y1 || ballX > rect.x2 || bally > rect.y2;
  plat::setAlpha(outside ? alpha * countAlpha() : alpha);
  // Perspective: full size on the spot, about half at the back of the net.
  const float s = 1 - 0.7f * (1 - bally / startY);
  plat::setScale(s, s);
  plat::setRotation(0);
  if (ball) plat::drawImage(ball, ballX, bally);
}

void TPenaltyKick::_drawPaletka() {
  plat::setScale(1, 1);
  plat::setAlpha(alpha);
  if (paletka) plat::drawImage(paletka, px, py);
}

void TPenaltyKick::_drawStrzalka() {
  if (state != KickState::Wait && state != KickState::Power) return;
  plat::setScale(sx, sy);
  plat::setRotation(k);
  if (arrow) plat::drawImage(arrow, ballX, bally);
  plat::setRotation(0);
  plat::setScale(1, 1);
}

// ---- the automatic player ----

float TPenaltyKick::aimAfterPress(int later) const {
  // The press is seen in the next frame, whose arrow step still runs; the
  // frame after it holds the button and freezes the aim.
  float aim = k, end = dk;
  for (int frame = 0; frame < 2 + later; ++frame) {
    stepToward(aim, end, kSpeed);
    if (aim == end) end = -end;
  }
  return aim;
}

namespace {
// The right-hand strip of the goal the keeper's lane never reaches, as the
// automatic player aims at it.
constexpr float kStripLow = 18.9f, kStripHigh = 20.3f, kStripMiddle = (kStripLow + kStripHigh) / 2;

bool onStrip(float aim) { return aim >= kStripLow && aim <= kStripHigh; }

// Two aims one frame apart that lie on both sides of the strip.
bool stepsOverStrip(float from, float to) {
  return (from < kStripLow && to > kStripHigh) || (from > kStripHigh && to < kStripLow);
}
}  // namespace

// Aims at the goal's right-hand strip, which the keeper's lane never
// reaches, and shoots at a medium power; told to lose, it shoots wide. The
// arrow moves about two degrees a frame, more than the strip is wide, and
// with the frames' 16/17 ms cycle a swing can step over the strip swing after
// swing: a swing that steps over it shoots at the frame nearer the strip, so
// every kick is shot on the first swing across it.
void TPenaltyKick::autoPlay(TAutoInput& input) {
  const int x = static_cast<int>(ballX), y = static_cast<int>(bally);
  if (state == KickState::Wait) {
    const float aim = aimAfterPress();
    bool shoot = false;
    if (input.losing) {
      shoot = aim >= 40;
    } else {
      const float next = aimAfterPress(1);
      const auto off = [](float a) { return std::fabs(a - kStripMiddle); };
      shoot = onStrip(aim) || (stepsOverStrip(aim, next) && off(aim) <= off(next)) ||
              (autoAimSeen_ && stepsOverStrip(autoAim_, aim));
    }
    autoAim_ = aim;
    autoAimSeen_ = true;
    if (shoot) input.press(x, y, 30 + static_cast<int>(input.seed % 30));
  } else if (state == KickState::Power) {
    input.release(5);
  } else {
    input.wait(5);
  }
}
