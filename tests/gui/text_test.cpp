// Text labels from TEXT declarations, and how they draw and measure.
#include "gui/text.h"

#include "gui/gui.h"
#include "gui/guiparse.h"
#include "gui/textdraw.h"
#include "guitest.h"
#include "platform/pixmap.h"

namespace {

class Text : public GuiTest {
 protected:
  TTextPtr load(const std::string& body) {
    gui = loadGui(write("t.gui", "FONT f {\n URL = \"" + monoFontPath() +
                                     "\"\n SIZE = 10\n}\nTEXT t {\n" + body + "}\n"));
    return gui->getItemAs<TText>("t");
  }
  TGuiPtr gui;
};

TEST_F(Text, Declarations) {
  const struct {
    const char* body;
    int v, a, align;
    float x, y, w;
    TRGB rgb;
    int shadow;
  } cases[] = {
      {"", 1, 1, TText::kLeft, 0, 0, 10000000, TRGB{}, 0},
      {" VISIBLE = yes\n ACTIVE = true\n", 0, 1, TText::kLeft, 0, 0, 10000000, TRGB{}, 0},
      {" POSITION = \"5 6 300\"\n ALIGN = center\n", 1, 1, TText::kCenter, 5, 6, 300, TRGB{}, 0},
      {" POSITION = \"5 6 300 40\"\n ALIGN = sideways\n", 1, 1, TText::kLeft, 5, 6, 10000000,
       TRGB{}, 0},
      {" RGB = \"1 2 3\"\n SHADOW = \"9 9 9\"\n ALIGN = Justify\n", 1, 1, TText::kJustify, 0, 0,
       10000000, TRGB{1, 2, 3}, 1},
      {" RGB = \"-1 2 3\"\n ALIGN = RIGHT\n", 1, 1, TText::kRight, 0, 0, 10000000, TRGB{}, 0},
      // Places near the int limits are held back, so drawing can add its
      // offsets and go back to whole pixels.
      {" POSITION = \"2147483647 -2147483648 99999999999\"\n TXT = far\n", 1, 1, TText::kLeft,
       guiparse::kCoordReach, -guiparse::kCoordReach, guiparse::kCoordReach, TRGB{}, 0},
  };
  for (const auto& c : cases) {
    TTextPtr t = load(c.body);
    ASSERT_NE(t, nullptr) << c.body;
    EXPECT_EQ(t->_class, VGM_text);
    EXPECT_EQ(t->_v, c.v) << c.body;
    EXPECT_EQ(t->_a, c.a) << c.body;
    EXPECT_EQ(t->_align, c.align) << c.body;
    EXPECT_EQ(t->dim.x, c.x) << c.body;
    EXPECT_EQ(t->dim.y, c.y) << c.body;
    EXPECT_EQ(t->dim.w, c.w) << c.body;
    EXPECT_EQ(t->rgb, c.rgb) << c.body;
    EXPECT_EQ(t->_shadow, c.shadow) << c.body;
    EXPECT_TRUE(t->shRGB.has_value());
    EXPECT_EQ(t->dim.x2, 0);  // a label never derives its edges
    t->draw(10, 10);          // whole-pixel places under the sanitizers too
    t->countH();
  }
}

TEST_F(Text, ColourRemovedStillTakesSetRGB) {
  TTextPtr t = load(" RGB = \"-1 0 0\"\n TXT = hi\n");
  t->setRGB(10, 20, 30);
  t->draw(0, 0);
  int r, g, b;
  plat::getColor(r, g, b);
  EXPECT_EQ((TRGB{r, g, b}), (TRGB{10, 20, 30}));
}

TEST_F(Text, SetAlignKeepsTheOldOneForUnknownNames) {
  TTextPtr t = load(" ALIGN = RIGHT\n");
  t->setAlign("wobbly");
  EXPECT_EQ(t->_align, TText::kRight);
  t->setAlign("Center");
  EXPECT_EQ(t->_align, TText::kCenter);
  t->setAlign(" LEFT");  // not trimmed
  EXPECT_EQ(t->_align, TText::kCenter);
}

TEST_F(Text, HeightFollowsTheTextAndAlphaZeroDrawsNothing) {
  TTextPtr t = load(" POSITION = \"0 0 60\"\n TXT = \"one two three four\"\n FONT = f\n");
  plat::setImageFont(t->_font);
  const int line = plat::textHeight("A") + 0;  // the label's extra spacing is 0
  EXPECT_EQ(t->dim.h, 0);
  t->draw(0, 0);
  const float drawn = t->dim.h;
  EXPECT_EQ(static_cast<int>(drawn) % line, 0);
  EXPECT_GT(drawn, static_cast<float>(line));
  EXPECT_EQ(t->countH(), static_cast<int>(drawn));

  t->_txt = "";
  EXPECT_EQ(t->countH(), line);  // an empty text measures one line
  t->_alpha = 0;
  t->draw(0, 0);
  EXPECT_EQ(t->dim.h, drawn);
  t->_align = 7;
  EXPECT_EQ(t->countH(), 0);
}

TEST_F(Text, ShadowLiesOnePixelRightAndBelow) {
  TTextPtr t = load(
      " POSITION = \"100 100 200\"\n TXT = \"I I\"\n FONT = f\n ALIGN = CENTER\n"
      " RGB = \"255 0 0\"\n SHADOW = \"0 0 255\"\n");
  plat::setClsColor(0, 0, 0);
  plat::cls();
  gui->draw();
  const auto fb = plat::grabFramebuffer();
  // Every fully red pixel's right-below neighbour is covered too: by the
  // shadow, or by the text where the shadow is hidden.
  int red = 0, shadowBelow = 0;
  for (int y = 100; y < 130; ++y)
    for (int x = 150; x < 260; ++x) {
      const uint32_t p = fb->readPixel(x, y) & 0xFFFFFF;
      if (p != 0xFF0000) continue;
      ++red;
      const uint32_t q = fb->readPixel(x + 1, y + 1) & 0xFFFFFF;
      if ((q & 0xFF) > 0x80 || q == 0xFF0000) ++shadowBelow;
    }
  EXPECT_GT(red, 3);
  EXPECT_EQ(shadowBelow, red);
}

}  // namespace
