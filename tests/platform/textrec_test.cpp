// The record of drawn texts: each text's box is where its pixels land, under
// the drawing state; declared boxes nest; a frame's texts move on at a flip.
#include "platform/textrec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/renderer.h"
#include "platform/system_font.h"

namespace {

using namespace plat;

// Gives each test a 240x160 headless screen, cleared to black, with recording switched on.
class TextRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    startup(BackendKind::Headless);
    ASSERT_TRUE(graphics(240, 160));
    // The whole drawing state is set, since a leftover scale, origin or alpha would move or hide
    // the texts that the tests place by number.
    setColor(255, 255, 255);
    setClsColor(0, 0, 0);
    setAlpha(1);
    setBlend(Blend::Alpha);
    setScale(1, 1);
    setRotation(0);
    setOrigin(0, 0);
    setHandle(0, 0);
    cls();
    textrec::enable(true);
  }
  void TearDown() override {
    // Recording is switched off so that texts drawn by later tests are not collected.
    textrec::enable(false);
    endGraphics();
  }
};

// The bounds of the pixels that are not black.
textrec::Box inkOnScreen() {
  // The box starts inverted and grows with each lit pixel. Ends are exclusive: pixels 3 to 7 give
  // x 3 and width 7 - 3 + 1 = 5. With no lit pixel the width stays negative, -1 - 240 + 1 = -240,
  // so callers must have drawn something visible.
  const Pixmap* fb = render::framebuffer();
  int x0 = fb->width(), y0 = fb->height(), x1 = -1, y1 = -1;
  for (int y = 0; y < fb->height(); ++y)
    for (int x = 0; x < fb->width(); ++x)
      if ((fb->readPixel(x, y) & 0xffffff) != 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
          static_cast<float>(y1 - y0 + 1)};
}

TEST_F(TextRecord, TheBoxIsWhereThePixelsLand) {
  if (!haveDejaVu()) GTEST_SKIP() << "no system font";
  setImageFont(loadImageFont(kDejaVu, 20));
  const struct {
    const char* name;
    float rotation, scale;
    float x, y;
  } cases[] = {{"plain", 0, 1, 30, 40},
               {"turned a quarter", 90, 1, 120, 20},
               {"turned a little", 10, 1, 40, 50},
               {"doubled", 0, 2, 10, 30},
               {"partly off the screen", 0, 1, 200, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cls();
    // No flip happens in this loop, so without the clear the texts of earlier cases would pile up
    // and the size check would fail.
    textrec::clear();
    setRotation(c.rotation);
    setScale(c.scale, c.scale);
    drawText("Goal 525", c.x, c.y);
    setRotation(0);
    setScale(1, 1);
    ASSERT_EQ(textrec::drawing().size(), 1u);
    const auto& t = textrec::drawing()[0];
    EXPECT_EQ(t.text, "Goal 525");
    // The pixels lie inside the box, and the box is no more than a pixel
    // (two when turned, where the edges are smoothed) wider on any side.
    const auto seen = inkOnScreen();
    const float slack = c.rotation == 0 ? 1.0f : 2.5f;
    // The 0.01 allows for float rounding; apart from that the recorded box may not start to the
    // right of the first lit pixel.
    EXPECT_LE(t.ink.x, seen.x + 0.01f);
    EXPECT_LE(t.ink.y, seen.y + 0.01f);
    // Tells the cut-off case, at x 200, from the others, which start at 120 or less. The
    // framebuffer ends at 240, so the lit pixels cannot show how far the cut text really reaches.
    if (c.x < 150) {
      EXPECT_GE(t.ink.right(), seen.right() - 0.01f);
      EXPECT_LE(t.ink.right(), seen.right() + slack);
      EXPECT_GE(t.ink.bottom(), seen.bottom() - 0.01f);
      EXPECT_LE(t.ink.bottom(), seen.bottom() + slack);
    } else {
      EXPECT_GT(t.ink.right(), 240);  // cut by the screen's edge: the box says so
    }
    EXPECT_GE(t.ink.x, seen.x - slack);
    EXPECT_GE(t.ink.y, seen.y - slack);
  }
}

TEST_F(TextRecord, DeclaredBoxesNestAndEnd) {
  drawText("before", 1, 1);
  {
    // The box holds for as long as the object lives, so the braces decide which texts belong to
    // it.
    const textrec::DeclaredBox panel("panel", 0, 0, 100, 50);
    drawText("in the panel", 2, 2);
    {
      const textrec::DeclaredBox plate("plate", 10, 10, 20, 10);
      drawText("7", 12, 12);
    }
    drawText("in the panel again", 2, 30);
  }
  drawText("after", 1, 100);
  const auto& texts = textrec::drawing();
  ASSERT_EQ(texts.size(), 5u);
  // A text belongs to the innermost box open when it was drawn. Once "plate" ends, "panel" is the
  // owner again, and outside both the owner is empty.
  const char* owners[] = {"", "panel", "plate", "panel", ""};
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].owner, owners[i]) << texts[i].text;
  EXPECT_EQ(texts[2].within.x, 10);
  EXPECT_EQ(texts[2].within.w, 20);
}

TEST_F(TextRecord, AFrameMovesOnAtTheFlipAndUnseenTextsAreLeftOut) {
  setColor(200, 100, 50);
  drawText("seen", 5, 5);
  // Neither the fully transparent text nor the empty one may leave an entry, so one of the three
  // calls is recorded.
  setAlpha(0);
  drawText("transparent", 5, 40);
  setAlpha(1);
  drawText("", 5, 60);
  ASSERT_EQ(textrec::drawing().size(), 1u);
  EXPECT_EQ(textrec::drawing()[0].r, 200);
  EXPECT_EQ(textrec::drawing()[0].b, 50);
  // Texts stay in the drawing list until the flip, which hands them to the presented list and
  // leaves the drawing list empty for the next frame.
  EXPECT_TRUE(textrec::presented().empty());
  flip();
  EXPECT_TRUE(textrec::drawing().empty());
  ASSERT_EQ(textrec::presented().size(), 1u);
  EXPECT_EQ(textrec::presented()[0].text, "seen");
  textrec::enable(false);
  drawText("not recorded", 5, 5);
  EXPECT_TRUE(textrec::drawing().empty());
}

}  // namespace
