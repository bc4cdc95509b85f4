#include "effects/caption.h"

#include <cmath>

#include "datafile/delta.h"
#include "effects/effecthelpers.h"
#include "effects/effectlist.h"
#include "platform/graphics.h"
#include "platform/system.h"

std::array<plat::ImagePtr, captionimg::count> TImgCaption::image;
std::array<plat::ImagePtr, 10> TTextCaption::cyfry;
plat::ImagePtr TTextCaption::plus;
std::array<plat::ImagePtr, 10> TTextCaption::texty;
TCaptionList captionsList;

namespace {

using effecthelp::kEffectImageFlags;

// One step of v toward t at k per frame unit; true when it reached or passed
// t in this step (and then stands on it). A value already on its target
// does not arrive again.
bool stepToward(float& v, float t, float k) {
  if (v < t) {
    v += k * delta;
    if (v >= t) {
      v = t;
      return true;
    }
  } else if (v > t) {
    v -= k * delta;
    if (v <= t) {
      v = t;
      return true;
    }
  }
  return false;
}

template <class C>
std::shared_ptr<C> join(const std::shared_ptr<C>& c, TCaptionList* list) {
  c->list = list ? list : &captionsList;
  c->list->push_back(c);
  return c;
}

int width(const plat::ImagePtr& img) { return img ? plat::imageWidth(img) : 0; }

void drawImageCentred(const TImgCaption& c, float alpha, float scaleX, float scaleY,
                      float rotation) {
  if (!c.img) return;
  plat::setBlend(plat::Blend::Alpha);
  plat::setColor(c.rgb.r, c.rgb.g, c.rgb.b);
  plat::setRotation(rotation);
  plat::setAlpha(alpha);
  plat::setScale(scaleX, scaleY);
  plat::drawImage(c.img, c.x, c.y, 0);
}

// What every creator sets: the place and the fade, alpha `from` stepping to
// `to` at `speed`.
template <class C>
std::shared_ptr<C> startCaption(float x, float y, float from, float to, float speed) {
  auto c = std::make_shared<C>();
  c->x = x;
  c->y = y;
  c->a = from;
  c->da = to;
  c->aSpeed = speed;
  return c;
}

// A caption shown at once that drifts slowly up while it fades out.
template <class C>
std::shared_ptr<C> startRising(float x, float y) {
  auto c = startCaption<C>(x, y, 1, 0, 0.01f);
  c->ax = 0;
  c->ay = -0.1f;
  return c;
}

// A picture caption that shrinks from `scale` to its own size while its
// progress runs from 0 to 1.
template <class C>
std::shared_ptr<C> startImage(const plat::ImagePtr& image, float x, float y, float from, float to,
                              float speed, float scale) {
  auto c = startCaption<C>(x, y, from, to, speed);
  c->img = image;
  c->sx = c->sy = scale;
  c->dsx = c->dsy = 1;
  c->sxSpeed = c->sySpeed = 0.02f;
  c->p = 0;
  c->dp = 1;
  c->pSpeed = 0.01f;
  return c;
}

TCaptionPtr textCaption(const std::string& text, float x, float y, const plat::ImageFontPtr& font,
                        TCaptionList* list) {
  auto c = startRising<TCaption>(x, y);
  c->txt = text;
  c->font = font;
  c->checkPosition();
  return join(c, list);
}

}  // namespace

// ---- the plain caption ----

int TCaption::_updateAlpha() { return stepToward(a, da, aSpeed) ? 1 : 0; }

int TCaption::_updateScale() {
  stepToward(sx, dsx, sxSpeed);
  stepToward(sy, dsy, sySpeed);
  return 0;
}

int TCaption::_updatePercent() { return stepToward(p, dp, pSpeed) ? 1 : 0; }

int TCaption::_updateRotation() {
  r += rSpeed * delta;
  return 0;
}

int TCaption::_updatePosition() {
  x += ax * delta;
  y += ay * delta;
  return 0;
}

void TCaption::_updateMotion() {
  _updateScale();
  _updatePercent();
  _updateRotation();
  _updatePosition();
}

void TCaption::_aimAtZero() { dp = da = dsx = dsy = 0; }

int TCaption::update() {
  _updateMotion();
  if (_updateAlpha() != 0) destroy();
  return 0;
}

int TCaption::destroy() {
  leaveList(list, this);
  list = nullptr;
  return 0;
}

int TCaption::draw() {
  plat::setRotation(0);
  plat::setImageFont(font);
  plat::setScale(sx, sy);
  const float tx = x - static_cast<float>(plat::textWidth(txt) / 2);
  const float ty = y - static_cast<float>(plat::textHeight(txt) / 2);
  plat::setColor(0, 0, 0);
  plat::setAlpha(a / 2);
  plat::setBlend(plat::Blend::Light);
  plat::drawText(txt, tx + 1, ty + 1);
  plat::setColor(rgb.r, rgb.g, rgb.b);
  plat::setAlpha(a);
  plat::setBlend(plat::Blend::Alpha);
  plat::drawText(txt, tx, ty);
  plat::setScale(1, 1);
  return 0;
}

int TCaption::checkPosition() {
  plat::setImageFont(font);
  const float w = static_cast<float>(plat::textWidth(txt));
  const float right = plat::virtualResolutionWidth(), bottom = plat::virtualResolutionHeight();
  constexpr float kMargin = 15;
  if (x - w / 2 < 0) x = kMargin + w / 2;
  if (y < 0) y = kMargin;
  // Past the right or bottom edge the caption comes back the same margin inside.
  if (x + w / 2 > right) x = right - kMargin - w / 2;
  if (y > bottom) y = bottom - kMargin;
  return 0;
}

// ---- the image caption ----

int TImgCaption::draw() {
  drawImageCentred(*this, a, sx, sy, r);
  return 0;
}

int TImgCaption::update() {
  _updateMotion();
  _updateAlpha();
  if (dp == 1 && p == 1) switchMe();
  if (plat::millisecs() > time && dp == 0) destroy();
  return 0;
}

int TImgCaption::switchMe() {
  time = plat::millisecs() + time;
  _aimAtZero();
  return 0;
}

// ---- the spinning image caption ----

int TSpecImgCaption::update() {
  if (plat::millisecs() > time && dp != 0) startKilling();
  _updateMotion();
  if (_updateAlpha() != 0) destroy();
  return 0;
}

int TSpecImgCaption::startKilling() {
  _aimAtZero();
  r = 0;
  rSpeed = 0;
  return 0;
}

int TSpecImgCaption::draw() {
  if (dp == 0) return TImgCaption::draw();
  // Two full turns while it shrinks from twice its size and fades in.
  const float s = static_cast<float>(std::sin(p * 90 * M_PI / 180));
  drawImageCentred(*this, s, 2 - s, 2 - s, s * 720);
  return 0;
}

// ---- the score caption ----

int TTextCaption::setup() {
  for (int d = 0; d < 10; ++d)
    cyfry[d] =
        plat::loadImage("gfx/captions/cyfry/" + std::to_string(d) + ".png", kEffectImageFlags);
  plus = plat::loadImage("gfx/captions/txt/plus.png", kEffectImageFlags);
  // The plus sits 10 px lower than the digits.
  if (plus) plat::setImageHandle(plus, 0, -10);
  static const char* const labels[] = {
      "gfx/captions/txt/color-match.png",   "gfx/captions/txt/perfect-match.png",
      "gfx/captions/txt/points.png",        "gfx/captions/txt/sequence.png",
      "gfx/captions/txt/special-match.png", "gfx/captions/txt/special-match.png",
      "gfx/captions/txt/special-match.png", "gfx/captions/txt/special-match.png"};
  texty = {};
  for (int i = 0; i < 8; ++i) texty[i] = plat::loadImage(labels[i], kEffectImageFlags);
  return 0;
}

int TTextCaption::countValue() {
  valueList.clear();
  for (char ch : std::to_string(v))
    if (ch >= '0' && ch <= '9') valueList.push_back(cyfry[ch - '0']);
  int w = valueList.empty() ? 0 : width(plus);
  for (const auto& digit : valueList) w += width(digit);
  w += 10;
  if (imageNumber >= 0 && imageNumber < static_cast<int>(texty.size()))
    w += width(texty[imageNumber]);
  if (x < 50) x = 50;
  if (x + static_cast<float>(w) > 950) x = 950 - static_cast<float>(w);
  return 0;
}

int TTextCaption::draw() {
  plat::setColor(rgb.r, rgb.g, rgb.b);
  plat::setAlpha(a);
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  // Each image is placed at the running x and at y as they are: a rising
  // caption moves by fractions of a pixel.
  float cx = x;
  const float cy = y;
  // An image that failed to load is skipped, in the row and in its width.
  auto put = [&](const plat::ImagePtr& img) {
    if (!img) return;
    plat::drawImage(img, cx, cy, 0);
    cx += static_cast<float>(plat::imageWidth(img));
  };
  if (!valueList.empty()) put(plus);
  for (const auto& digit : valueList) put(digit);
  cx += 10;
  if (imageNumber >= 0 && imageNumber < static_cast<int>(texty.size())) put(texty[imageNumber]);
  return 0;
}

// ---- loading and creating ----

int setupCaptions() {
  using namespace captionimg;
  std::array<const char*, count> files{};
  files[neutral1] = "gfx/effects/neu-1.png";
  files[neutral2] = "gfx/effects/neu-2.png";
  files[neutral3] = "gfx/effects/neu-3.png";
  files[win1] = "gfx/effects/win-1.png";
  files[win2] = "gfx/effects/win-2.png";
  files[win3] = "gfx/effects/win-3.png";
  files[goal] = "gfx/effects/goal.png";
  files[opponentGoal] = "gfx/effects/opponent-goal.png";
  files[matchBegin] = "gfx/effects/match-begin.png";
  files[longPass] = "gfx/effects/long-pass.png";
  files[win4] = "gfx/effects/win-4.png";
  files[bad1] = "gfx/effects/bad-1.png";
  files[bad2] = "gfx/effects/bad-2.png";
  files[bad3] = "gfx/effects/bad-3.png";
  files[bad4] = "gfx/effects/bad-4.png";
  files[perfect] = "gfx/captions/txt/perfect.png";
  for (int i = 0; i < count; ++i) {
    TImgCaption::image[i] = plat::loadImage(files[i], kEffectImageFlags);
    if (TImgCaption::image[i])
      plat::midHandleImage(TImgCaption::image[i]);
    else
      plat::print("NIE MA : " + std::to_string(i));
  }
  TTextCaption::setup();
  return 0;
}

std::shared_ptr<TImgCaption> createImageCaption(const plat::ImagePtr& image, float x, float y,
                                                int time, TCaptionList* list) {
  // Fades in while it shrinks from 1.4 times its size.
  auto c = startImage<TImgCaption>(image, x, y, 0, 1, 0.01f, 1.4f);
  c->time = time;
  c->rSpeed = 0;
  plat::print("DODALEM");
  return join(c, list);
}

std::shared_ptr<TSpecImgCaption> createSpecImageCaption(const plat::ImagePtr& image, float x,
                                                        float y, int time, TCaptionList* list) {
  // Its spin-in is drawn from the progress; alpha and scale start where they stay.
  auto c = startImage<TSpecImgCaption>(image, x, y, 1, 1, 0.04f, 1);
  c->time = plat::millisecs() + time;
  return join(c, list);
}

std::shared_ptr<TTextCaption> createTextCaption(int labelIndex, int value, float x, float y,
                                                int time, TCaptionList* list) {
  auto c = startRising<TTextCaption>(x, y);
  c->imageNumber = labelIndex;
  c->v = value;
  c->time = plat::millisecs() + time;
  c->countValue();
  return join(c, list);
}

TCaptionPtr createSequenceCaption(const std::string& text, float x, float y,
                                  const plat::ImageFontPtr& font, TCaptionList* list) {
  auto c = textCaption(text, x, y, font, list);
  c->sx = c->sy = 2;
  c->dsx = c->dsy = 1;
  c->sxSpeed = c->sySpeed = 0.05f;
  c->rgb = createRGB(255, 255, 0);
  return c;
}

TCaptionPtr createScoreCaption(const std::string& text, float x, float y,
                               const plat::ImageFontPtr& font, TCaptionList* list) {
  auto c = textCaption(text, x, y, font, list);
  c->sx = c->sy = 1;
  c->dsx = c->dsy = 3;
  c->sxSpeed = c->sySpeed = 0.002f;
  c->rgb = createRGB(0, 255, 0);
  return c;
}

int _updateCaptions(TCaptionList* list) {
  walkEffects(list ? *list : captionsList, [](TCaption& c) { c.update(); });
  return 0;
}

int _drawCaptions(TCaptionList* list) {
  for (const auto& c : list ? *list : captionsList) c->draw();
  return 0;
}
