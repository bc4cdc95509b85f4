// Windows: the WINDOW declaration and its theme, the nine-slice geometry
// (narrow windows and missing pieces included), what a frame draws, and the
// container's offset for its children.
#include "gui/window.h"

#include "case_name.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "themefixture.h"

namespace {

// Fixture for the cases that look at drawn pixels. Both helpers work on the one framebuffer of the
// backend, so a case clears it before each draw it samples; otherwise a colour left by an earlier
// draw could pass for a new one.
class Window : public ThemeTest {
 protected:
  // The mask drops the top byte of the pixel, so an expected colour has to be masked the same way
  // before it is compared.
  uint32_t pixel(int x, int y) { return plat::grabFramebuffer()->readPixel(x, y) & 0xFFFFFF; }
  void clearScreen() {
    plat::setClsColor(0, 0, 0);
    plat::cls();
  }
};

// One WINDOW body and what must be read from it. x2 and y2 are the far edges, position plus size:
// "10 20 300 200" gives 10 + 300 = 310 and 20 + 200 = 220.
struct WindowDeclCase : CaseLabel {
  const char* body;
  float x, y, w, h, x2, y2;
  int visible, active;
  const char* theme;  // "A", "B" or "" for none
};

class WindowDeclaration : public Window, public ::testing::WithParamInterface<WindowDeclCase> {};

TEST_P(WindowDeclaration, RectangleFlagsAndTheme) {
  const WindowDeclCase& c = GetParam();
  // Both themes below read this one file, so A and B have the same pieces and only the identity of
  // the theme object tells them apart.
  writeTheme("t");
  TGuiPtr gui = loadGui(write("w.gui",
                              "THEME A {\n URL = t/theme.txt\n}\nTHEME B {\n URL = t/theme.txt\n}\n"
                              "WINDOW w {\n" +
                                  std::string(c.body) + "}\n"));
  auto w = gui->getItemAs<TWindow>("w");
  ASSERT_NE(w, nullptr) << c.what;
  EXPECT_TRUE(messages().empty()) << c.what;
  EXPECT_EQ(w->_class, VGM_window);
  const float got[] = {w->dim.x, w->dim.y, w->dim.w, w->dim.h, w->dim.x2, w->dim.y2};
  const float want[] = {c.x, c.y, c.w, c.h, c.x2, c.y2};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << c.what << " field " << i;
  EXPECT_EQ(w->_v, c.visible) << c.what;
  EXPECT_EQ(w->_a, c.active) << c.what;
  // The pointers are compared, not the names: a window that fell back to the wrong one of two
  // equal-looking themes still fails here.
  EXPECT_EQ(w->theme, getTheme(c.theme, gui.get())) << c.what;
  EXPECT_TRUE(w->listaObiektow.empty());
}

// In the second row the two blanks enclose an empty field that reads as 0: the fields are 10,
// empty, 20, 300, and the final 200 is not used. Hence x2 = 10 + 20 = 30 and y2 = 0 + 300. Rows
// that name no known theme expect B because it is declared after A. The first row writes the name
// as "a" and still gets A.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowDeclaration,
    ::testing::Values(
        WindowDeclCase{"position and named theme", " POSITION = \"10 20 300 200\"\n THEME = a\n",
                       10, 20, 300, 200, 310, 220, 1, 1, "A"},
        WindowDeclCase{"two blanks shift the numbers", " POSITION = \"10  20 300 200\"\n", 10, 0,
                       20, 300, 30, 300, 1, 1, "B"},
        WindowDeclCase{"too few numbers read 0; an unknown theme falls back to the last loaded",
                       " POSITION = \"5 6\"\n THEME = nothing\n VISIBLE = no\n ACTIVE = TRUE\n", 5,
                       6, 0, 0, 5, 6, 0, 1, "B"}),
    NamedByLabel());

TEST_F(Window, WithoutAnyThemeItIsReportedAndDrawsNothing) {
  TGuiPtr gui = loadGui(write("w.gui",
                              "WINDOW bare {\n POSITION = \"0 0 50 50\"\n}\n"
                              "WINDOW named {\n POSITION = \"0 0 50 50\"\n THEME = x\n}\n"));
  // The whole list is compared, so the two windows without a theme must leave exactly one message
  // between them.
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "No theme for window object!"});
  auto w = gui->getItemAs<TWindow>("named");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->theme, nullptr);
  EXPECT_EQ(w->skala, (std::array<float, 4>{}));
  // The screen starts black, so the black pixel at (25, 25), the middle of both 50 x 50 windows,
  // shows that neither of them painted it.
  clearScreen();
  gui->update();
  gui->draw();
  EXPECT_EQ(pixel(25, 25), 0u);
}

// A theme with the pieces in skip left out, a window size and the expected layout. skala holds the
// width of the top and bottom edges, the height of the side edges, then the width and height of
// the middle.
struct Geometry : CaseLabel {
  std::set<std::string> skip;
  int w, h;
  std::array<float, 4> skala;
  float incX, decX, incY, decY;
};

class WindowGeometry : public Window, public ::testing::WithParamInterface<Geometry> {};

// Corners 10 x 10, edges and middle one pixel across.
TEST_P(WindowGeometry, StretchFactors) {
  const Geometry& g = GetParam();
  TThemePtr theme = loadGuiTheme("t", writeTheme("t", g.skip), nullptr);
  TWindowPtr w = createVGMWindow("w", 0, 0, g.w, g.h, theme, 0, 0, 1, 1);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(w->skala[i], g.skala[i]) << g.what << " " << i;
  EXPECT_FLOAT_EQ(w->incX, g.incX) << g.what;
  EXPECT_FLOAT_EQ(w->decX, g.decX) << g.what;
  EXPECT_FLOAT_EQ(w->incY, g.incY) << g.what;
  EXPECT_FLOAT_EQ(w->decY, g.decY) << g.what;
}

// For the whole theme the corners take 10 from each end: 60 - 20 = 40 and 40 - 20 = 20. At 15 x 12
// the same sums give -5 and -8. Without the top-right corner the top edge grows to 60 - 10 = 50,
// and decX and decY drop to 0. Without the top edge the sides lose only the bottom border, 40 - 10
// = 30.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowGeometry,
    ::testing::Values(Geometry{"whole theme", {}, 60, 40, {40, 20, 40, 20}, 10, 10, 10, 10},
                      Geometry{"narrower and lower than its corners: negative, not clamped",
                               {},
                               15,
                               12,
                               {-5, -8, -5, -8},
                               10,
                               10,
                               10,
                               10},
                      Geometry{"no top-right corner, no middle: their parts count nothing",
                               {"OKNO::rightUp", "OKNO::srodek"},
                               60,
                               40,
                               {50, 20, 0, 0},
                               10,
                               0,
                               10,
                               0},
                      Geometry{
                          "no top edge: its factor stays 0; the bottom edge alone is the border",
                          {"OKNO::Up"},
                          60,
                          40,
                          {0, 30, 40, 30},
                          10,
                          10,
                          10,
                          10}),
    NamedByLabel());

// Each piece is a colour of its own: sampling the inside of each of the nine
// parts of the window shows which piece was drawn there.
TEST_F(Window, NineSliceDrawing) {
  TThemePtr theme = loadGuiTheme("t", writeTheme("t"), nullptr);
  TWindowPtr w = createVGMWindow("w", 100, 100, 60, 40, theme, 0, 0, 1, 1);
  // Sample points run clockwise from the top-left corner, with the middle last, in the order of
  // kPiece. With 10-pixel corners on a window from (100, 100) to (160, 140), each point lies 5 or
  // more pixels inside its part.
  const struct {
    int x, y;
  } part[9] = {{105, 105}, {130, 105}, {155, 105}, {155, 120}, {155, 135},
               {130, 135}, {105, 135}, {105, 120}, {130, 120}};
  const auto check = [&](const char* what, const std::set<int>& missing) {
    for (int i = 0; i < 9; ++i) {
      const uint32_t want = missing.count(i) ? 0u : (ThemeTest::kPiece[i] & 0xFFFFFF);
      EXPECT_EQ(pixel(part[i].x, part[i].y), want) << what << " part " << i;
    }
    // (99, 99) is just before the first corner and (160, 140) just past the last, so the far edges
    // do not belong to the window.
    EXPECT_EQ(pixel(99, 99), 0u) << what;
    EXPECT_EQ(pixel(160, 140), 0u) << what;
  };
  clearScreen();
  w->draw(0, 0);
  check("whole", {});

  // Taller, recomputed: the frame follows, the hover rectangle does not.
  w->dim.h = 60;
  // Changing dim.h alone leaves the old factors in place, so they are worked out again before
  // drawing. The bottom corners now cover y 150 to 160, and (130, 140), outside the window before,
  // falls in the middle piece.
  w->obliczSkale();
  clearScreen();
  w->draw(0, 0);
  EXPECT_EQ(pixel(105, 155), ThemeTest::kPiece[6] & 0xFFFFFF);
  EXPECT_EQ(pixel(130, 140), ThemeTest::kPiece[8] & 0xFFFFFF);
  EXPECT_FLOAT_EQ(w->dim.y2, 140);

  resetThemes();
  TThemePtr holes = loadGuiTheme("h", writeTheme("h", {"OKNO::srodek", "OKNO::left"}), nullptr);
  TWindowPtr h = createVGMWindow("h", 100, 100, 60, 40, holes, 0, 0, 1, 1);
  clearScreen();
  h->draw(0, 0);
  // Parts 7 and 8 are the left edge and the middle. They must stay black, while the other seven
  // keep their places and do not spread into the gap.
  check("missing middle and left edge", {7, 8});
}

// A child that writes down the offsets it is given.
class Probe : public TGuiObject {
 public:
  void draw(float ox, float oy) override { drawn.push_back({ox, oy}); }
  void updateMe(float ox, float oy) override { updated.push_back({ox, oy}); }
  std::vector<std::pair<float, float>> drawn, updated;
};

TEST_F(Window, ChildrenAtTheWindowsPositionPlusTheOffset) {
  TThemePtr theme = loadGuiTheme("t", writeTheme("t"), nullptr);
  TWindowPtr w = createVGMWindow("w", 100, 50, 60, 40, theme, 0, 0, 1, 1);
  auto shown = std::make_shared<Probe>();
  auto hidden = std::make_shared<Probe>();
  // Set before the update and the draw, since the same child has to show that the first reaches it
  // and the second does not.
  hidden->_v = 0;
  shown->dim = createDim(10, 10, 20, 20);
  w->dodajObiekt(shown);
  w->dodajObiekt(hidden);

  // The child is hit where it is drawn: (110, 60) to (130, 80).
  resetMouse(112, 62, 1);
  w->update(0, 0);
  w->draw(0, 0);
  EXPECT_EQ(shown->updated, (std::vector<std::pair<float, float>>{{100, 50}}));
  EXPECT_EQ(shown->drawn, (std::vector<std::pair<float, float>>{{100, 50}}));
  // The mouse at (112, 62) is outside the child's own rectangle, 10 to 30 both ways, so the click
  // counts only if the hit test adds the window's position.
  EXPECT_EQ(shown->_clicked, 1);
  EXPECT_EQ(hidden->updated.size(), 1u);  // hidden children still run their step
  EXPECT_TRUE(hidden->drawn.empty());

  // The caller's offset is added to the window's position for the child: 100 + 5 and 50 + 7.
  w->draw(5, 7);
  EXPECT_EQ(shown->drawn.back(), (std::pair<float, float>{105, 57}));
}

}  // namespace
