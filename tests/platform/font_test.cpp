/*
 * Checks how text is measured, how fonts are loaded and how glyphs are drawn. The measuring and
 * loading tests open no graphics and compare widths and heights; the drawing tests render on the
 * headless backend and read the framebuffer back pixel by pixel. The current font is shared state,
 * so a null font is set to return to the default. What depends on real glyphs is skipped where the
 * system font is absent.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/system_font.h"
#include "platform/temp_dir.h"

namespace {

TEST(ImageFont, MeasuresInWholePixelsAndWidthsAddUp) {
  // Null selects the default font, so a font left current by another test cannot change the
  // numbers below.
  plat::setImageFont(nullptr);
  EXPECT_EQ(plat::textWidth(""), 0);
  if (!haveDejaVu()) GTEST_SKIP() << "no system font: the default measures 0";
  EXPECT_GT(plat::textHeight("x"), 0);
  EXPECT_EQ(plat::textHeight(""), plat::fontHeight(plat::getImageFont()));
  EXPECT_EQ(plat::fontSize(plat::getImageFont()), 14);

  const struct {
    const char* a;
    const char* b;
  } cases[] = {{"Hello", "World"}, {"1:0", " goal!"}, {"\xC5\xBC\xC3\xB3\xC5\x82w", "MECZ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "|" + c.b);
    EXPECT_GT(plat::textWidth(c.a), 0);
    // Holds only if nothing, such as kerning or a rounded fraction, changes the width where the
    // two strings meet. The drawing test that places glyphs one by one relies on the same sum.
    EXPECT_EQ(plat::textWidth(std::string(c.a) + c.b), plat::textWidth(c.a) + plat::textWidth(c.b));
  }
  // One code point is one character, not its UTF-8 bytes.
  EXPECT_NE(plat::textWidth("\xC5\xBC"), plat::textWidth("\xC3\x85\xC2\xBC"));
  // A carriage return left at a line's end neither shows nor measures.
  EXPECT_EQ(plat::textWidth("ab\r"), plat::textWidth("ab"));
}

TEST(ImageFont, LoadingAndTheCurrentFont) {
  TempDir dir;
  dir.write("notafont.ttf", "this is not a font file");
  EXPECT_EQ(plat::loadImageFont(dir / "missing.ttf", 20), nullptr);
  EXPECT_EQ(plat::loadImageFont(dir / "notafont.ttf", 20), nullptr);
  // A null font measures 0 when passed directly, unlike setImageFont, where null means the default
  // font.
  EXPECT_EQ(plat::fontHeight(nullptr), 0);
  EXPECT_EQ(plat::fontSize(nullptr), 0);
  EXPECT_EQ(plat::fontTextWidth(nullptr, "abc"), 0);

  // A failed load leaves the default font in place, and it still measures.
  plat::setImageFont(plat::loadImageFont(dir / "missing.ttf", 20));
  ASSERT_NE(plat::getImageFont(), nullptr);
  if (!haveDejaVu()) GTEST_SKIP() << "no system font to load";
  EXPECT_GT(plat::textWidth("abc"), 0);
  EXPECT_EQ(plat::loadImageFont(kDejaVu, 0), nullptr);
  // Sizes of thousands of pixels would take minutes and gigabytes per glyph.
  EXPECT_NE(plat::loadImageFont(kDejaVu, plat::kMaxFontSize), nullptr);
  // The first size is one past the limit, which pins the boundary: kMaxFontSize itself still
  // loads.
  for (int size : {plat::kMaxFontSize + 1, 20000, 30000})
    EXPECT_EQ(plat::loadImageFont(kDejaVu, size), nullptr) << size;

  auto big = plat::loadImageFont(kDejaVu, 28);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(plat::fontSize(big), 28);
  // Taken while the default font is still current; after setImageFont(big) the same call would
  // measure the big font.
  const int defaultHeight = plat::textHeight("x");
  EXPECT_GT(plat::fontHeight(big), defaultHeight);
  plat::setImageFont(big);
  EXPECT_EQ(plat::textHeight("x"), plat::fontHeight(big));
  EXPECT_EQ(plat::textWidth("Mecz"), plat::fontTextWidth(big, "Mecz"));
  plat::setImageFont(nullptr);
  EXPECT_EQ(plat::textHeight("x"), defaultHeight);
}

// The fonts made from one file share it: each must still work when the
// others are gone, and a file changed on disk is read again.
TEST(ImageFont, FontsOfOneFileLiveApartAndFollowTheFile) {
  const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!haveDejaVu() || plat::fileType(kBold) != plat::FileType::File)
    GTEST_SKIP() << "no system fonts";
  TempDir dir;
  // A private copy, so the test can overwrite the file without touching the system font.
  const std::string path = dir / "face.ttf";
  ASSERT_TRUE(plat::copyFile(kDejaVu, path));
  const int regular = plat::fontTextWidth(plat::loadImageFont(kDejaVu, 30), "Mecz 1:0");
  const int bold = plat::fontTextWidth(plat::loadImageFont(kBold, 30), "Mecz 1:0");
  // If both faces gave the same width, the swaps below could not be told apart.
  ASSERT_NE(regular, bold);

  auto small = plat::loadImageFont(path, 20);
  auto large = plat::loadImageFont(path, 30);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  // Dropping one font must not take away the face that the other, made from the same path, still
  // uses.
  small.reset();
  EXPECT_EQ(plat::fontTextWidth(large, "Mecz 1:0"), regular);

  // The order matters, as each step overwrites the same path. The last one shows that a refused
  // file does not stop a good one from loading there later.
  const struct {
    const char* name;
    std::string from;  // empty: not a font
    int width;         // 0: refused
  } changes[] = {
      {"another font in its place", kBold, bold},
      {"no font at all", "", 0},
      {"the first font back", kDejaVu, regular},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    if (c.from.empty())
      dir.write("face.ttf", "this is not a font file");
    else
      ASSERT_TRUE(plat::copyFile(c.from, path));
    const auto font = plat::loadImageFont(path, 30);
    EXPECT_EQ(font != nullptr, c.width != 0);
    // This holds for a refused load too: font is then null, and a null font measures 0.
    EXPECT_EQ(plat::fontTextWidth(font, "Mecz 1:0"), c.width);
    // The font made before the change keeps the file it was made from.
    EXPECT_EQ(plat::fontTextWidth(large, "Mecz 1:0"), regular);
  }
}

// Fixture for tests that draw: it opens a small headless screen and resets the drawing state to
// opaque white on black, unscaled and unrotated, so that text coordinates are pixel coordinates.
class FontDrawing : public testing::Test {
 protected:
  void SetUp() override {
    if (!haveDejaVu()) GTEST_SKIP() << "no system font";
    plat::startup(plat::BackendKind::Headless);
    ASSERT_TRUE(plat::graphics(160, 60));
    plat::setClsColor(0, 0, 0);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setOrigin(0, 0);
    plat::setHandle(0, 0);
  }
  // GoogleTest calls this even when SetUp has skipped the test, so it also runs with no graphics
  // opened.
  void TearDown() override {
    plat::setImageFont(nullptr);
    plat::endGraphics();
  }

  // Draws with `draw` on a cleared screen and returns the framebuffer.
  template <typename F>
  plat::PixmapPtr frame(F&& draw) {
    // Clearing first means the returned frame holds only what this call drew, so two frames can be
    // compared.
    plat::cls();
    draw();
    return plat::grabFramebuffer();
  }
};

TEST_F(FontDrawing, TextSitsBelowItsTopLeftOnTheBaseline) {
  auto fb = frame([] { plat::drawText("H", 10, 10); });
  // The minimums start beyond the 160x60 screen and the maximums below it. If nothing is lit, maxX
  // stays -1 and the assertion after the loop reports it.
  int minX = 1000, minY = 1000, maxX = -1, maxY = -1;
  for (int y = 0; y < fb->height(); ++y) {
    for (int x = 0; x < fb->width(); ++x) {
      // The mask drops the alpha byte, so an opaque black pixel counts as background.
      if ((fb->readPixel(x, y) & 0xFFFFFF) == 0) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  ASSERT_GE(maxX, 0) << "nothing drawn";
  EXPECT_GE(minX, 10);
  EXPECT_LT(maxX, 10 + plat::textWidth("H"));
  EXPECT_GT(minY, 10);  // a capital is lower than the ascender
  EXPECT_LT(maxY, 10 + plat::textHeight("H"));
  EXPECT_GE(maxY - minY + 1, 9);  // about the cap height of a 14 px font
}

TEST_F(FontDrawing, GlyphsFollowOneAnotherByTheirAdvance) {
  auto together = frame([] { plat::drawText("HoH", 5, 20); });
  auto apart = frame([] {
    plat::drawText("H", 5, 20);
    // Each piece starts where the measured text before it ends: "o" at 5 plus the width of "H",
    // the last "H" at 5 plus the width of "Ho".
    plat::drawText("o", 5.0f + plat::textWidth("H"), 20);
    plat::drawText("H", 5.0f + plat::textWidth("Ho"), 20);
  });
  int lit = 0;
  for (int y = 0; y < together->height(); ++y) {
    for (int x = 0; x < together->width(); ++x) {
      ASSERT_EQ(together->readPixel(x, y), apart->readPixel(x, y)) << x << "," << y;
      lit += (together->readPixel(x, y) & 0xFF) != 0;
    }
  }
  // Two blank frames would also be equal, so some pixels must have been lit.
  EXPECT_GT(lit, 20);
}

TEST_F(FontDrawing, SmoothFontsAreAntiAliasedAndOthersAreNot) {
  const struct {
    bool smooth;
    bool grey;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smooth);
    plat::setImageFont(plat::loadImageFont(kDejaVu, 20, c.smooth));
    auto fb = frame([] { plat::drawText("Oslo", 4, 4); });
    // White text on black has equal colour channels, so the lowest byte is enough. Without
    // smoothing only 0 and 255 appear, two levels; smoothed edges add values in between.
    std::set<uint32_t> levels;
    for (int y = 0; y < fb->height(); ++y) {
      for (int x = 0; x < fb->width(); ++x) levels.insert(fb->readPixel(x, y) & 0xFF);
    }
    EXPECT_TRUE(levels.count(255));
    EXPECT_EQ(levels.size() > 2, c.grey);
  }
}

}  // namespace
