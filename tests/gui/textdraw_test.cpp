// Marker extraction and the text drawers, measured with a font whose
// characters all have the same advance.
#include "gui/textdraw.h"

#include "case_name.h"
#include "guitest.h"
#include "platform/pixmap.h"

namespace {

// Runs marker splitting, paragraph layout and the drawing calls on real fonts and compares exact
// results. A marker row goes through extraction and then removal, and its reports are counted over
// both. The drawer tests state positions as multiples of A, the advance SetUp measures once its
// font is current. Paragraph tests go through one helper that fixes the origin at 10, 20 and the
// line gap at 1. The drawing tests look instead at the returned value, the font or colour left
// current, and the pixels.
const std::string kReport =
    " >> BLAD! << : BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :";

struct MarkerCase : CaseLabel {
  const char* text;
  int mode;
  std::vector<std::string> stretches;
  // What removal leaves. In the rows below the double quotes go along with the markers, so x"(y)"z
  // leaves xyz: its quoted markers vanish, but y is no stretch and stays.
  const char* outside;
  int reports;  // per operation
};

class Markers : public GuiTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, ExtractAndRemove) {
  const MarkerCase& c = GetParam();
  EXPECT_EQ(wyciagnijZnaczniki(c.text, "(", ")", c.mode), c.stretches) << c.text;
  EXPECT_EQ(usunZnaczniki(c.text, "(", ")", c.mode), c.outside) << c.text;
  // Read after both calls, hence the factor 2: ")a" has one report per operation and must give two
  // here.
  const auto reports = messages();
  EXPECT_EQ(reports.size(), static_cast<size_t>(2 * c.reports)) << c.text;
  for (const auto& r : reports) EXPECT_EQ(r, kReport + c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Markers,
    ::testing::Values(
        MarkerCase{"two stretches after a name", "name(1)(2)", 1, {"1", "2"}, "name", 0},
        MarkerCase{"an empty stretch", "a()b", 1, {""}, "ab", 0},
        MarkerCase{"markers between quotes do not count", "x\"(y)\"z", 1, {}, "xyz", 0},
        MarkerCase{"markers between quotes count in mode 0", "\"(a)\"", 0, {"a"}, "", 0},
        MarkerCase{"another mode finds no markers", "a(b)c", 2, {}, "abc", 0},
        MarkerCase{"a closing marker first", ")a", 1, {}, "a", 1},
        MarkerCase{"an opening marker twice", "((a)b", 1, {"a"}, "b", 1},
        MarkerCase{"a stretch never closed", "a(b", 1, {}, "a", 0},
        MarkerCase{"letters beyond ASCII", "ä(ö)ü", 1, {"ö"}, "äü", 0}),
    NamedByLabel());

// Borrows the parameterised fixture without a row, so GetParam() must not be called here. With
// equal markers no stretch is found, and the text is reported once although the marker occurs
// twice.
TEST_F(Markers, SameOpeningAndClosingMarker) {
  EXPECT_TRUE(wyciagnijZnaczniki("|a|", "|", "|", 0).empty());
  EXPECT_EQ(messages().size(), 1u);
}

class TextDraw : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    font = monoFont(10);
    ASSERT_NE(font, nullptr);
    // Must come before the measurements below, because textWidth and textHeight use the current
    // font.
    plat::setImageFont(font);
    A = static_cast<float>(plat::textWidth("a"));
    ASSERT_GT(A, 0);
    // Ten letters must take exactly ten advances; otherwise a box of 8.5 * A would break its lines
    // at other words than the tests expect.
    ASSERT_EQ(plat::textWidth("abcdefghij"), 10 * plat::textWidth("a"));
    // The 1 is the same line gap that layout() passes on, so h can be compared with whole
    // multiples of lineH.
    lineH = plat::textHeight("A") + 1;
  }

  // Passes no font, so the text is measured with whichever font is current when the test calls it.
  std::vector<TTextPiece> layout(const std::string& text, float width, const std::string& align,
                                 int* height = nullptr) {
    return layoutSpecText(text, 10, 20, width, align, nullptr, 1, height);
  }

  plat::ImageFontPtr font;
  float A = 0;
  int lineH = 0;
};

TEST_F(TextDraw, OneLineWhenEverythingFits) {
  int h = 0;
  const auto p = layout("ab  cd", 1000, "LEFT", &h);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, "ab  cd");  // two blanks stay two blanks
  EXPECT_EQ(p[0].x, 10);
  EXPECT_EQ(p[0].y, 20);
  EXPECT_EQ(h, lineH);
}

TEST_F(TextDraw, Alignments) {
  // The box starts at 10 and is 100 wide. RIGHT ends "ab" at 110; the centred case works in whole
  // pixels, so an advance of 6 would give 60 - 12 / 2 = 54. Case and outer blanks in the name do
  // not matter, and an unknown name falls back to the left edge.
  const struct {
    const char* align;
    float x;
  } cases[] = {
      {"RIGHT", 10 + 100 - 2 * A},
      {"  center ", static_cast<float>(static_cast<int>(10 + 50 - static_cast<int>(2 * A) / 2))},
      {"diagonal", 10},
      {"", 10},
      {"justify", 10},  // a last line is not spread
  };
  for (const auto& c : cases) {
    const auto p = layout("ab", 100, c.align);
    ASSERT_EQ(p.size(), 1u) << c.align;
    EXPECT_FLOAT_EQ(p[0].x, c.x) << c.align;
  }
}

TEST_F(TextDraw, JustifiedFullLinesEndAtTheRightEdge) {
  // "aa bb cc" takes 8 advances and fits in 8.5; adding dd would need 11. The three words fill 6
  // advances, so the 2.5 left over make two gaps of 1.25 each.
  const float width = 8.5f * A;
  int h = 0;
  const auto p = layout("aa bb cc dd ee", width, "JUSTIFY", &h);
  ASSERT_EQ(p.size(), 4u);  // three spread words, then the last line whole
  EXPECT_FLOAT_EQ(p[0].x, 10);
  EXPECT_FLOAT_EQ(p[1].x, 10 + 1.25f * A + 2 * A);
  EXPECT_FLOAT_EQ(p[2].x + 2 * A, 10 + width);
  EXPECT_EQ(p[3].text, "dd ee");
  EXPECT_FLOAT_EQ(p[3].x, 10);
  EXPECT_FLOAT_EQ(p[3].y, 20.0f + static_cast<float>(lineH));
  EXPECT_EQ(h, 2 * lineH);
}

TEST_F(TextDraw, AnEmptyWordTakesAGapOfItsOwn) {
  // "aa  bb" fits in 7 advances and cc starts the next line. Splitting at the double blank gives
  // aa, an empty word and bb; they fill 4 advances, and the other 3 make two gaps of 1.5, both
  // lying between aa and bb.
  const auto p = layout("aa  bb cc", 7 * A, "JUSTIFY");
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[1].text, "");
  EXPECT_FLOAT_EQ(p[2].x - (p[0].x + 2 * A), 2 * 1.5f * A);
  EXPECT_FLOAT_EQ(p[2].x + 2 * A, 10 + 7 * A);
}

TEST_F(TextDraw, FullLinesAreTrimmedTheLastIsNot) {
  // The first line loses the blank before bbbb and is 4 advances wide, so it starts 2 in from the
  // left. The last keeps its closing blank, is 5 wide and starts 1 in.
  const auto p = layout("aaaa bbbb ", 6 * A, "RIGHT");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].text, "aaaa");
  EXPECT_FLOAT_EQ(p[0].x, 10 + 6 * A - 4 * A);
  EXPECT_EQ(p[1].text, "bbbb ");
  EXPECT_FLOAT_EQ(p[1].x, 10 + 6 * A - 5 * A);
}

TEST_F(TextDraw, AWordWiderThanTheBoxStandsAlone) {
  int h = 0;
  const auto p = layout("a verylongword b", 5 * A, "LEFT", &h);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].text, "a");
  EXPECT_EQ(p[1].text, "verylongword");
  EXPECT_EQ(p[2].text, "b");
  EXPECT_FLOAT_EQ(p[2].y, 20.0f + 2.0f * static_cast<float>(lineH));
  EXPECT_EQ(h, 3 * lineH);

  // Even the one empty word of an empty text in a box narrower than a blank.
  EXPECT_EQ(layout("", 0, "CENTER", &h).size(), 1u);
  EXPECT_EQ(h, lineH);
  // Justified, it is still one word at the left edge.
  const auto j = layout("x wwwwwwwwww y", 3 * A, "JUSTIFY", &h);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_FLOAT_EQ(j[1].x, 10);
  EXPECT_EQ(h, 3 * lineH);
}

// A screen lays out the same paragraph again every frame; each layout is
// measured with the font current at that call, also when a font that is gone
// left its place to a new one.
TEST_F(TextDraw, TheSameParagraphFollowsTheCurrentFont) {
  const std::string text = "aa bb cc dd";
  // Fixed in advances of the small font: "aa bb" needs 5 and fits, giving two lines. At twice the
  // size the box holds under three letters, so each word gets its own line.
  const float width = 5.5f * A;
  // The ASSERT inside leaves only this lambda, but that is enough to keep p.back() from being read
  // on an unexpected result.
  const auto check = [&](size_t lines, const char* what) {
    int h = 0;
    const auto p = layout(text, width, "RIGHT", &h);
    ASSERT_EQ(p.size(), lines) << what;
    EXPECT_EQ(h, static_cast<int>(lines) * (plat::textHeight("A") + 1)) << what;
    EXPECT_EQ(p.back().text, lines == 2 ? "cc dd" : "dd") << what;
    EXPECT_FLOAT_EQ(p.back().x, 10 + width - static_cast<float>(plat::textWidth(p.back().text)))
        << what;
  };
  // The second round returns to the small font after larger ones, so a layout kept from an earlier
  // font would show up as a wrong line count.
  for (int round = 0; round < 2; ++round) {
    plat::setImageFont(font);
    check(2, "small font");
    auto big = monoFont(20);
    plat::setImageFont(big);
    check(4, "twice as large");
    // Dropping the test's reference before the next font is made lets that one take the same
    // address; a layout remembered by pointer alone would then look current.
    big.reset();
    plat::setImageFont(font);
    auto larger = monoFont(15);
    plat::setImageFont(larger);
    check(4, "a new font, maybe where the large one was");
    larger.reset();
  }
}

TEST_F(TextDraw, DrawReturnsTheHeightAndKeepsTheFont) {
  auto big = monoFont(20);
  // The width is two advances of the size 10 font, too narrow for two letters and a blank at size
  // 20, so the text breaks into three lines.
  const int h = drawSpecText("a b c", 0, 0, 2 * A, "LEFT", -1, big, 3);
  EXPECT_EQ(plat::getImageFont(), big);
  // textHeight measures with big here, because the call left it current.
  EXPECT_EQ(h, 3 * (plat::textHeight("A") + 3));
}

TEST_F(TextDraw, CutText) {
  // The two dots count towards the width and are put in front even when the whole text would fit.
  // Three advances hold the dots and one letter; one pixel less and nothing is shown. The last row
  // cuts between characters, not bytes.
  const struct {
    const char* text;
    float width;
    const char* shown;
  } cases[] = {
      {"abcdef", 5 * A, "..def"},
      {"abcdef", 20 * A, "..abcdef"},
      {"abcdef", 3 * A, "..f"},
      {"abcdef", 3 * A - 1, ""},
      {"", 100, ""},
      {"żółw", 4 * A, "..łw"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(drawCutText(c.text, 0, 0, static_cast<int>(c.width)), c.shown) << c.text;
}

TEST_F(TextDraw, OutlinedTextDefaultsToBlackAndWhite) {
  // Grey matches neither default colour, so black and white pixels can both be told from the
  // background.
  plat::setClsColor(128, 128, 128);
  plat::cls();
  drawOutLinedText("MW", 100, 100, std::nullopt, std::nullopt, "center");
  int r, g, b;
  plat::getColor(r, g, b);
  // 765 is 3 * 255: white is still the current colour after the call.
  EXPECT_EQ(r + g + b, 765);
  const auto fb = plat::grabFramebuffer();
  // left starts beyond the scanned columns, so it also fails the last check if nothing was drawn.
  int black = 0, white = 0, left = 1024;
  for (int y = 95; y < 120; ++y)
    for (int x = 80; x < 120; ++x) {
      const uint32_t p = fb->readPixel(x, y) & 0xFFFFFF;
      if (p == 0) ++black;
      if (p == 0xFFFFFF) ++white;
      if (p != 0x808080 && x < left) left = x;
    }
  EXPECT_GT(black, 5);
  EXPECT_GT(white, 5);
  // "MW" is two advances wide, so centring starts its cell one advance left of 100; half an
  // advance leaves room for blank space inside the M.
  EXPECT_LT(left, 100 - static_cast<int>(A) / 2);  // centred on x, not starting there

  drawOutLinedText("x", 0, 0, TRGB{1, 2, 3}, TRGB{4, 5, 6}, "LEFT");
  plat::getColor(r, g, b);
  EXPECT_EQ((TRGB{r, g, b}), (TRGB{4, 5, 6}));
}

}  // namespace
