#include "minigames/flipcard.h"

#include "datafile/delta.h"
#include "gui/mouse.h"
#include "minigames/flipgame.h"
#include "platform/blend.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shellbase/ekran.h"

namespace {
constexpr float kTurnRate = 0.08f;  // of the width per frame: 13 frames per half turn
constexpr float kFadeRate = 0.04f;
constexpr int kTurnBackMs = 500;
}  // namespace

TFlipCard::TFlipCard(TFlipCardGame& game) : game_(game) {
  w = static_cast<float>(plat::imageWidth(game_.face(0)));
  h = static_cast<float>(plat::imageHeight(game_.face(0)));
}

void TFlipCard::countDims() {
  const int W = plat::imageWidth(game_.face(0)), H = plat::imageHeight(game_.face(0));
  xC = x + static_cast<float>(W / 2);
  yC = y + static_cast<float>(H / 2);
  w = static_cast<float>(W);
  h = static_cast<float>(H);
}

int TFlipCard::update() {
  _updateAlpha();
  _updateState();
  return _updateOver();
}

void TFlipCard::_updateAlpha() { stepToward(a, da, kFadeRate); }

void TFlipCard::_updateState() {
  if (state == FlipState::Show)
    _update_show();
  else if (state == FlipState::ShowSide)
    _update_show_side();
  else if (state == FlipState::Check)
    _update_check();
  else if (state == FlipState::Wait)
    _update_wait();
  else if (state == FlipState::HideSide)
    _update_hide_side();
  else if (state == FlipState::Hide)
    _update_hide();
}

void TFlipCard::_update_check() {
  game_.cardLanded(*this);
  state = FlipState::Lie;
}

int TFlipCard::_updateOver() {
  if (!idle()) return 0;
  return mouse.inRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                      static_cast<int>(h));
}

// The back shows while the card narrows, the face while it widens, so the
// face comes into view at the edge-on moment.
void TFlipCard::_update_show() {
  stepToward(sx, 0, kTurnRate);
  if (sx == 0) state = FlipState::ShowSide;
}

void TFlipCard::_update_show_side() {
  side = 1;
  stepToward(sx, 1, kTurnRate);
  if (sx == 1) {
    state = FlipState::Check;
    waitTime = plat::millisecs() + kTurnBackMs;
  }
}

// The turn-back path (face-down and pickable again once the face has been
// seen for a while): no game of ours enters it, but a card keeps it whole.
void TFlipCard::_update_wait() {
  if (plat::millisecs() > waitTime) state = FlipState::HideSide;
}

void TFlipCard::_update_hide_side() {
  stepToward(sx, 0, kTurnRate);
  if (sx == 0) state = FlipState::Hide;
}

void TFlipCard::_update_hide() {
  side = 0;
  sx += kTurnRate * delta;
  if (sx > 1) {
    sx = 1;
    state = FlipState::None;
  }
}

void TFlipCard::draw() {
  const float screen = game_.alpha;
  const plat::ImagePtr image = side == 1 ? game_.face(t) : game_.rev;
  plat::setColor(255, 255, 255);
  plat::setAlpha(a * screen);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(s * sx, s);
  plat::setRotation(0);
  if (!image) return;
  plat::drawImage(image, xC, yC);
  if (game_.over != this) return;
  // The hovered card is brightened by itself laid over additively.
  plat::setBlend(plat::Blend::Light);
  plat::setAlpha(0.3f * screen);
  plat::drawImage(image, xC, yC);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(screen);
}
