#include "effects/bonusbow.h"

#include "effects/effecthelpers.h"
#include "effects/effectlist.h"
#include "effects/particle.h"
#include "platform/system.h"

TEmitterList emittersList;

namespace {

using effecthelp::f;

// The curve bends through the corner at the start's height or the end's column.
void cornerControl(TBonusBow& bow) {
  if (plat::rand(0, 1) == 0) {
    bow.mx = bow.x2;
    bow.my = bow.y1;
  } else {
    bow.mx = bow.x1;
    bow.my = bow.y2;
  }
}

TBonusBowPtr makeBow(int x1, int y1, int x2, int y2) {
  auto bow = std::make_shared<TBonusBow>();
  bow->x1 = f(x1);
  bow->y1 = f(y1);
  bow->x2 = f(x2);
  bow->y2 = f(y2);
  return bow;
}

TBonusBowPtr join(const TBonusBowPtr& bow, TBonusBowList* list) {
  bow->myList = list;
  if (list) list->push_back(bow);
  return bow;
}

}  // namespace

// ---- emitters ----

int TEmitter::update() {
  const int now = plat::millisecs();
  if (now < startTime) return 0;
  // The first due update emits, even on a clock that still reads 0.
  if (waitTime == 0 || now > waitTime) {
    waitTime = now + inter;
    generate();
  }
  if (now > endTime) destroy();
  return 0;
}

int TEmitter::generate() {
  switch (typ) {
    case emitterkind::sparks:
      createParticle_1(x, y);
      createParticle_1(x, y);
      break;
    case emitterkind::balls:
      createParticle_ball(x, y);
      break;
    case emitterkind::greenSparks:
      createParticle_2(x, y);
      break;
    default:
      break;
  }
  return 0;
}

int TEmitter::destroy() {
  leaveList(lista, this);
  lista = nullptr;
  return 0;
}

TEmitterPtr createEmitter(int typ, float x, float y, int delay, int inter, int duration,
                          std::optional<TRGB> rgb, TEmitterList* list) {
  auto e = std::make_shared<TEmitter>();
  const int now = plat::millisecs();
  e->typ = typ;
  e->x = x;
  e->y = y;
  e->startTime = now + delay;
  e->endTime = now + delay + duration;
  e->waitTime = 0;
  e->inter = inter;
  e->rgb = rgb;
  e->lista = list ? list : &emittersList;
  e->lista->push_back(e);
  return e;
}

int _updateEmitters(TEmitterList* list) {
  walkEffects(list ? *list : emittersList, [](TEmitter& e) { e.update(); });
  return 0;
}

// ---- bows ----

void TBonusBow::roadPoint() {
  x = x1 + 2 * per * (mx - x1) + per * per * (x2 - 2 * mx + x1);
  y = y1 + 2 * per * (my - y1) + per * per * (y2 - 2 * my + y1);
}

// 68 emitters: at 0, 0.015, ... 0.99 and the last at 1, each starting
// per x the delay factor ms after the first, so the trail runs along the curve.
void TBonusBow::layRoad(int typ, int inter, int duration, int delayFactor, TRGB colour) {
  per = 0;
  roadPoint();
  createEmitter(typ, x, y, 0, inter, duration, std::nullopt, &lista);
  while (per != 1) {
    per += 0.015f;
    if (per > 1) per = 1;
    roadPoint();
    TRGB c = colour;
    if (zegar != 0) {
      const int v = plat::rand(200, 255);
      c = plat::rand(0, 1) == 0 ? createRGB(v, 0, 0) : createRGB(v, v, 0);
    }
    createEmitter(typ, x, y, static_cast<int>(per * f(delayFactor)), inter, duration, c, &lista);
  }
}

int TBonusBow::createRoad() {
  layRoad(emitterkind::sparks, 20, 200, 200, createRGB(255, 255, 255));
  return 0;
}

int TBonusBow::createRoad1() {
  layRoad(emitterkind::balls, 50, 300, 500, createRGB(255, 255, 255));
  return 0;
}

int TBonusBow::createRoad2() {
  layRoad(emitterkind::greenSparks, 50, 300, 500, createRGB(0, 255, 0));
  return 0;
}

int TBonusBow::update() {
  if (plat::millisecs() < time) return 0;
  if (poczatek == 0) {
    if (bonusC != 0)
      createRoad1();
    else if (score != 0)
      createRoad2();
    else
      createRoad();
    poczatek = 1;
  }
  _updateEmitters(&lista);
  if (lista.empty()) {
    bylo = 1;
    destroy();
  }
  return 0;
}

TBonusBow::Hooks TBonusBow::hooks;

int TBonusBow::destroy() {
  leaveList(myList, this);
  myList = nullptr;
  if (pass != 0) kick();
  if (bonusC != 0) giveBonus();
  // The points reach the match only now, as the trail arrives at the scoreboard.
  if (score != 0 && hooks.addScore) hooks.addScore(score);
  return 0;
}

int TBonusBow::giveBonus() {
  creditBonus(bonusC);
  return 0;
}

int TBonusBow::kick() {
  createParticle(7, x2, y2, x2, y2, x2, y2, createRGB(255, 255, 255), 1, 0, 1, 1, 0, 500,
                 plat::Blend::Alpha, 0, 100, nullptr);
  return 0;
}

TBonusBowPtr createScoreBow(int x1, int y1, int x2, int y2, TBonusBowList* list, int score) {
  auto bow = makeBow(x1, y1, x2, y2);
  bow->score = score;
  cornerControl(*bow);
  return join(bow, list);
}

TBonusBowPtr createBonusBow(int x1, int y1, int x2, int y2, TBonusBowList* list, int bonusType) {
  auto bow = makeBow(x1, y1, x2, y2);
  bow->bonusC = bonusType;
  cornerControl(*bow);
  return join(bow, list);
}

TBonusBowPtr createClockBow(int x1, int y1, int x2, int y2, TBonusBowList* list) {
  auto bow = makeBow(x1, y1, x2, y2);
  bow->pass = 1;
  bow->zegar = 1;
  // A wide swing that overshoots the clock and comes back to it.
  if (plat::rand(0, 1) == 0) {
    bow->mx = 1.1f * bow->x2;
    bow->my = bow->y1 - 0.2f * bow->y1;
  } else {
    bow->mx = bow->x1 - 0.2f * bow->x1;
    bow->my = 1.1f * bow->y2;
  }
  return join(bow, list);
}

void createBallBow(float x1, float y1, float x2, float y2, int bonusType) {
  float mx = x2, my = y1;
  if (plat::rand(0, 1) == 1) {
    mx = x1;
    my = y2;
  }
  // The parameter is summed in single precision: after 100 steps it is still
  // just below 1, so the 101st step is clamped to 1 and the bow has 101 balls.
  float t = 0;
  TParticlePtr last;
  for (int k = 0;; ++k) {
    t += 0.01f;
    if (t > 1) t = 1;
    const float bx = x1 + 2 * t * (mx - x1) + t * t * (x2 - 2 * mx + x1);
    const float by = y1 + 2 * t * (my - y1) + t * t * (y2 - 2 * my + y1);
    const float jx = f(plat::rand(-5, 5));
    const float jy = f(plat::rand(-5, 5));
    last = createParticle_ball2(bx + jx, by + jy, 5 * k, 200);
    if (t == 1) break;
  }
  last->giveBonusC = bonusType;
}
