#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gui/dim.h"

class TEmitter;
using TEmitterPtr = std::shared_ptr<TEmitter>;
using TEmitterList = std::vector<TEmitterPtr>;

// The kinds of particle an emitter makes (TEmitter::typ); any other number
// makes nothing.
namespace emitterkind {
constexpr int sparks = 1;       // two random-coloured sparks each time (the clock bow)
constexpr int balls = 2;        // one ball (a bonus bow)
constexpr int greenSparks = 3;  // one green spark (a score bow)
}  // namespace emitterkind

// A particle source standing at one point: from its start time to its end
// time it makes particles of one kind every `inter` ms, then leaves its list.
class TEmitter {
 public:
  ~TEmitter() = default;

  int update();
  int generate();
  int destroy();

  float x = 0, y = 0;
  int startTime = 0;
  int endTime = 0;
  int waitTime = 0;  // 0 at creation: the first due update emits
  int inter = 0;
  TEmitterList* lista = nullptr;
  int typ = 0;  // an emitterkind
  // The colour the road gives its emitter; the sparks choose their own.
  std::optional<TRGB> rgb;
};

// The emitters no bow holds (nothing puts one there; screens still walk it).
extern TEmitterList emittersList;

class TBonusBow;
using TBonusBowPtr = std::shared_ptr<TBonusBow>;
using TBonusBowList = std::vector<TBonusBowPtr>;

// An invisible carrier: when due it lays a road of emitters along a quadratic
// Bezier curve from its start to its end point, each starting a little later
// than the one before, so a trail of particles runs along the curve. When
// the last emitter has ended the bow leaves its list and delivers what it
// carries: points to the match (a score bow), a bonus to the profile, or a
// kick at its end point (the clock bow).
class TBonusBow {
 public:
  ~TBonusBow() = default;

  int createRoad();   // random sparks (the clock bow)
  int createRoad1();  // balls (a bonus bow)
  int createRoad2();  // green sparks (a score bow)
  int update();
  int destroy();
  int giveBonus();
  int kick();

  // Where a landing bow pays: the card table connects both at its set-up
  // (the effects sit below the table and the profiles).
  struct Hooks {
    std::function<void(int points)> addScore;  // points to the match
    std::function<void(int type)> addBonus;    // a bonus (1 to 4) to the current profile

    // Every slot by its name and member, for the start-up check that none is
    // left empty; the build fails while a slot of the struct is not named here.
    template <class F>
    static constexpr void forEachSlot(F&& f) {
      f("addScore", &TBonusBow::Hooks::addScore);
      f("addBonus", &TBonusBow::Hooks::addBonus);
    }
  };
  static Hooks hooks;

  TBonusBowList* myList = nullptr;
  float x1 = 0, y1 = 0;
  float x2 = 0, y2 = 0;
  float x = 0, y = 0;
  float mx = 0, my = 0;
  float per = 0;
  TEmitterList lista;
  int bylo = 0;
  int poczatek = 0;  // 1 once the road is built
  int time = 0;      // clock value from which the bow works
  int pass = 0;      // ends with the kick particle
  int zegar = 0;     // the clock bow's road colours
  int bonusC = 0;
  int score = 0;

 private:
  // Lays the emitters of a road at steps of 0.015 of the curve.
  void layRoad(int typ, int inter, int duration, int delayFactor, TRGB colour);
  void roadPoint();
};

// A score bow from (x1, y1) to (x2, y2) carrying points; it joins the list.
TBonusBowPtr createScoreBow(int x1, int y1, int x2, int y2, TBonusBowList* list, int score);
// The clock bow: sparks that end with a kick at the end point.
TBonusBowPtr createClockBow(int x1, int y1, int x2, int y2, TBonusBowList* list);
// A bow carrying one bonus of a type (1 reshuffle, 2 retry, 3 undo, 4 restore).
TBonusBowPtr createBonusBow(int x1, int y1, int x2, int y2, TBonusBowList* list, int bonusType);
// 101 balls along a curve, 5 ms apart; the last credits the bonus type when it dies.
void createBallBow(float x1, float y1, float x2, float y2, int bonusType);

TEmitterPtr createEmitter(int typ, float x, float y, int delay, int inter, int duration,
                          std::optional<TRGB> rgb, TEmitterList* list);
// Updates every emitter of the list; null means emittersList.
int _updateEmitters(TEmitterList* list);
