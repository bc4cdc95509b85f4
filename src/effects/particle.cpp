#include "effects/particle.h"

#include <algorithm>
#include <cmath>

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "effects/bonusbow.h"
#include "effects/effecthelpers.h"
#include "effects/effectlist.h"
#include "platform/graphics.h"
#include "platform/system.h"

TParticleList particlesList;
std::vector<plat::ImagePtr> TParticle::img;

namespace {

using effecthelp::kEffectImageFlags;

using effecthelp::f;

// The control point of a short spark: bent through (x2, y) or (x, y2).
void bend(float x, float y, float x2, float y2, float& mx, float& my) {
  if (plat::rand(0, 1) == 1) {
    mx = x2;
    my = y;
  } else {
    mx = x;
    my = y2;
  }
}

TParticlePtr standing(int n, float x, float y, TRGB rgb, int delay, int life) {
  return createParticle(n, x, y, x, y, x, y, rgb, 1, 0, 1, 1, 0, 360, plat::Blend::Alpha, delay,
                        life, nullptr);
}

TParticlePtr spark(float x, float y, TRGB rgb, int life) {
  const float x2 = x + f(plat::rand(-10, 10));
  const float y2 = y + f(plat::rand(-10, 10));
  float mx = 0, my = 0;
  bend(x, y, x2, y2, mx, my);
  return createParticle(plat::rand(0, 3), x, y, x2, y2, mx, my, rgb, 1, 0, 1, 1, 0, 360,
                        plat::Blend::Light, 0, life, nullptr);
}

std::string pair(float a, float b) { return std::to_string(a) + ", " + std::to_string(b); }

// The particle list being updated. A particle that dies in it leaves a hole
// that the walk closes once at its end, instead of moving every particle
// behind it up (thousands fly after a few pairs, dozens die each frame). The
// dead are kept until then: a particle dies inside its own update.
struct Walk {
  TParticleList* list = nullptr;
  size_t at = 0;
  TParticleList dead;
};
Walk* walking = nullptr;

// The particles are far apart in memory: ask for the ones a few steps ahead
// while this one is worked on.
void prefetchAhead(const TParticleList& list, size_t i) {
  if (i + 4 < list.size()) __builtin_prefetch(list[i + 4].get());
}

// The creators use indices 0 to 8; a table far longer than that is a broken
// file, not a catalogue.
constexpr int kMaxParticleIndex = 63;

}  // namespace

void creditBonus(int bonusType) {
  if (TBonusBow::hooks.addBonus) TBonusBow::hooks.addBonus(bonusType);
}

bool bonusOnItsWay(int bonusType, const TParticleList* list) {
  const TParticleList& l = list ? *list : particlesList;
  return std::any_of(l.begin(), l.end(),
                     [&](const TParticlePtr& p) { return p && p->giveBonusC == bonusType; });
}

void landBonuses(TParticleList* list) {
  TParticleList& l = list ? *list : particlesList;
  for (const auto& p : TParticleList(l))
    if (p && p->giveBonusC != 0 && p->list == &l) p->destroy();
}

int TParticle::setup() {
  const char* const path = "data/particles.dat";
  auto file = loadVCMFile(path);
  // Indices 0 to the stated highest are read by number: an index missing from
  // the file reads as an empty path, so its slot stays empty and its box says so.
  const int stated = readListCount(*file, "particles::i", kMaxParticleIndex, 0);
  reportMissingItems(*file, "particles::p", 0, stated,
                     presentItems(*file, "particles::p", false, 0, stated));
  const int last = std::max(0, stated);
  std::vector<plat::ImagePtr> table(static_cast<size_t>(last) + 1);
  for (int i = 0; i <= last; ++i) {
    const std::string image = file->getString("particles::p" + std::to_string(i));
    table[i] = image.empty() ? nullptr : plat::loadImage(image, kEffectImageFlags);
    if (table[i])
      plat::midHandleImage(table[i]);
    else
      plat::notify("NO PARTICLE IMG: " + image);
  }
  img = std::move(table);
  return 0;
}

int setupParticles() { return TParticle::setup(); }

int TParticle::_updateTime() {
  const int now = plat::millisecs();
  if (now < startTime) {
    lifePer = 0;
    return 0;
  }
  if (!born) {
    born = true;
    bornTime = now;
  }
  const int elapsed = now - bornTime;
  // A life of 0 (no creator makes one) is over at once.
  lifePer = lifeTime > 0 ? std::min(1.0f, f(elapsed) / f(lifeTime)) : 1.0f;
  if (elapsed > lifeTime) destroy();
  return 0;
}

int TParticle::_updateAlpha() {
  a = startA + (da - startA) * lifePer;
  return 0;
}

int TParticle::_updateScale() {
  s = startS + (ds - startS) * lifePer;
  return 0;
}

int TParticle::_updatePosition() {
  r = startR + (dr - startR) * lifePer;
  return 0;
}

int TParticle::_updateMove() {
  per = lifePer;
  x = x1 + 2 * per * (mx - x1) + per * per * (x2 - 2 * mx + x1);
  y = y1 + 2 * per * (my - y1) + per * per * (y2 - 2 * my + y1);
  return 0;
}

// The rotation step is left out: a particle keeps its start rotation for its
// whole life.
int TParticle::update() {
  _updateTime();
  _updateAlpha();
  _updateScale();
  _updateMove();
  return 0;
}

int TParticle::draw() {
  if (plat::millisecs() < startTime) return 0;
  // An index beyond the table or a slot whose file failed to load draws nothing.
  if (n < 0 || n >= static_cast<int>(img.size()) || !img[n]) return 0;
  plat::setBlend(blend);
  plat::setRotation(r);
  plat::setColor(rgb.r, rgb.g, rgb.b);
  plat::setAlpha(a);
  plat::setScale(s, s);
  // At its exact place: a spark moving slowly glides rather than steps.
  plat::drawImage(img[n], x, y, 0);
  if (x == 0 && y == 0)
    plat::print("x1,y1 = " + pair(x1, y1) + "  x2,y2 = " + pair(x2, y2) +
                "  mx, my = " + pair(mx, my) + "  per = " + std::to_string(per));
  return 0;
}

int TParticle::destroy() {
  if (walking && list == walking->list) {
    TParticleList& l = *list;
    size_t i = walking->at;
    if (i >= l.size() || l[i].get() != this)
      i = static_cast<size_t>(
          std::find_if(l.begin(), l.end(), [this](const auto& p) { return p.get() == this; }) -
          l.begin());
    if (i < l.size()) walking->dead.push_back(std::move(l[i]));
  } else {
    leaveList(list, this);
  }
  list = nullptr;
  creditBonus(giveBonusC);
  return 0;
}

TParticlePtr createParticle(int n, float x1, float y1, float x2, float y2, float mx, float my,
                            TRGB rgb, float startAlpha, float endAlpha, float startScale,
                            float endScale, float startRotation, float endRotation,
                            plat::Blend blend, int delay, int life, TParticleList* list) {
  auto p = std::make_shared<TParticle>();
  p->n = n;
  p->x1 = x1;
  p->y1 = y1;
  p->x2 = x2;
  p->y2 = y2;
  p->mx = mx;
  p->my = my;
  p->rgb = rgb;
  p->startA = p->a = startAlpha;
  p->da = endAlpha;
  p->startS = p->s = startScale;
  p->ds = endScale;
  p->startR = p->r = startRotation;
  p->dr = endRotation;
  p->blend = blend;
  p->startTime = plat::millisecs() + delay;
  p->lifeTime = life;
  p->lifePer = 0;
  p->_updateMove();
  p->list = list ? list : &particlesList;
  p->list->push_back(p);
  return p;
}

TParticlePtr createParticle_1(float x, float y) {
  const TRGB rgb = createRGB(plat::rand(0, 255), plat::rand(0, 255), plat::rand(0, 255));
  return spark(x, y, rgb, 100);
}

TParticlePtr createParticle_2(float x, float y) {
  return spark(x, y, createRGB(0, plat::rand(0, 255), 0), 500);
}

TParticlePtr createParticle_ball(float x, float y) {
  return standing(8, x, y, createRGB(255, 255, 255), 0, 400);
}

TParticlePtr createParticle_ball2(float x, float y, int delay, int life) {
  return standing(8, x, y, createRGB(255, 255, 255), delay, life);
}

TParticlePtr createStarParticle(float x, float y) {
  const int g = plat::rand(200, 255);
  return createParticle(plat::rand(0, 1), x, y, x, y, x, y, createRGB(g, g, g), 1, 0, 0.2f, 1.5f, 0,
                        0, plat::Blend::Light, 0, 1000, nullptr);
}

TParticlePtr createFallParticle(float x, float y) {
  const TRGB rgb = createRGB(plat::rand(200, 255), 0, 0);
  const float side = plat::rand(0, 1) == 0 ? -1.0f : 1.0f;
  const float x2 = x + side * f(plat::rand(30, 80));
  const float y2 = y + f(plat::rand(60, 120));
  return createParticle(4, x, y, x2, y2, x2, y, rgb, 1, 0, 0.2f, 1.5f, 0, 0, plat::Blend::Light, 0,
                        1000, nullptr);
}

TParticlePtr createGrowParticle(float x, float y) {
  const TRGB rgb = createRGB(0, plat::rand(200, 255), 0);
  const float side = plat::rand(0, 1) == 0 ? -1.0f : 1.0f;
  const float x1 = x + side * f(plat::rand(30, 80));
  const float y1 = y + f(plat::rand(60, 120));
  return createParticle(4, x1, y1, x, y, x1, y, rgb, 1, 0, 0.2f, 1.5f, 0, 0, plat::Blend::Light, 0,
                        1000, nullptr);
}

TParticlePtr createStraightParticle_1(int n, float x, float y, float angle, float distance,
                                      TRGB rgb, int life) {
  const float x2 = x + static_cast<float>(plat::cosDeg(angle)) * distance;
  const float y2 = y + static_cast<float>(plat::sinDeg(angle)) * distance;
  return createParticle(n, x, y, x2, y2, (x + x2) / 2, (y + y2) / 2, rgb, 1, 0, 1, 2, 0, 0,
                        plat::Blend::Light, 0, life, nullptr);
}

TParticlePtr createChipFireParticle(int x1, int y1, int x2, int y2, int delay) {
  const int v = plat::rand(200, 255);
  const TRGB rgb = plat::rand(0, 3) == 0 ? createRGB(v, v, 0) : createRGB(v, 0, 0);
  // Integer halves, truncated toward zero.
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  return createParticle(2, f(x1), f(y1), f(x2), f(y2), f(mx), f(my), rgb, 1, 0, 0.5f, 1, 0, 0,
                        plat::Blend::Light, delay, 500, nullptr);
}

int _updateParticles(TParticleList* list) {
  TParticleList& l = list ? *list : particlesList;
  Walk* outer = walking;
  if (outer) {
    // Updated from inside another walk: the plain way, which any list takes.
    walking = nullptr;
    walkEffects(l, [](TParticle& p) { p.update(); });
    walking = outer;
    return 0;
  }
  Walk walk;
  walk.list = &l;
  walking = &walk;
  for (; walk.at < l.size(); ++walk.at) {
    prefetchAhead(l, walk.at);
    if (TParticle* p = l[walk.at].get()) p->update();
  }
  walking = nullptr;
  std::erase(l, nullptr);
  return 0;
}

int _drawParticles(TParticleList* list) {
  const TParticleList& l = list ? *list : particlesList;
  for (size_t i = 0; i < l.size(); ++i) {
    prefetchAhead(l, i);
    l[i]->draw();
  }
  return 0;
}
