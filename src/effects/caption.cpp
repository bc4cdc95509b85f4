#include "effects/caption.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/system.h"

std::array<plat::ImagePtr, 16> TImgCaption::image;
TCaptionList captionsList;

int loadCaptionImages() {
  static const char* const files[16] = {
      "gfx/effects/neu-1.png",       "gfx/effects/neu-2.png",         "gfx/effects/neu-3.png",
      "gfx/effects/win-1.png",       "gfx/effects/win-2.png",         "gfx/effects/win-3.png",
      "gfx/effects/goal.png",        "gfx/effects/opponent-goal.png", "gfx/effects/match-begin.png",
      "gfx/effects/long-pass.png",   "gfx/effects/win-4.png",         "gfx/effects/bad-1.png",
      "gfx/effects/bad-2.png",       "gfx/effects/bad-3.png",         "gfx/effects/bad-4.png",
      "gfx/captions/txt/perfect.png"};
  for (int i = 0; i < 16; ++i) {
    TImgCaption::image[i] = plat::loadImage(files[i]);
    if (TImgCaption::image[i]) plat::midHandleImage(TImgCaption::image[i]);
  }
  return 0;
}

namespace {

TCaptionPtr make(float x, float y, int lifeMs, TCaptionList* list) {
  auto c = std::make_shared<TCaption>();
  c->x = x;
  c->y = y;
  c->born = plat::millisecs();
  c->ends = c->born + lifeMs;
  c->list = list ? list : &captionsList;
  c->list->push_back(c);
  return c;
}

constexpr int kFadeMs = 400;  // in and out of an image caption

}  // namespace

int TCaption::update() {
  int now = plat::millisecs();
  int in = now - born, out = ends - now;
  alpha = std::clamp(std::min(in, out) / static_cast<float>(kFadeMs), 0.0f, 1.0f);
  if (!image) y -= 0.5f;  // a score rises
  return 0;
}

int TCaption::draw() {
  plat::setAlpha(alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  plat::setColor(255, 255, 255);
  if (image) {
    plat::drawImage(image, x, y, 0);
  } else {
    std::string text = "+" + std::to_string(value);
    plat::setColor(255, 230, 80);
    plat::drawText(text, x - plat::textWidth(text) / 2.0f, y);
    plat::setColor(255, 255, 255);
  }
  return 0;
}

TCaptionPtr createImageCaption(const plat::ImagePtr& image, float x, float y, int ms,
                               TCaptionList* list) {
  auto c = make(x, y, ms + 2 * kFadeMs, list);
  c->image = image;
  return c;
}

TCaptionPtr createSpecImageCaption(const plat::ImagePtr& image, float x, float y, int ms,
                                   TCaptionList* list) {
  auto c = make(x, y, ms + kFadeMs, list);
  c->image = image;
  return c;
}

TCaptionPtr createTextCaption(int label, int value, float x, float y, int, TCaptionList* list) {
  auto c = make(std::clamp(x, 50.0f, 950.0f), y, 1200, list);
  c->label = label;
  c->value = value;
  return c;
}

int _updateCaptions(TCaptionList* list) {
  TCaptionList& l = list ? *list : captionsList;
  int now = plat::millisecs();
  for (const auto& c : TCaptionList(l)) {
    c->update();
    if (now > c->ends) {
      auto it = std::find(l.begin(), l.end(), c);
      if (it != l.end()) l.erase(it);
    }
  }
  return 0;
}

int _drawCaptions(TCaptionList* list) {
  TCaptionList& l = list ? *list : captionsList;
  for (const auto& c : l) c->draw();
  return 0;
}

int setupCaptions() { return 0; }
