// The scoped drawing state: what a guarded piece of drawing sets must not
// reach what is drawn after it.
#include "platform/drawstate.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"

using namespace plat;

namespace {

struct Drawing {
  int r, g, b;
  float alpha;
  Blend blend;
  float scaleX, scaleY;
  float rotation;
};

Drawing current() {
  Drawing d{};
  getColor(d.r, d.g, d.b);
  d.alpha = getAlpha();
  d.blend = getBlend();
  getScale(d.scaleX, d.scaleY);
  d.rotation = getRotation();
  return d;
}

void set(const Drawing& d) {
  setColor(d.r, d.g, d.b);
  setAlpha(d.alpha);
  setBlend(d.blend);
  setScale(d.scaleX, d.scaleY);
  setRotation(d.rotation);
}

void expectState(const Drawing& want) {
  const Drawing got = current();
  EXPECT_EQ(got.r, want.r);
  EXPECT_EQ(got.g, want.g);
  EXPECT_EQ(got.b, want.b);
  EXPECT_EQ(got.alpha, want.alpha);
  EXPECT_EQ(got.blend, want.blend);
  EXPECT_EQ(got.scaleX, want.scaleX);
  EXPECT_EQ(got.scaleY, want.scaleY);
  EXPECT_EQ(got.rotation, want.rotation);
}

constexpr Drawing kPlain{255, 255, 255, 1, Blend::Alpha, 1, 1, 0};

}  // namespace

// Whatever came before (a state left by a veil, a mirrored sprite, an alpha
// out of range that is stored as given), the guard starts plain and gives back
// exactly what it found, also across nested guards.
TEST(DrawStateTest, StartsPlainAndGivesBackWhatItFound) {
  const Drawing before[] = {
      {0, 0, 0, 0, Blend::Alpha, 1, 1, 0},
      {12, 34, 56, 1.5f, Blend::Light, -1, 0.5f, 270},
      {255, 0, 255, -0.25f, Blend::Shade, 0, 2, -33.5f},
      kPlain,
  };
  for (const Drawing& outside : before) {
    SCOPED_TRACE(outside.r);
    set(outside);
    {
      const DrawState guard;
      expectState(kPlain);
      const Drawing inner{1, 2, 3, 0.5f, Blend::Mask, 3, 4, 90};
      set(inner);
      {
        const DrawState nested;
        expectState(kPlain);
        setColor(9, 9, 9);
        setRotation(45);
      }
      expectState(inner);
    }
    expectState(outside);
  }
}
