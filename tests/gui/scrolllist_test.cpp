// The scroll bar (thumb range, dragging, arrow zones and cells) and the text
// list (rows shown, drawing, highlight colour).
#include "case_name.h"
#include "gui/suwak.h"
#include "gui/textlist.h"
#include "gui/theme.h"
#include "guitest.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"

namespace {

constexpr uint32_t kArrowCells[4] = {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C000};

plat::ImagePtr solid(int w, int h, uint32_t argb, float hx, float hy, int frames = 1) {
  plat::ImagePtr img = plat::createImage(w, h, frames);
  for (int f = 0; f < frames; ++f) {
    plat::PixmapPtr p = plat::lockImage(img, f);
    p->clear(frames > 1 ? kArrowCells[f] : argb);
    plat::unlockImage(img, f);
  }
  plat::setImageHandle(img, hx, hy);
  return img;
}

// The scroll bar's pieces as a theme file would give them: a 12 px track with
// 6 px ends, a 16 px knob with 5 px ends, 20 x 16 arrow cells.
std::shared_ptr<TTheme> scrollTheme() {
  auto t = std::make_shared<TTheme>();
  const uint32_t track = 0xFF404040, knob = 0xFFFFFFFF;
  t->suwak = {solid(12, 6, track, 6, 0), solid(12, 1, track, 6, 0), solid(12, 6, track, 6, 6),
              solid(16, 5, knob, 8, 0),  solid(16, 1, knob, 8, 0),  solid(16, 5, knob, 8, 5)};
  t->_suwakImg = {solid(20, 16, 0, 10, 8, 4), solid(20, 16, 0, 10, 8, 4)};
  return t;
}

class ScrollBar : public GuiTest {
 protected:
  // Mouse at (x, y), having come from the previous position.
  void mouseTo(int x, int y, int pressed = 0, int held = 0) {
    const int px = mouse.x, py = mouse.y;
    resetMouse(x, y, pressed, held);
    mouse.px = px;
    mouse.py = py;
    mouse.vx = px - x;
    mouse.vy = py - y;
  }
  uint32_t pixel(int x, int y) { return plat::grabFramebuffer()->readPixel(x, y) | 0xFF000000; }
};

struct RangeCase : CaseLabel {
  int h, ilosc;
  float dlugosc;
  int most;
};

class ScrollBarRange : public ScrollBar, public ::testing::WithParamInterface<RangeCase> {};

// The thumb is h / ilosc long and runs from 0 to (length - 1) x (ilosc - 1).
TEST_P(ScrollBarRange, ThumbLengthAndTravel) {
  const RangeCase& c = GetParam();
  TSuwakPtr s = createSuwak("s", 100, 100, c.h, c.ilosc, scrollTheme());
  EXPECT_FLOAT_EQ(s->dlugosc, c.dlugosc);
  EXPECT_FLOAT_EQ(s->skala, c.dlugosc - 5);
  EXPECT_EQ(s->_class, VGM_suwak);
  EXPECT_FLOAT_EQ(s->dim.x1, 94);
  EXPECT_FLOAT_EQ(s->dim.x2, 106);
  mouseTo(100, 120);
  s->update(0, 0);
  mouseTo(100, 120, 0, 1);
  s->update(0, 0);
  ASSERT_EQ(s->_suwakHolded, 1);
  mouseTo(100, 2000, 0, 1);  // far past the bottom
  s->update(0, 0);
  EXPECT_EQ(s->ySuwaka, c.most);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollBarRange,
                         ::testing::Values(RangeCase{"four positions", 200, 4, 50, 147},
                                           RangeCase{"one position", 200, 1, 200, 0},
                                           RangeCase{"a thumb of a fractional length", 100, 3,
                                                     100.0f / 3, 64},
                                           // fewer than one position counts as one
                                           RangeCase{"no position", 200, 0, 200, 0}),
                         NamedByLabel());

TEST_F(ScrollBar, DraggingTheThumb) {
  TSuwakPtr s = createSuwak("s", 100, 100, 200, 4, scrollTheme());
  const struct {
    int y, pressed, held;
    int ySuwaka, holded;
  } steps[] = {
      {120, 1, 0, 0, 0},   // the press frame holds nothing yet
      {120, 0, 1, 0, 1},   // held on the thumb: the drag starts
      {150, 0, 1, 30, 1},  // the thumb follows
      {140, 0, 1, 20, 1},
      {700, 0, 1, 147, 0},  // stopped at the end; the mouse left it: the drag ends
      {700, 0, 1, 147, 0},
      {260, 0, 1, 147, 1},  // back on the thumb, held
      {-50, 0, 1, 0, 0},    // up past the top
  };
  int n = 0;
  for (const auto& st : steps) {
    mouseTo(100, st.y, st.pressed, st.held);
    s->update(0, 0);
    EXPECT_EQ(s->ySuwaka, st.ySuwaka) << "step " << n;
    EXPECT_EQ(s->_suwakHolded, st.holded) << "step " << n;
    ++n;
  }
}

TEST_F(ScrollBar, ArrowZonesAndCells) {
  TSuwakPtr s = createSuwak("s", 100, 100, 200, 4, scrollTheme());
  // Up arrow: strictly inside x 90..110, y 84..100; down arrow y 300..324.
  const struct {
    int x, y, pressed;
    int over1, over2;
    int upCell, downCell;
  } cases[] = {{100, 90, 0, 1, 0, 1, 0},  {100, 90, 1, 1, 0, 2, 0}, {100, 84, 0, 0, 0, 0, 0},
               {109, 99, 0, 1, 0, 1, 0},  {110, 90, 0, 0, 0, 0, 0}, {100, 310, 0, 0, 1, 0, 1},
               {100, 323, 1, 0, 1, 0, 2}, {100, 324, 0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    mouseTo(c.x, c.y, c.pressed);
    s->update(0, 0);
    EXPECT_EQ(s->_over1, c.over1) << c.x << "," << c.y;
    EXPECT_EQ(s->_over2, c.over2) << c.x << "," << c.y;
    plat::setClsColor(0, 0, 0);
    plat::cls();
    s->draw(0, 0);
    // The arrows are centred half an arrow above the track and half an arrow
    // below the track's bottom piece.
    EXPECT_EQ(pixel(100, 92), kArrowCells[c.upCell]) << c.x << "," << c.y;
    EXPECT_EQ(pixel(100, 314), kArrowCells[c.downCell]) << c.x << "," << c.y;
  }

  // Inactive: both arrows in their last cell, and the thumb still drags.
  s->setState(1, 0);
  mouseTo(100, 120, 0, 1);
  s->update(0, 0);
  mouseTo(100, 130, 0, 1);
  s->update(0, 0);
  EXPECT_EQ(s->ySuwaka, 10);
  plat::cls();
  s->draw(0, 0);
  EXPECT_EQ(pixel(100, 92), kArrowCells[3]);
  EXPECT_EQ(pixel(100, 314), kArrowCells[3]);

  // Another direction: nothing drawn, no thumb, the arrows still tested.
  s->_dir = 1;
  mouseTo(100, 140, 0, 1);
  s->update(0, 0);
  EXPECT_EQ(s->ySuwaka, 10);
  EXPECT_EQ(s->_suwakOver, 0);
  mouseTo(100, 90);
  s->update(0, 0);
  EXPECT_EQ(s->_over1, 1);
  plat::cls();
  s->draw(0, 0);
  EXPECT_EQ(pixel(100, 92), 0xFF000000u);
}

TEST_F(ScrollBar, WithoutPiecesNothingBreaks) {
  for (const auto& theme : {std::shared_ptr<TTheme>(), std::make_shared<TTheme>()}) {
    TSuwakPtr s = createSuwak("s", 100, 100, 200, 4, theme);
    EXPECT_FLOAT_EQ(s->skala, 0);
    mouseTo(100, 120, 1, 1);
    s->update(0, 0);
    s->draw(0, 0);
  }
}

class TextList : public GuiTest {
 protected:
  uint32_t pixel(int x, int y) { return plat::grabFramebuffer()->readPixel(x, y) & 0xFFFFFF; }
};

TEST_F(TextList, RowsThatFitAndOneMore) {
  plat::ImageFontPtr font = monoFont(10);
  const int line = plat::fontHeight(font);
  const struct {
    int h, endInt;
  } cases[] = {{3 * line, 3}, {3 * line - 1, 2}, {0, 0}, {line / 2, 0}, {200 * line, 0}};
  for (const auto& c : cases) {
    TTextListPtr list = createTextList("l", 10, 10, 200, c.h, 255, 255, 255, font, 1, 1);
    EXPECT_EQ(list->endInt, c.endInt) << "height " << c.h;
  }

  TTextListPtr list = createTextList("l", 10, 10, 200, 3 * line, 255, 255, 255, font, 1, 1);
  EXPECT_EQ(list->_class, VGM_textlist);
  EXPECT_TRUE(list->_listaWidocznych.empty());
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) list->addText(id, std::string("row ") + id);
  std::string shown;
  for (const auto& row : list->_listaWidocznych) shown += row->id;
  EXPECT_EQ(shown, "abcd");
  EXPECT_EQ(TTextList::createFromList(), nullptr);
}

TEST_F(TextList, DrawsRowsAndHighlights) {
  plat::ImageFontPtr font = monoFont(10);
  const int line = plat::fontHeight(font);
  TTextListPtr list = createTextList("l", 100, 100, 200, 3 * line, 0, 200, 0, font, 1, 1);
  EXPECT_EQ(list->sec_rgb, createRGB(255, 255, 255));
  list->setRGB(0, 0, 250);
  EXPECT_EQ(list->sec_rgb, createRGB(0, 0, 250));
  EXPECT_EQ(list->rgb, createRGB(0, 200, 0));
  list->addText("a", "MMMM");
  list->addText("b", "MMMM");
  list->clickedOption = list->_listaWidocznych[1];

  plat::setClsColor(0, 0, 0);
  plat::cls();
  const plat::Blend blend = plat::getBlend();
  plat::setBlend(plat::Blend::Alpha);
  list->draw(0, 0);
  plat::setBlend(blend);
  // One copy of the screen for all the pixels read: a copy per pixel takes
  // minutes under the sanitizers.
  const auto fb = plat::grabFramebuffer();
  const auto rowLit = [&](int row) {
    int lit = 0;
    for (int y = 100 + row * line; y < 100 + (row + 1) * line; ++y)
      for (int x = 100; x < 140; ++x) lit += (fb->readPixel(x, y) & 0x00FF00) != 0;
    return lit;
  };
  EXPECT_GT(rowLit(0), 0);
  EXPECT_GT(rowLit(1), 0);
  EXPECT_EQ(rowLit(2), 0);
  // The chosen row lies on a highlight the whole width of the list, at 0.7.
  const uint32_t behind = pixel(290, 100 + line + line / 2);
  EXPECT_NEAR(static_cast<int>(behind & 0xFF), 175, 2);
  EXPECT_EQ(pixel(290, 100 + line / 2), 0u);
}

}  // namespace
