#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "fonts/bmfont.h"
#include "fonts/fnt_writer.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kUnlit = 0xFF000000u;

// Remembers every callback, so a test can follow the pen through a draw.
class PenFont : public TBMFont {
 public:
  struct Call {
    int code;
    float x, y;
  };
  std::vector<Call> calls;
  int OnCallBack(int code, float x, float y) override {
    calls.push_back({code, x, y});
    return 0;
  }
};

// 'a' and 'b' advance 25 and 26 (51 together), 'c' 10, 'd' 12; 'a' and 'b'
// are solid red and green 8 x 10 blocks; 'z' reaches past the page's right
// edge, 'p' lies on a page the font does not have.
fnt::Font textFont() {
  fnt::Font f;
  f.fontSize = 20;
  f.chars = {{'a', 0, 0, 8, 10, 2, 3, 25},   {'b', 8, 0, 8, 10, 0, 0, 26},
             {'c', 16, 0, 8, 10, 0, 0, 10},  {'d', 24, 0, 8, 10, 0, 0, 12},
             {'z', 60, 20, 20, 10, 0, 0, 5}, {'p', 0, 0, 8, 10, 0, 0, 6, 3}};
  f.kerning = {{'a', 'b', -3}, {'c', 'd', 250}};  // 250 is -6 as a signed byte
  return f;
}

plat::Pixmap textPage() {
  plat::Pixmap page(64, 64);
  page.clear(0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 8; ++x) {
      page.writePixel(x, y, kRed);
      page.writePixel(8 + x, y, kGreen);
      page.writePixel(16 + x, y, kRed);
      page.writePixel(24 + x, y, kGreen);
    }
  for (int y = 20; y < 30; ++y)
    for (int x = 56; x < 64; ++x) page.writePixel(x, y, kRed);
  return page;
}

class BMFontText : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    ASSERT_TRUE(plat::graphics(400, 300));
    plat::setScale(1, 1);
    plat::setOrigin(0, 0);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    plat::setBlend(plat::Blend::Alpha);
    plat::setClsColor(0, 0, 0);
    plat::cls();
    folder.writePage("page0.png", textPage());
    folder.write("font.fnt", fnt::build(textFont()));
    font.Init(folder.dir(), "font.fnt");
  }
  void TearDown() override { plat::endGraphics(); }

  uint32_t pixel(int x, int y) { return plat::grabFramebuffer()->readPixel(x, y); }
  // Columns of row y that are not black, as [first, last].
  std::pair<int, int> litSpan(int y) {
    const auto fb = plat::grabFramebuffer();
    int first = -1, last = -1;
    for (int x = 0; x < fb->width(); ++x)
      if (fb->readPixel(x, y) != kUnlit) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }

  fnt::Folder folder;
  PenFont font;
};

TEST_F(BMFontText, WidthOfLines) {
  const struct {
    const char* text;
    int line;
    int spacingH;
    float hSpacing;
    float width;
  } cases[] = {
      {"", -1, 0, 0, 0},
      {"ab\ncd", 0, 1, 0, 25 + 1 + 26 + 1 - 3},  // spacing also after a line's last character
      {"ab\ncd", 1, 1, 0, 10 + 1 + 12 - 6},
      {"ab\ncd", -1, 1, 0, 50},
      {"ab\ncd", 2, 1, 0, 0},
      {"abc", -1, 0, 2.5f, 25 + 2.5f + 26 - 3 + 2.5f + 10},
      {"a?b", -1, 0, 0, 25 + 26 - 3},  // '?' is absent: kerning reaches across it
      {"a\nb", -1, 0, 0, 26},          // a line break ends kerning
      {"zz", -1, 0, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " line " << c.line);
    font.SpacingHoriz = static_cast<uint8_t>(c.spacingH);
    font.HSpacing = c.hSpacing;
    font.LastText = "\x01";  // forget the cached key between cases
    EXPECT_FLOAT_EQ(font.TextWidth(c.text, c.line), c.width);
  }
}

TEST_F(BMFontText, SkippedCharactersKerningAndScale) {
  EXPECT_FLOAT_EQ(font.TextWidth("axb"), 25 + 26 - 3);  // 'x' is absent
  font.SkipChars = "c";
  EXPECT_FLOAT_EQ(font.TextWidth("acb"), 25 + 26 - 3);
  font.Kerning = 0;
  EXPECT_FLOAT_EQ(font.TextWidth("ab"), 51);

  plat::setScale(2, 0.5f);
  EXPECT_FLOAT_EQ(font.TextWidth("ab"), 102);
  EXPECT_FLOAT_EQ(font.TextHeight("ab"), 10);
  plat::setScale(1, 1);
}

TEST_F(BMFontText, WidthIsCachedForTheSameTextScaleAndLine) {
  EXPECT_FLOAT_EQ(font.TextWidth("ab", -1), 48);
  font.HSpacing = 10;
  EXPECT_FLOAT_EQ(font.TextWidth("ab", -1), 48);  // same key: the stored width
  EXPECT_FLOAT_EQ(font.TextWidth("ab", 0), 58);   // another line is a new key
  plat::setScale(2, 2);
  EXPECT_FLOAT_EQ(font.TextWidth("ab", 0), 116);
  plat::setScale(1, 1);
}

TEST_F(BMFontText, HeightCountsLines) {
  font.SpacingVert = 2;
  font.VSpacing = 1;
  const struct {
    const char* text;
    float height;
  } cases[] = {{"", 23}, {"a", 23}, {"a\n", 46}, {"a\nb\nc", 69}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(font.TextHeight(c.text), c.height) << c.text;
}

TEST_F(BMFontText, AlignmentPlacesThePenOfEachLine) {
  font.Kerning = 0;
  font.CallBackChars = "ab\n";
  const struct {
    int align;
    std::vector<float> penX;  // at 'a' of line 1, at '\n', at 'a' of line 2
  } cases[] = {
      // Centred: the uneven first line (51) starts a half pixel further left;
      // later lines are not adjusted.
      {0, {100 - 26, 100 - 26 + 51, 100 - 25.5f}},
      {1, {100 - 51, 100, 100 - 51}},
      {-1, {100, 151, 100}},
      {7, {100, 151, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    font.Align = c.align;
    font.calls.clear();
    font.DrawText("ab\nab", 100, 50);
    ASSERT_EQ(font.calls.size(), 5u);
    EXPECT_FLOAT_EQ(font.calls[0].x, c.penX[0]);
    EXPECT_FLOAT_EQ(font.calls[2].x, c.penX[1]);
    EXPECT_EQ(font.calls[2].code, 10);
    EXPECT_FLOAT_EQ(font.calls[3].x, c.penX[2]);
    EXPECT_FLOAT_EQ(font.calls[3].y, 70);
  }
}

TEST_F(BMFontText, CallbacksFireForSkippedAbsentAndBrokenCharacters) {
  font.CallBackChars = "c?\n";
  font.SkipChars = "c\n";
  font.DrawText("acb?\nd", 0, 0);
  std::vector<int> codes;
  for (const auto& c : font.calls) codes.push_back(c.code);
  EXPECT_EQ(codes, (std::vector<int>{'c', '?', '\n'}));
  // The skipped line break keeps the text on one line and the pen in place.
  EXPECT_FLOAT_EQ(font.calls[2].y, 0);
  EXPECT_FLOAT_EQ(font.calls[2].x, 25 + 26 - 3);
  EXPECT_FLOAT_EQ(font.TextWidth("acb?\nd", -1), 48);  // measuring still breaks there
}

TEST_F(BMFontText, CharactersAreDrawnFromTheirPageRectangles) {
  font.DrawText("a", 10, 20);  // offsets (2, 3)
  EXPECT_EQ(pixel(12, 23), kRed);
  EXPECT_EQ(pixel(19, 32), kRed);
  EXPECT_EQ(pixel(11, 23), kUnlit);
  EXPECT_EQ(pixel(20, 23), kUnlit);
  EXPECT_EQ(pixel(12, 33), kUnlit);

  font.DrawText("ab", 10, 60);  // 'b' at 10 + 25 - 3
  EXPECT_EQ(pixel(32, 60), kGreen);
  EXPECT_EQ(pixel(39, 69), kGreen);

  // Scaled: positions and sizes follow the drawing scale.
  plat::setScale(2, 2);
  font.DrawText("a", 100, 100);
  plat::setScale(1, 1);
  EXPECT_EQ(pixel(105, 107), kRed);  // inside: the edges are filtered
  EXPECT_EQ(pixel(118, 124), kRed);
  EXPECT_EQ(pixel(121, 110), kUnlit);
  EXPECT_EQ(pixel(110, 127), kUnlit);
}

TEST_F(BMFontText, RectanglesOutsideThePageAndMissingPagesAreSafe) {
  font.DrawText("z", 10, 100);  // only the 4 columns on the page are drawn
  EXPECT_EQ(litSpan(105), std::make_pair(10, 13));
  font.DrawText("p", 10, 150);  // its page does not exist: nothing drawn
  EXPECT_EQ(litSpan(155), std::make_pair(-1, -1));
  EXPECT_FLOAT_EQ(font.TextWidth("p"), 6);
  font.Page[0] = 200;
  font.DrawText("a", 10, 200);
  EXPECT_EQ(litSpan(205), std::make_pair(-1, -1));
}

TEST_F(BMFontText, ShadowPassDrawsFirstAndRestoresTheDrawingState) {
  font.CreateShadow(0.5f, 200);  // below one copy: opaque white shadow pages
  ASSERT_EQ(font.ShadowImage.size(), 1u);
  EXPECT_EQ(font.Shadow, 1);
  EXPECT_EQ(plat::lockImage(font.ShadowImage[0])->readPixel(3, 3), 0xFFFFFFFFu);

  font.ShadowX = 4;
  font.ShadowY = 5;
  font.CallBackChars = "a";
  plat::setColor(10, 20, 30);
  plat::setAlpha(0.75f);
  plat::setBlend(plat::Blend::Light);
  font.DrawText("a", 50, 60);
  ASSERT_EQ(font.calls.size(), 2u);
  EXPECT_FLOAT_EQ(font.calls[0].x, 54);
  EXPECT_FLOAT_EQ(font.calls[0].y, 65);
  EXPECT_FLOAT_EQ(font.calls[1].x, 50);
  int r, g, b;
  plat::getColor(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(10, 20, 30));
  EXPECT_FLOAT_EQ(plat::getAlpha(), 0.75f);
  EXPECT_EQ(plat::getBlend(), plat::Blend::Light);
  EXPECT_EQ(font.Image, font.BMFImage);
  EXPECT_EQ(font.DrawingShadow, 0);
}

TEST_F(BMFontText, ShadowPagesDarkenUnderCharacters) {
  plat::setColor(1, 2, 3);
  font.CreateShadow(3, 255);
  int r, g, b;
  plat::getColor(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(1, 2, 3));
  const auto shadow = plat::lockImage(font.ShadowImage[0]);
  ASSERT_TRUE(shadow);
  EXPECT_LT((shadow->readPixel(4, 4) >> 16) & 0xFF, 0x80u);  // inside the red 'a'
  EXPECT_EQ(shadow->readPixel(40, 50), 0xFFFFFFFFu);         // far from every character
  EXPECT_EQ(shadow->readPixel(4, 4) >> 24, 0xFFu);

  // Shade 0 makes the drawing set the shadow pages.
  font.CreateShadow(3, 0);
  EXPECT_EQ(font.ShadowImage, font.Image);
}

TEST_F(BMFontText, TextureRecoloursCharacters) {
  plat::Pixmap texture(16, 16);
  texture.clear(0xFF60C0FFu);  // half, same, brighter by a third
  font.ApplyTexture(plat::loadImage(std::make_shared<plat::Pixmap>(texture)));
  ASSERT_EQ(font.CustomImage.size(), 1u);
  EXPECT_EQ(font.Image, font.CustomImage);
  const auto custom = plat::lockImage(font.CustomImage[0]);
  EXPECT_EQ(custom->readPixel(2, 2), 0xFF7F0000u);    // red 255 * 0x60 / 192
  EXPECT_EQ(custom->readPixel(10, 2), 0xFF00FF00u);   // green kept
  EXPECT_EQ(custom->readPixel(40, 50) >> 24, 0u);     // outside every character
  EXPECT_EQ(custom->readPixel(61, 22), 0xFF7F0000u);  // 'z', cut at the page edge
  EXPECT_EQ(custom->readPixel(58, 22) >> 24, 0u);     // red on the page, but no character

  font.EnableCustomTexture(0);
  EXPECT_EQ(font.Image, font.BMFImage);
  font.EnableCustomTexture(1);
  EXPECT_EQ(font.Image, font.CustomImage);
  font.ApplyTexture(nullptr);
  EXPECT_EQ(font.Image, font.BMFImage);
  EXPECT_EQ(font.CustomImage, font.BMFImage);
}

}  // namespace
