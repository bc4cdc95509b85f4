#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gui/dim.h"

class TBonusBow;
using TBonusBowPtr = std::shared_ptr<TBonusBow>;
using TBonusBowList = std::vector<TBonusBowPtr>;

// A bow that flies from one point to another along a quadratic Bezier curve
// and delivers what it carries when it arrives: points (a score bow), a burst
// (a clock bow) or one bonus of a type (a ball bow). This form flies a single
// ball over a fixed time; the particle trails come later.
class TBonusBow : public std::enable_shared_from_this<TBonusBow> {
 public:
  virtual ~TBonusBow() = default;

  // Where deliveries go: the card table installs these.
  struct Hooks {
    std::function<void(int points)> addScore;
    std::function<void(int bonusType)> addBonus;
  };
  static Hooks hooks;

  // One frame; when the bow arrives it leaves `list` (which may be the list
  // being walked) and delivers.
  virtual int update();
  virtual int draw();

  TBonusBowList* list = nullptr;
  TDim start, control, end, dim;
  float p = 0;          // 0..1 along the curve
  float speed = 0.02f;  // per frame-delta unit
  int points = 0;       // a score bow's load
  int bonusType = 0;    // a ball bow's load
  int ball = 0;         // drawn with a ball
};

// The global list of emitters that are not held by a screen.
extern TBonusBowList emittersList;

// A score bow carrying points to (tx, ty); it joins `list` (null: emittersList).
TBonusBowPtr createScoreBow(int x, int y, int tx, int ty, TBonusBowList* list, int points);
// A clock bow: flies and bursts, carries nothing.
TBonusBowPtr createClockBow(int x1, int y1, int x2, int y2, TBonusBowList* list);
// A ball bow carrying one bonus of the type (1 reshuffle, 2 retry, 3 undo, 4 restore).
TBonusBowPtr createBallBow(float x1, float y1, float x2, float y2, int bonusType);

int _updateEmitters(TBonusBowList* list);
