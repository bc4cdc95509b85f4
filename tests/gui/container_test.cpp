// The base widget's per-frame update and the GUI container's click and hover
// protocol.
#include "case_name.h"
#include "gui/gui.h"
#include "gui/guiselector.h"
#include "gui/guisound.h"
#include "guitest.h"

namespace {

// Builds a bare widget with its left top corner at x, y, unlike the buttons, which lie around
// their point. A key of 0 means that it has no hot key.
TGuiObjectPtr widget(const std::string& id, int x, int y, int w, int h, int key = 0) {
  auto o = std::make_shared<TGuiObject>();
  o->_id = id;
  o->dim = createDim(x, y, w, h);
  o->_key = key;
  return o;
}

// All keys are posted before a single poll, so they arrive together in one frame. An empty list
// still polls.
void pressKeys(const std::vector<int>& keys) {
  for (int k : keys) plat::headless::postKey(k);
  plat::pollSystem();
}

class Widget : public GuiTest {};

TEST_F(Widget, RectanglesAndColours) {
  const TDim d = createDim(10, 20, 100, 50);
  EXPECT_EQ(d.x1, 10);
  EXPECT_EQ(d.y1, 20);
  EXPECT_EQ(d.x2, 110);
  EXPECT_EQ(d.y2, 70);
  const TDim p = createSimpleDim(7, 8);
  EXPECT_EQ(p.x, 7);
  // A simple dim sets only the point; size and corners stay 0. WidgetHit relies on that for its
  // "bare position" case.
  EXPECT_EQ(p.w + p.h + p.x1 + p.y1 + p.x2 + p.y2, 0);
  // Channels are stored as given, without clamping to 0..255.
  EXPECT_EQ(createRGB(-5, 300, 7), (TRGB{-5, 300, 7}));
  EXPECT_EQ(TRGB{}, (TRGB{255, 255, 255}));

  TGuiObject o;
  o.dim.x = 10.5f;
  o.dim.x2 = 20;
  // The way from 10.5 to 20 is 9.5, but the widget moves by the whole number 9. The point ends at
  // 19.5 rather than 20, and the edges move by the same 9.
  o.setPosition(20, 0);
  EXPECT_FLOAT_EQ(o.dim.x, 19.5f);
  EXPECT_FLOAT_EQ(o.dim.x2, 29.0f);
}

struct HitCase : CaseLabel {
  TDim dim;
  int visible, active;
  int mx, my, pressed, held;
  int over, clicked, holded;
};

class WidgetHit : public GuiTest, public ::testing::WithParamInterface<HitCase> {};

// One update per case, on a fresh widget, so the flags depend on that frame's mouse alone and on
// nothing left from earlier frames.
TEST_P(WidgetHit, MouseFlags) {
  const HitCase& c = GetParam();
  TGuiObject o;
  o.dim = c.dim;
  o.setState(c.visible, c.active);
  resetMouse(c.mx, c.my, c.pressed, c.held);
  o.update(0, 0);
  EXPECT_EQ(o._over, c.over) << c.what;
  EXPECT_EQ(o._clicked, c.clicked) << c.what;
  EXPECT_EQ(o._holded, c.holded) << c.what;
}

// Both edges belong to the rectangle: x 10 with width 100 is hit from 10 to 110 inclusive, and a
// zero size still covers one pixel. The bare position has all its corners at 0, so its hit area is
// the screen corner, not 300, 300. `pressed` is a count, while _clicked is just 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Table, WidgetHit,
    ::testing::Values(
        HitCase{"right bottom corner is inside", createDim(10, 20, 100, 50), 1, 1, 110, 70, 1, 0, 1,
                1, 0},
        HitCase{"one past the right edge", createDim(10, 20, 100, 50), 1, 1, 111, 70, 1, 0, 0, 0,
                0},
        HitCase{"held over it", createDim(10, 20, 100, 50), 1, 1, 10, 20, 0, 1, 1, 0, 1},
        HitCase{"two presses count as a click", createDim(10, 20, 100, 50), 1, 1, 50, 50, 2, 0, 1,
                1, 0},
        HitCase{"zero size at its corner", createDim(5, 5, 0, 0), 1, 1, 5, 5, 0, 0, 1, 0, 0},
        HitCase{"zero size beside it", createDim(5, 5, 0, 0), 1, 1, 6, 5, 0, 0, 0, 0, 0},
        HitCase{"a bare position is hit only at the screen corner", createSimpleDim(300, 300), 1, 1,
                0, 0, 1, 0, 1, 1, 0},
        HitCase{"hidden takes no mouse", createDim(10, 20, 100, 50), 0, 1, 50, 50, 1, 1, 0, 0, 0},
        HitCase{"disabled takes no mouse", createDim(10, 20, 100, 50), 1, 0, 50, 50, 1, 1, 0, 0,
                0}),
    NamedByLabel());

// _holded is refreshed only while the mouse is over the widget. Releasing elsewhere leaves it at
// 1, and it takes a frame over the widget with the button up to clear it.
TEST_F(Widget, HoldSurvivesLeavingUntilTheMouseComesBackReleased) {
  TGuiObject o;
  o.dim = createDim(0, 0, 10, 10);
  resetMouse(5, 5, 0, 1);
  o.update(0, 0);
  EXPECT_EQ(o._holded, 1);
  resetMouse(50, 50, 0, 0);  // released away from it
  o.update(0, 0);
  EXPECT_EQ(o._holded, 1);
  resetMouse(5, 5, 0, 0);
  o.update(0, 0);
  EXPECT_EQ(o._holded, 0);
}

TEST_F(Widget, OffsetShiftsTheHitTest) {
  TGuiObject o;
  o.dim = createDim(0, 0, 10, 10);
  resetMouse(105, 55);
  // The offset moves the rectangle to 100..110 by 50..60, which contains (105, 55). With no offset
  // the same mouse position misses.
  o.update(100, 50);
  EXPECT_EQ(o._over, 1);
  o.update(0, 0);
  EXPECT_EQ(o._over, 0);
}

struct KeyCase : CaseLabel {
  int key, visible, active, pressed;
  int clicked;
};

class WidgetKey : public GuiTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WidgetKey, HotKey) {
  const KeyCase& c = GetParam();
  TGuiObject o;
  o.dim = createDim(500, 500, 10, 10);
  o.setState(c.visible, c.active);
  o.setKey(c.key);
  pressKeys({c.pressed});
  o.update(0, 0);
  EXPECT_EQ(o._clicked, c.clicked) << c.what;
  // A hot key click also sets _over, so both flags must agree. The widget sits at 500, 500 to keep
  // it away from the mouse.
  EXPECT_EQ(o._over, c.clicked) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetKey,
                         ::testing::Values(KeyCase{"its key", 'K', 1, 1, 'K', 1},
                                           KeyCase{"another key", 'K', 1, 1, 'J', 0},
                                           KeyCase{"hidden but active", 'K', 0, 1, 'K', 1},
                                           KeyCase{"inactive", 'K', 1, 0, 'K', 0},
                                           KeyCase{"no hot key", 0, 1, 1, 'K', 0}),
                         NamedByLabel());

// Steps of 0.03 need 34 updates to cover the distance of 1: 33 give 0.99, and the last one must
// land on the target instead of passing it. The limit of 100 ends the loops if the value never
// becomes exactly equal.
TEST_F(Widget, EasingStopsExactlyOnItsTarget) {
  TGuiObject o;
  o.wygasAlpha();
  int updates = 0;
  while (o._alpha != 0 && updates < 100) {
    o.updateParams();
    ++updates;
  }
  EXPECT_EQ(updates, 34);
  EXPECT_EQ(o._alpha, 0.0f);
  o._dAlpha = 1;
  updates = 0;
  while (o._alpha != 1 && updates < 100) {
    o.updateParams();
    ++updates;
  }
  EXPECT_EQ(updates, 34);

  // `delta` scales the step. At 500 a single update would shoot far past the target, so the value
  // has to be clamped in both directions.
  delta = 500;  // a very long frame
  o.wygasScale();
  o.updateParams();
  EXPECT_EQ(o._scale, 0.0f);
  o._dScale = 1;
  o.updateParams();
  EXPECT_EQ(o._scale, 1.0f);
}

// Counts its own per-frame step.
class Counting : public TGuiObject {
 public:
  // Replaces the step that update() runs for each widget, which shows whether it was reached
  // without depending on what it would do.
  void updateMe(float, float) override { ++steps; }
  int steps = 0;
};

TEST_F(Widget, OwnStepRunsHiddenOrNotExceptForUnusedCodes) {
  Counting c;
  c.setState(0, 0);
  for (int code : {VGM_button, VGM_text, VGM_img, VGM_counter, VGM_cont, VGM_control}) {
    c._class = code;
    c.update(0, 0);
  }
  // Six codes, one update each: three of them run the step, even though the widget is both hidden
  // and inactive.
  EXPECT_EQ(c.steps, 3);
}

// ---- the container ----

class Container : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The counters are static so that the hooks can reach them without a capture. They outlive a
    // single test and have to be cleared for each one.
    clicks = overs = 0;
    guiClickHook = [] { ++clicks; };
    guiOverHook = [] { ++overs; };
    // A and B overlap from 50 to 100 on both axes, and list order decides there. The null item has
    // to be passed over by the walks through the list.
    gui.addItem(widget("A", 0, 0, 100, 100));
    gui.addItem(widget("B", 50, 50, 100, 100));
    gui.addItem(nullptr);  // a declaration that made no widget
    auto hidden = widget("C", 300, 300, 10, 10, 'C');
    hidden->setState(0, 1);
    gui.addItem(hidden);
    auto disabled = widget("D", 400, 400, 10, 10, 'D');
    disabled->setState(1, 0);
    gui.addItem(disabled);
    gui.addItem(widget("E", 500, 500, 10, 10, 'E'));
  }
  void TearDown() override {
    // The hooks are global, so they are cleared here to keep them from counting for tests outside
    // this fixture.
    guiClickHook = nullptr;
    guiOverHook = nullptr;
    GuiTest::TearDown();
  }

  TGui gui;
  static inline int clicks = 0;
  static inline int overs = 0;
};

struct ProtocolCase : CaseLabel {
  int mx, my, pressed;
  std::vector<int> keys;
  const char* clicked;
  const char* over;
};

class ContainerProtocol : public Container, public ::testing::WithParamInterface<ProtocolCase> {};

// Each widget that is hit overwrites the id recorded by an earlier one, so the last in the list
// wins. At (75, 75) both A and B are hit and B remains. With E's key pressed, E replaces A even
// though the mouse clicked A.
TEST_P(ContainerProtocol, RecordsTheLastWidgetInListOrder) {
  const ProtocolCase& c = GetParam();
  resetMouse(c.mx, c.my, c.pressed);
  pressKeys(c.keys);
  gui.update();
  EXPECT_EQ(gui._clicked, c.clicked) << c.what;
  EXPECT_EQ(gui._over, c.over) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContainerProtocol,
    ::testing::Values(ProtocolCase{"hover on the overlap", 75, 75, 0, {}, "", "B"},
                      ProtocolCase{"click on the overlap", 75, 75, 1, {}, "B", "B"},
                      ProtocolCase{"click on the first alone", 10, 10, 1, {}, "A", "A"},
                      ProtocolCase{
                          "a later hot key beats an earlier click", 10, 10, 1, {'E'}, "E", "E"},
                      ProtocolCase{"hidden: its key clicks it", 900, 900, 0, {'C'}, "C", "C"},
                      ProtocolCase{"hidden: the mouse does not", 305, 305, 1, {}, "", ""},
                      ProtocolCase{"disabled: neither", 405, 405, 1, {'D'}, "", ""},
                      ProtocolCase{"right bottom edge", 510, 510, 1, {}, "E", "E"}),
    NamedByLabel());

TEST_F(Container, ClickedItemMatchesIgnoringCaseAndAsksForTheSound) {
  resetMouse(10, 10, 1);
  gui.update();
  EXPECT_EQ(gui.clickedItem("a"), 1);
  EXPECT_EQ(gui.clickedItem("A"), 1);
  EXPECT_EQ(gui.clickedItem("B"), 0);
  // Each matching question asks for the sound again: "a" and "A" make two, and "B" adds none.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(gui.getItem("e"), gui._listaObiektow.back());
  EXPECT_EQ(gui.getItem("missing"), nullptr);

  // Nothing clicked: the empty id answers, with its sound.
  resetMouse(900, 900);
  gui.update();
  EXPECT_EQ(gui.clickedItem(""), 1);
  EXPECT_EQ(clicks, 3);
}

// The third column is a running total. Moving within A is silent, and so is leaving for empty
// space, but that also forgets the last id: coming back to A from (900, 900) sounds again.
TEST_F(Container, HoverSoundOnlyWhenTheHoveredIdChanges) {
  const struct {
    int x, y;
    int overs;
  } steps[] = {{10, 10, 1}, {20, 20, 1}, {120, 120, 2}, {10, 10, 3}, {900, 900, 3}, {10, 10, 4}};
  for (const auto& s : steps) {
    resetMouse(s.x, s.y);
    gui.update();
    EXPECT_EQ(overs, s.overs) << s.x << "," << s.y;
  }
}

TEST_F(Container, DrawsVisibleWidgetsInOrder) {
  struct Drawn : TGuiObject {
    explicit Drawn(std::vector<std::string>* sink) : log(sink) {}
    void draw(float, float) override { log->push_back(_id); }
    std::vector<std::string>* log;
  };
  std::vector<std::string> log;
  TGui g;
  for (const char* id : {"one", "two", "three"}) {
    auto d = std::make_shared<Drawn>(&log);
    d->_id = id;
    g.addItem(d);
  }
  g.getItem("two")->setState(0, 1);
  g.draw();
  EXPECT_EQ(log, (std::vector<std::string>{"one", "three"}));
  g.setGuiAlpha(0.25f);
  // Only the target of the fade is set; the widget's own alpha follows through its updates.
  EXPECT_EQ(g.getItem("three")->_dAlpha, 0.25f);
}

// A selector whose options are set from outside, and which notes its _clean.
class FakeSelector : public TGuiSelector {
 public:
  void updateMe(float, float) override {
    _clickedOp = nextClicked;
    _overOp = nextOver;
  }
  void _clean() override {
    // Counts the call and then still runs the base version, so the selector is really cleaned up.
    ++cleans;
    TGuiSelector::_clean();
  }
  std::string nextClicked, nextOver;
  int cleans = 0;
};

TEST_F(Container, SelectorsReportTheirOptionIds) {
  auto sel = std::make_shared<FakeSelector>();
  sel->_id = "bar";
  // Large enough to contain the mouse positions used below, so the selector is hovered throughout.
  // Being added last, it would put its own id in _over if options were not treated separately.
  sel->dim = createDim(0, 0, 1000, 1000);
  gui.addItem(sel);

  resetMouse(700, 700);
  sel->nextOver = "file.open";
  gui.update();
  EXPECT_EQ(gui._over, "file.open");  // not the selector's own id
  EXPECT_EQ(gui._clicked, "");
  EXPECT_EQ(sel->cleans, 0);

  sel->nextClicked = "file.save";
  gui.update();
  EXPECT_EQ(gui.clickedItem("FILE.SAVE"), 1);
  EXPECT_EQ(sel->cleans, 1);

  // A click recorded earlier in the pass also makes the selector clean up.
  sel->nextClicked = "";
  sel->nextOver = "";
  // A comes before the selector in the list, so its click is already recorded when the selector's
  // turn comes. With no option chosen, "A" stays as the result and the selector is cleaned a
  // second time.
  resetMouse(10, 10, 1);
  gui.update();
  EXPECT_EQ(gui._clicked, "A");
  EXPECT_EQ(sel->cleans, 2);
}

}  // namespace
