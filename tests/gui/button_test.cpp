// Buttons: declarations to types and hit rectangles, their reaction to the
// mouse, and what they draw in each state.
#include "gui/button.h"

#include <cstdlib>

#include "case_name.h"
#include "datafile/utf8.h"
#include "gui/gui.h"
#include "guitest.h"
#include "platform/pixmap.h"

namespace {

// A strip of solid cells, side by side or stacked.
void makeStrip(const std::string& path, int cellW, int cellH, const std::vector<uint32_t>& cells,
               bool stacked = false) {
  const int n = static_cast<int>(cells.size());
  // The strip grows along one axis only: two cells of 40 x 30 make 80 x 30 side by side, or 40 x
  // 60 when stacked.
  plat::Pixmap p(stacked ? cellW : cellW * n, stacked ? cellH * n : cellH);
  for (int i = 0; i < n; ++i)
    for (int y = 0; y < cellH; ++y)
      for (int x = 0; x < cellW; ++x)
        p.writePixel(stacked ? x : i * cellW + x, stacked ? i * cellH + y : y, cells[i]);
  ASSERT_TRUE(plat::savePixmapPNG(p, path));
}

// In four.png these stand in the order of the four-step states, so the colour read back tells the
// state: red idle, green hovered, blue pressed, yellow inactive.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// Fixture for one button at a time. SetUp writes the images and the text file, load() wraps a
// declaration body into a GUI file and loads it, and frame() places the mouse and updates once.
// Animation and easing therefore advance only as often as a test calls frame().
class Button : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    makeStrip(path("simple.png"), 40, 20, {kRed});
    makeStrip(path("four.png"), 100, 50, {kRed, kGreen, kBlue, kYellow});
    makeStrip(path("odd.png"), 101, 30, {kRed, kGreen});
    makeStrip(path("tall.png"), 40, 30, {kRed, kGreen}, true);
    write("texts.txt", "Play\nOptions\n");
  }

  // The font is declared ahead of the button, so a body can say FONT = f. Each call overwrites
  // b.gui and replaces the gui member, and the result is null when the declaration makes no
  // button.
  TButtonPtr load(const std::string& body) {
    gui = loadGui(write("b.gui", "FONT f {\n URL = \"" + monoFontPath() +
                                     "\"\n SIZE = 16\n}\nBUTTON b {\n" + body + "}\n"));
    return gui->getItemAs<TButton>("b");
  }

  // One frame of the GUI with the mouse at (x, y).
  void frame(int x, int y, int pressed = 0, int held = 0) {
    // The mouse has to be set before the update that reads it. With the default arguments a frame
    // has neither a press nor a held button, so a hold must be passed again for each frame.
    resetMouse(x, y, pressed, held);
    gui->update();
  }

  TGuiPtr gui;
};

struct ButtonDeclCase : CaseLabel {
  const char* body;
  int typ;  // -1: no button
  // The point, then the left top and right bottom corners of the hit rectangle, then the size. The
  // order must match `got` in the test.
  float x, y, x1, y1, x2, y2, w, h;
  int visible, active;
};

class ButtonDeclaration : public Button, public ::testing::WithParamInterface<ButtonDeclCase> {};

TEST_P(ButtonDeclaration, TypeAndRectangle) {
  const ButtonDeclCase& c = GetParam();
  TButtonPtr b = load(c.body);
  // A rejected type leaves nothing to compare, so the case ends before the check for messages.
  // UnknownTypeIsReported covers the report itself.
  if (c.typ < 0) {
    EXPECT_EQ(b, nullptr) << c.what;
    return;
  }
  ASSERT_NE(b, nullptr) << c.what;
  EXPECT_EQ(b->_typ, c.typ) << c.what;
  EXPECT_EQ(b->_class, VGM_button);
  const float got[] = {b->dim.x,  b->dim.y,  b->dim.x1, b->dim.y1,
                       b->dim.x2, b->dim.y2, b->dim.w,  b->dim.h};
  const float want[] = {c.x, c.y, c.x1, c.y1, c.x2, c.y2, c.w, c.h};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << c.what << " field " << i;
  EXPECT_EQ(b->_v, c.visible) << c.what;
  EXPECT_EQ(b->_a, c.active) << c.what;
  EXPECT_TRUE(messages().empty()) << c.what;
}

// Rectangles lie around POSITION. A 40 x 20 image at 100, 50 gives 80..120 by 40..60. four.png is
// 400 wide, and a largest frame number of 4 makes cells of 100, hence 50..150 around 100. Half of
// an odd width is rounded down: 101 gives 50 on either side of 200, so the rectangle spans 100
// while w stays 101.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonDeclaration,
    ::testing::Values(
        ButtonDeclCase{"GFX alone: a simple button centred on 0, 0", " GFX = simple.png\n",
                       SIMPLE_BUTTON, 0, 0, -20, -10, 20, 10, 40, 20, 1, 1},
        ButtonDeclCase{"simple", " POSITION = \"100 50\"\n GFX = simple.png\n VISIBLE = false\n",
                       SIMPLE_BUTTON, 100, 50, 80, 40, 120, 60, 40, 20, 0, 1},
        ButtonDeclCase{"two blanks in POSITION read y as 0",
                       " POSITION = \"512  400\"\n GFX = simple.png\n ACTIVE = no\n", SIMPLE_BUTTON,
                       512, 0, 492, -10, 532, 10, 40, 20, 1, 0},
        ButtonDeclCase{"anim: largest frame 4 on a 400 wide strip",
                       " TYP = ANIM_BUTTON\n GFX = four.png\n POSITION = \"100 100\"\n"
                       " SCHEMAT = \"NORMAL 1 2 [OVER (100)] 4 3\"\n DIR = H\n",
                       ANIM_BUTTON, 100, 100, 50, 75, 150, 125, 100, 50, 1, 1},
        ButtonDeclCase{
            "blend: an odd cell width gives a rectangle one narrower",
            " TYP = BLEND_BUTTON\n GFX = odd.png\n POSITION = \"200 200\"\n VISIBLE = True\n",
            BLEND_BUTTON, 200, 200, 150, 185, 250, 215, 101, 30, 1, 1},
        ButtonDeclCase{"blend: lower-case h stacks the cells",
                       " TYP = BLEND_BUTTON\n GFX = tall.png\n POSITION = \"50 50\"\n DIR = h\n",
                       BLEND_BUTTON, 50, 50, 30, 35, 70, 65, 40, 30, 1, 1},
        ButtonDeclCase{"four-step ignores DIR",
                       " TYP = FSTEP_BUTTON\n GFX = four.png\n POSITION = \"300 100\"\n DIR = V\n",
                       FSTEP_BUTTON, 300, 100, 250, 75, 350, 125, 100, 50, 1, 1},
        ButtonDeclCase{"four-step blend", " TYP = FSTEP_BLEND_BUTTON\n GFX = four.png\n DIR = V\n",
                       FSTEP_BLEND_BUTTON, 0, 0, -50, -25, 50, 25, 100, 50, 1, 1},
        ButtonDeclCase{"TYP in lower case is no type", " TYP = text_button\n", -1, 0, 0, 0, 0, 0, 0,
                       0, 0, 0, 0}),
    NamedByLabel());

TEST_F(Button, UnknownTypeIsReported) {
  EXPECT_EQ(load(" TYP = text_button\n"), nullptr);
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "Unknown button type : 'text_button' !"});
}

TEST_F(Button, TextButtonFromAReference) {
  TButtonPtr b = load(
      " TYP = TEXT_BUTTON\n POSITION = \"512 400\"\n TXT = \"[texts.txt|2]\"\n FONT = f\n"
      " OUTLINE = NONE\n");
  ASSERT_NE(b, nullptr);
  // The number in the reference counts lines from 1, so 2 picks the second line of texts.txt.
  EXPECT_EQ(b->_txt, "Options");
  EXPECT_FALSE(b->outLine.has_value());
  EXPECT_EQ(b->rgb, TRGB{});
  // The text functions measure in the current font, so the button's own font has to be selected
  // before its size is worked out again here.
  plat::setImageFont(b->_font);
  const float w = static_cast<float>(plat::textWidth("Options"));
  const float h = static_cast<float>(plat::textHeight("Options"));
  EXPECT_FLOAT_EQ(b->dim.x1, 512 - w / 2);
  EXPECT_FLOAT_EQ(b->dim.x2, 512 + w / 2);
  EXPECT_FLOAT_EQ(b->dim.y1, 400 - h / 2);
  EXPECT_FLOAT_EQ(b->dim.y2, 400 + h / 2);

  // A new caption re-measured stays centred on the same point.
  b->_txt = "Go";
  b->CountDims();
  // The two edges add up to twice the centre, 2 * 512, whatever the new caption's width is.
  EXPECT_FLOAT_EQ(b->dim.x1 + b->dim.x2, 1024);
  EXPECT_FLOAT_EQ(b->dim.w, static_cast<float>(plat::textWidth("Go")));
}

// A red value of -1 stands for "no colour given", so the default white remains, and a later RGB
// line still takes effect after it. A missing OUTLINE gives a white outline; only NONE removes it.
TEST_F(Button, TextColoursAndOutline) {
  const struct {
    const char* keys;
    TRGB rgb;
    bool outline;
    TRGB outlineRgb;
  } cases[] = {
      {"", TRGB{}, true, TRGB{}},
      {" RGB = \"-1 5 5\"\n", TRGB{}, true, TRGB{}},
      {" RGB = \"10 20 30\"\n OUTLINE = \"1 2 3\"\n", TRGB{10, 20, 30}, true, TRGB{1, 2, 3}},
      {" RGB = \"-1 0 0\"\n RGB = \"7 8 9\"\n OUTLINE = NONE\n", TRGB{7, 8, 9}, false, TRGB{}},
  };
  for (const auto& c : cases) {
    TButtonPtr b = load(std::string(" TYP = TEXT_BUTTON\n TXT = x\n") + c.keys);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rgb, c.rgb) << c.keys;
    EXPECT_EQ(b->outLine.has_value(), c.outline) << c.keys;
    if (c.outline) {
      EXPECT_EQ(*b->outLine, c.outlineRgb) << c.keys;
    }
  }
}

// With no frame number to divide the strip by, the button falls back to one cell, so its width is
// the whole 400 of the image.
TEST_F(Button, SchemaWithoutFramesUsesOneCell) {
  TButtonPtr b = load(" TYP = ANIM_BUTTON\n GFX = four.png\n SCHEMAT = NORMAL\n");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "Button schema names no frame: NORMAL"});
  EXPECT_FLOAT_EQ(b->dim.w, 400);
  EXPECT_EQ(b->_image->frames(), 1);
}

// Slots are given out in the order in which names first appear: NORMAL 0, OVER 1, ACTIVE 2.
// Lower-case "normal" and the later NORMAL share slot 0, whose list becomes 1 2 1. The cell count
// is the largest number used, 4, not the number of entries.
TEST_F(Button, SchemaNamesAndTimes) {
  TButtonPtr b = load(
      " TYP = ANIM_BUTTON\n GFX = four.png\n"
      " SCHEMAT = \"normal 1 2 [OVER (100)] 4 3 ACTIVE 2 NORMAL 1\"\n");
  ASSERT_NE(b, nullptr);
  const TAnimData& d = *b->_animData;
  EXPECT_EQ(b->frames, 4);
  EXPECT_EQ(d.anims, 3);
  EXPECT_EQ(d.animName[0], "NORMAL");
  EXPECT_EQ(d.frames[0], 3);  // a name met again continues its list
  EXPECT_EQ(d.frameDelta[1], 100);
  EXPECT_EQ(d.frameDelta[0], 500);
  EXPECT_EQ(b->_animOver, 1);
  EXPECT_EQ(b->_animActive, 2);
  // OVER and ACTIVE are declared and UNACTIVE is not, so two of the three flags are set.
  EXPECT_EQ(b->_overFlag + b->_activeFlag + b->_unactiveFlag, 2);
  EXPECT_EQ(b->aktAnim, 0);
  EXPECT_TRUE(messages().empty());

  testing::internal::CaptureStdout();
  // The button itself is not needed, only what its load reports. The capture catches the report
  // that is printed instead of shown in a box.
  load(" TYP = ANIM_BUTTON\n GFX = four.png\n SCHEMAT = \"OVER 1 2\"\n");
  const std::string printed = testing::internal::GetCapturedStdout();
  // No NORMAL, then starting it fails: one box for the file, the rest printed.
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(printedReports(printed).size(), 1u);
}

TEST_F(Button, MissingImageDrawsNothing) {
  TButtonPtr b = load(" GFX = missing.png\n POSITION = \"10 10\"\n");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "Couldn't load image file: missing.png"});
  // Without an image the width is zero, so both edges fall on the same x. The click that follows
  // lands on this point and must do no harm either.
  EXPECT_EQ(b->dim.x1, b->dim.x2);
  frame(10, 10, 1);
  plat::setClsColor(0, 0, 0);
  plat::cls();
  gui->draw();
  // The mask drops alpha, leaving the black that cls() painted.
  EXPECT_EQ(plat::grabFramebuffer()->readPixel(10, 10) & 0xFFFFFF, 0u);
}

// The scale moves by 0.05 a frame between 1 and 1.1. Two hovered frames reach 1.1, and a click
// drops it to 1 before that frame's own step, which leaves 1.05. Off the button it eases back to
// 1.
TEST_F(Button, SimpleGrowsUnderTheMouseAndRestartsOnAClick) {
  TButtonPtr b = load(" GFX = simple.png\n POSITION = \"100 100\"\n");
  frame(100, 100);
  frame(100, 100);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.1f);
  frame(100, 100, 1);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.05f);  // dropped to 1 and eased once
  frame(500, 500);
  frame(500, 500);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.0f);
}

TEST_F(Button, TextStaysPlainWhileHeld) {
  TButtonPtr b = load(" TYP = TEXT_BUTTON\n TXT = Hold\n FONT = f\n POSITION = \"100 100\"\n");
  // Five held frames would be more than enough to reach 1.1 by hovering, yet the scale must stay
  // at 1.05 or below. Once released, two hovered frames reach it.
  for (int i = 0; i < 5; ++i) {
    frame(100, 100, 0, 1);
    EXPECT_LE(b->_buttonScale, 1.05f);
  }
  frame(100, 100);
  frame(100, 100);
  EXPECT_FLOAT_EQ(b->_buttonScale, 1.1f);
}

TEST_F(Button, BlendFadesInOverTwelveAndAHalfFrames) {
  TButtonPtr b = load(" TYP = BLEND_BUTTON\n GFX = odd.png\n POSITION = \"200 200\"\n");
  EXPECT_EQ(b->_buttonAlpha, 0.0f);
  for (int i = 0; i < 12; ++i) frame(200, 200);
  EXPECT_LT(b->_buttonAlpha, 1.0f);
  frame(200, 200);
  EXPECT_EQ(b->_buttonAlpha, 1.0f);
}

// The button blends from an old cell to a new one, numbered from 0 as idle, hovered, pressed,
// inactive. A change in mid-fade makes the current target the old cell at full alpha and starts
// the new one again at a single step of 0.05.
TEST_F(Button, FourStepBlendRestartsItsFadeOnEveryChange) {
  TButtonPtr b = load(" TYP = FSTEP_BLEND_BUTTON\n GFX = four.png\n POSITION = \"100 100\"\n");
  frame(100, 100);  // idle -> hovered
  EXPECT_EQ(b->_old4StepB, 0);
  EXPECT_EQ(b->_new4StepB, 1);
  EXPECT_FLOAT_EQ(b->_newAlpha, 0.05f);
  frame(100, 100, 0, 1);  // hovered -> pressed within the fade
  EXPECT_EQ(b->_old4StepB, 1);
  EXPECT_EQ(b->_new4StepB, 2);
  EXPECT_FLOAT_EQ(b->_newAlpha, 0.05f);
  EXPECT_EQ(b->_oldAlpha, 1.0f);
  b->setState(1, 0);
  // Being inactive outranks the mouse position: cell 3 is chosen even though the mouse has left.
  frame(500, 500);
  EXPECT_EQ(b->_new4StepB, 3);
}

TEST_F(Button, LetterWaveSkipsBlanks) {
  TButtonPtr b =
      load(" TYP = TEXT_SPEC_BUTTON1\n TXT = \"a b\"\n FONT = f\n POSITION = \"100 100\"\n");
  ASSERT_NE(b, nullptr);
  std::vector<int> waving;
  for (int i = 0; i < 30; ++i) {
    frame(100, 95);
    int at = -1;
    // Finds the letter that is enlarged in this frame, or leaves -1 if none is. `waving` then
    // keeps the order of the letters without repeats.
    for (int k = 0; k < 3; ++k)
      if (b->_textScale[k] != 1.0f) at = k;
    if (at >= 0 && (waving.empty() || waving.back() != at)) waving.push_back(at);
    // Index 1 is the blank in "a b". The wave has to pass from 0 to 2 directly and then start
    // again at 0.
    EXPECT_NE(at, 1);
    EXPECT_LE(b->_textScale[at < 0 ? 0 : at], 1.0f + 0.5f * b->_bigText);
  }
  EXPECT_EQ(waving, (std::vector<int>{0, 2, 0}));
  // Leaving the button puts the wave's position back to 0, so the next hover begins at the first
  // letter.
  frame(900, 900);
  EXPECT_EQ(b->_chrN, 0.0f);
}

TEST_F(Button, LongCaptionsWaveToTheirLastLetter) {
  const std::string caption(300, 'x');
  TButtonPtr b = load(" TYP = TEXT_SPEC_BUTTON1\n TXT = " + caption + "\n FONT = f\n");
  ASSERT_NE(b, nullptr);
  ASSERT_GE(b->_textScale.size(), 300u);
  b->_txt += "yz";  // a screen may lengthen the caption later
  // The caption now has 302 characters, so its measurements are renewed before the wave is placed
  // on the new last letter.
  b->countDims2();
  // Index 301 is the last letter, and the fraction puts the wave partway through it, so its scale
  // must exceed 1 after one update.
  b->_chrN = 301.25f;
  // One pixel inside the left bottom corner counts as hovering, whatever size the font gives the
  // caption.
  frame(static_cast<int>(b->dim.x1) + 1, static_cast<int>(b->dim.y2) - 1);
  EXPECT_GT(b->_textScale[301], 1.0f);
  gui->draw();
}

// What each button draws at its point, state by state, read back from the
// framebuffer.
TEST_F(Button, DrawStates) {
  TButtonPtr b = load(" TYP = FSTEP_BUTTON\n GFX = four.png\n POSITION = \"100 100\"\n");
  // Clears to black and draws the whole GUI before reading, so the pixel comes from this call
  // alone. It draws through the gui member and so follows whichever button was loaded last.
  const auto colourAt = [&](int x, int y) {
    plat::setClsColor(0, 0, 0);
    plat::cls();
    gui->draw();
    return plat::grabFramebuffer()->readPixel(x, y);
  };
  frame(900, 900);
  EXPECT_EQ(colourAt(100, 100), kRed) << "idle";
  frame(100, 100);
  EXPECT_EQ(colourAt(100, 100), kGreen) << "hovered";
  frame(100, 100, 0, 1);
  EXPECT_EQ(colourAt(100, 100), kBlue) << "pressed";
  // The mouse remains on the button, so yellow shows that the inactive state wins over hovering.
  b->setState(1, 0);
  frame(100, 100);
  EXPECT_EQ(colourAt(100, 100), kYellow) << "inactive";

  // A blend button shows its hover cell fully once faded in.
  TButtonPtr blend = load(" TYP = BLEND_BUTTON\n GFX = odd.png\n POSITION = \"200 200\"\n");
  frame(900, 900);
  EXPECT_EQ(colourAt(200, 200), kRed);
  // Thirteen frames complete the fade; one fewer would leave some red mixed into the green.
  for (int i = 0; i < 13; ++i) frame(200, 200);
  EXPECT_EQ(colourAt(200, 200), kGreen);

  // A caption is drawn in its colour with its outline around it.
  TButtonPtr text = load(
      " TYP = TEXT_BUTTON\n TXT = \"MMMM\"\n FONT = f\n"
      " POSITION = \"300 300\"\n RGB = \"255 0 0\"\n OUTLINE = \"0 0 255\"\n");
  frame(900, 900);
  plat::setClsColor(0, 0, 0);
  plat::cls();
  gui->draw();
  const auto fb = plat::grabFramebuffer();
  int red = 0, blue = 0;
  // The scan reaches two pixels past the text rectangle on each side, because the outline may lie
  // outside the measured caption.
  for (int y = static_cast<int>(text->dim.y1) - 2; y <= static_cast<int>(text->dim.y2) + 2; ++y)
    for (int x = static_cast<int>(text->dim.x1) - 2; x <= static_cast<int>(text->dim.x2) + 2; ++x) {
      const uint32_t p = fb->readPixel(x, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
      // The thresholds count clearly red or clearly blue pixels and pass over the blends at the
      // glyph edges. Asking for more than ten of each does not tie the test to exact glyph shapes.
      if (r > 200 && g < 60 && bl < 60) ++red;
      if (bl > 200 && g < 60 && r < 60) ++blue;
    }
  EXPECT_GT(red, 10);
  EXPECT_GT(blue, 10);

  // The picture is saved only if the environment variable names a directory. The test's result
  // does not depend on it.
  if (const char* out = std::getenv("VANTORRA_CAPTURE_DIR"))
    plat::savePixmapPNG(*fb, std::string(out) + "/button-caption.png");
}

}  // namespace
