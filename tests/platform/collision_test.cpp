// Pixel-accurate collision of placed image cells on the collision layers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"

using namespace plat;

namespace {

// A 20 x 20 image holding an opaque disc: its corners are transparent.
ImagePtr disc() {
  auto px = std::make_shared<Pixmap>(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const double dx = x + 0.5 - 10, dy = y + 0.5 - 10;
      px->writePixel(x, y, dx * dx + dy * dy <= 100 ? 0xFFFFFFFFu : 0u);
    }
  ImagePtr image = loadImage(px);
  midHandleImage(image);
  return image;
}

ImagePtr point() {
  auto px = std::make_shared<Pixmap>(1, 1);
  px->writePixel(0, 0, 0xFFFFFFFFu);
  return loadImage(px);
}

class Collision : public ::testing::Test {
 protected:
  void SetUp() override {
    startup(BackendKind::Headless);
    endGraphics();  // collisions need no display
    setScale(1, 1);
    setRotation(0);
    setOrigin(0, 0);
    resetCollisions();
  }
  void TearDown() override { resetCollisions(); }

  // Writes `a` into layer 1, then tests `b` against it.
  bool pair(const ImagePtr& a, float ax, float ay, float arot, const ImagePtr& b, float bx,
            float by, float brot) {
    resetCollisions();
    setRotation(arot);
    collideImage(a, ax, ay, 0, 0, 1, &idA);
    setRotation(brot);
    bool hit = false;
    const auto ids = collideImage(b, bx, by, 0, 1, 0, nullptr, &hit);
    EXPECT_EQ(hit, !ids.empty());
    return hit;
  }
  int idA = 0;
};

}  // namespace

TEST_F(Collision, OnlyOpaquePixelsCollide) {
  const ImagePtr d = disc();
  const struct {
    const char* name;
    float bx, by, arot, brot;
    bool hit;
  } cases[] = {
      {"far apart", 100, 100, 0, 0, false},
      {"overlapping", 15, 0, 0, 0, true},
      {"touching at transparent corners", 17, 17, 0, 0, false},
      {"turned, boxes overlap, discs do not", 22, 22, 45, 30, false},
      {"turned and overlapping", 12, 12, 45, 30, true},
      {"side by side, no shared pixel", 20, 0, 0, 0, false},
      {"one pixel column shared", 19, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pair(d, 0, 0, c.arot, d, c.bx, c.by, c.brot), c.hit) << c.name;
  }
}

TEST_F(Collision, ScaleOriginAndPointHoverFollowDrawing) {
  const ImagePtr d = disc();
  const ImagePtr p = point();
  // The origin moves both alike; a scaled disc reaches further.
  setOrigin(300, 300);
  EXPECT_FALSE(pair(d, 0, 0, 0, p, 13, 0, 0));
  setScale(1.5f, 1.5f);
  EXPECT_TRUE(pair(d, 0, 0, 0, p, 13, 0, 0));
  setScale(0, 0);  // draws nothing, so it collides with nothing
  EXPECT_FALSE(pair(d, 0, 0, 0, p, 0, 0, 0));
  setScale(1, 1);
  setOrigin(0, 0);

  // A point on a turned, off-centre card: inside at the centre, outside
  // beyond the card's turned edge.
  auto cardPx = std::make_shared<Pixmap>(10, 40);
  cardPx->clear(0xFFFFFFFFu);
  const ImagePtr card = loadImage(cardPx);
  midHandleImage(card);
  EXPECT_TRUE(pair(card, 50, 50, 90, p, 50, 50, 0));
  EXPECT_TRUE(pair(card, 50, 50, 90, p, 68, 50, 0));   // the long side now lies across
  EXPECT_FALSE(pair(card, 50, 50, 90, p, 50, 58, 0));  // and the short side up and down
  EXPECT_FALSE(pair(card, 50, 50, 90, nullptr, 50, 50, 0));
}

TEST_F(Collision, LayersIdsAndReset) {
  const ImagePtr d = disc();
  int a = 0, b = 0, c = 0;
  collideImage(d, 0, 0, 0, 0, 1, &a);
  collideImage(d, 10, 0, 0, 0, 2, &b);
  collideImage(d, 200, 0, 0, 0, 1 | 4, &c);  // far away, on two layers

  // A probe over a and b, testing and writing nothing else.
  const auto both = collideImage(d, 5, 0, 0, 1 | 2 | 4, 0);
  EXPECT_EQ(both, (std::vector<const void*>{&a, &b}));
  EXPECT_EQ(collideImage(d, 5, 0, 0, 2, 0), std::vector<const void*>{&b});
  EXPECT_EQ(collideImage(d, 200, 0, 0, 4, 0), std::vector<const void*>{&c});

  // Writing and testing in one call: it tests before it writes itself.
  bool hit = true;
  EXPECT_TRUE(collideImage(d, 300, 0, 0, 8, 8, &a, &hit).empty());
  EXPECT_FALSE(hit);
  EXPECT_EQ(collideImage(d, 300, 0, 0, 8, 0), std::vector<const void*>{&a});

  resetCollisions(1);  // a leaves; c stays on layer 4
  EXPECT_EQ(collideImage(d, 5, 0, 0, 1 | 2, 0), std::vector<const void*>{&b});
  EXPECT_EQ(collideImage(d, 200, 0, 0, 1 | 4, 0), std::vector<const void*>{&c});
  resetCollisions();
  EXPECT_TRUE(collideImage(d, 5, 0, 0, ~0u, 0).empty());
}

TEST_F(Collision, MaskedBlackDoesNotCollide) {
  // An RGB picture, left half black: loaded masked, only the right half is solid.
  auto px = std::make_shared<Pixmap>(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) px->writePixel(x, y, x < 5 ? 0xFF000000u : 0xFFFF0000u);
  px->setHasAlpha(false);
  const ImagePtr masked = loadImage(px, MASKEDIMAGE);
  const ImagePtr plain = loadImage(px, 0);
  const ImagePtr p = point();
  EXPECT_FALSE(pair(masked, 0, 0, 0, p, 2, 5, 0));
  EXPECT_TRUE(pair(masked, 0, 0, 0, p, 7, 5, 0));
  EXPECT_TRUE(pair(plain, 0, 0, 0, p, 2, 5, 0));
}

TEST_F(Collision, AbsurdPlacementsNeitherCrashNorHang) {
  const ImagePtr d = disc();
  const struct {
    float scale, x, rotation;
    bool hit;
  } cases[] = {
      {1e6f, 0, 0, true},  // both enormous: found at once
      {1, NAN, 0, false}, {1, INFINITY, 0, false},
      {1, 0, NAN, false}, {1e-9f, 0, 0, false},  // smaller than a point: covers none
  };
  for (const auto& c : cases) {
    setScale(c.scale, c.scale);
    EXPECT_EQ(pair(d, c.x, 0, c.rotation, d, c.x, 0, c.rotation), c.hit)
        << c.scale << " " << c.x << " " << c.rotation;
  }
}
