#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/dim.h"
#include "platform/blend.h"
#include "platform/image.h"

class TParticle;
using TParticlePtr = std::shared_ptr<TParticle>;
using TParticleList = std::vector<TParticlePtr>;

// A single sprite that lives a fixed number of milliseconds: it may wait
// before it shows, then follows a quadratic Bezier curve from its start to
// its end point while its alpha and scale move linearly, and leaves its list
// when its life is over. A particle may carry a bonus type that it credits to
// the current profile when it dies (the last ball of a ball bow does).
class TParticle {
 public:
  ~TParticle() = default;

  // Reads data/particles.dat and fills the shared image table.
  static int setup();

  int _updateTime();
  int _updateAlpha();
  int _updateScale();
  int _updatePosition();  // the rotation step; `update` does not run it
  int _updateMove();
  int update();
  int draw();
  int destroy();

  float startA = 0;
  float startS = 0;
  float startR = 0;
  float a = 0;
  float da = 0;
  float s = 0;
  float ds = 0;
  float r = 0;
  float dr = 0;
  int n = 0;  // index into img
  TRGB rgb;
  float x = 0, y = 0;
  plat::Blend blend = plat::Blend::Light;
  int startTime = 0;   // clock value from which it shows
  int bornTime = 0;    // clock value of its first update at or after startTime
  bool born = false;   // bornTime is set (the clock may well read 0 then)
  int lifeTime = 1;    // ms, counted from bornTime
  float lifePer = 0;   // 0..1
  int giveBonusC = 0;  // 1 reshuffle, 2 retry, 3 undo, 4 restore
  float x1 = 0, y1 = 0;
  float x2 = 0, y2 = 0;
  float per = 0;
  float mx = 0, my = 0;
  TParticleList* list = nullptr;

  // The particle images by index; a slot whose file failed to load is null.
  static std::vector<plat::ImagePtr> img;
};

extern TParticleList particlesList;

// Adds 1 to the current profile's counter of a bonus type (1 reshuffle,
// 2 retry, 3 undo, 4 restore); any other type credits nothing.
void creditBonus(int bonusType);
// True while a particle of the list (null: particlesList) is still to credit
// a bonus of the type as it dies: a ball bow on its way to its counter.
bool bonusOnItsWay(int bonusType, const TParticleList* list = nullptr);
// Every bonus still on its way in the list (null: particlesList) arrives
// now: its particle dies and credits it, as it would a moment later.
void landBonuses(TParticleList* list = nullptr);

int setupParticles();

// The one constructor every creator goes through. A null list means
// particlesList. Delay and life are in ms.
TParticlePtr createParticle(int n, float x1, float y1, float x2, float y2, float mx, float my,
                            TRGB rgb, float startAlpha, float endAlpha, float startScale,
                            float endScale, float startRotation, float endRotation,
                            plat::Blend blend, int delay, int life, TParticleList* list);

// Random-coloured spark (emitters of the clock bow), 100 ms.
TParticlePtr createParticle_1(float x, float y);
// Green spark (emitters of the score bow), 500 ms.
TParticlePtr createParticle_2(float x, float y);
// A ball standing still (emitters of the bonus bow), 400 ms.
TParticlePtr createParticle_ball(float x, float y);
// A ball of a ball bow.
TParticlePtr createParticle_ball2(float x, float y, int delay, int life);
// A star of the main menu.
TParticlePtr createStarParticle(float x, float y);
// A red particle falling from (x, y) (points taken away).
TParticlePtr createFallParticle(float x, float y);
// A green particle rising to (x, y).
TParticlePtr createGrowParticle(float x, float y);
// A spark flying straight from (x, y) at an angle in degrees.
TParticlePtr createStraightParticle_1(int n, float x, float y, float angle, float distance,
                                      TRGB rgb, int life);
// A red or yellow spark flying straight from (x1, y1) to (x2, y2).
TParticlePtr createChipFireParticle(int x1, int y1, int x2, int y2, int delay);

// Update or draw every particle of the list in order; null means particlesList.
int _updateParticles(TParticleList* list);
int _drawParticles(TParticleList* list);
