#include "effects/bonusbow.h"

#include <algorithm>

#include "datafile/delta.h"
#include "platform/graphics.h"
#include "platform/system.h"

TBonusBow::Hooks TBonusBow::hooks;
TBonusBowList emittersList;

namespace {

TBonusBowPtr make(float x1, float y1, float x2, float y2, TBonusBowList* list) {
  auto bow = std::make_shared<TBonusBow>();
  bow->start = createSimpleDim(static_cast<int>(x1), static_cast<int>(y1));
  bow->end = createSimpleDim(static_cast<int>(x2), static_cast<int>(y2));
  bow->control = plat::rand(0, 1) == 0
                     ? createSimpleDim(static_cast<int>(x2), static_cast<int>(y1))
                     : createSimpleDim(static_cast<int>(x1), static_cast<int>(y2));
  bow->dim = bow->start;
  bow->list = list ? list : &emittersList;
  bow->list->push_back(bow);
  return bow;
}

}  // namespace

int TBonusBow::update() {
  p = std::min(1.0f, p + speed * delta);
  float a = (1 - p) * (1 - p), b = 2 * p * (1 - p), c = p * p;
  dim.x = a * start.x + b * control.x + c * end.x;
  dim.y = a * start.y + b * control.y + c * end.y;
  if (p < 1) return 0;
  auto self = shared_from_this();  // leaving the list may drop the last holder
  if (list) {
    auto it = std::find(list->begin(), list->end(), self);
    if (it != list->end()) list->erase(it);
  }
  if (points != 0 && hooks.addScore) hooks.addScore(points);
  if (bonusType != 0 && hooks.addBonus) hooks.addBonus(bonusType);
  return 0;
}

int TBonusBow::draw() {
  plat::setAlpha(1);
  plat::setColor(255, 255, 160);
  plat::drawOval(dim.x - 4, dim.y - 4, 8, 8);
  plat::setColor(255, 255, 255);
  return 0;
}

TBonusBowPtr createScoreBow(int x, int y, int tx, int ty, TBonusBowList* list, int points) {
  auto bow = make(static_cast<float>(x), static_cast<float>(y), static_cast<float>(tx),
                  static_cast<float>(ty), list);
  bow->points = points;
  return bow;
}

TBonusBowPtr createClockBow(int x1, int y1, int x2, int y2, TBonusBowList* list) {
  auto bow = make(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                  static_cast<float>(y2), list);
  bow->ball = 1;
  return bow;
}

TBonusBowPtr createBallBow(float x1, float y1, float x2, float y2, int bonusType) {
  auto bow = make(x1, y1, x2, y2, nullptr);
  bow->bonusType = bonusType;
  bow->ball = 1;
  return bow;
}

int _updateEmitters(TBonusBowList* list) {
  TBonusBowList& l = list ? *list : emittersList;
  for (const auto& bow : TBonusBowList(l)) bow->update();
  return 0;
}
