// The two animation languages on the fake clock: ANIM widgets ("[NAME ms
// LOOP]" headers, 0-based cells) and animated buttons ("NAME (ms)", 1-based
// frame numbers chosen from the mouse each frame).
#include <sstream>

#include "case_name.h"
#include "gui/button.h"
#include "gui/gui.h"
#include "gui/vgmanimation.h"
#include "guitest.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "platform/system.h"

namespace {

// Opaque 0xAARRGGBB colours whose index is the cell number. All six differ, so a single pixel read
// back names the cell that was drawn. strip() indexes the array without a bound, so a strip may
// have at most six cells.
constexpr uint32_t kCells[] = {0xFFC00000, 0xFF00C000, 0xFF0000C0,
                               0xFFC0C000, 0xFFC000C0, 0xFF00C0C0};

// Shared fixture for both kinds of widget. Its helpers write a strip image and a GUI file, load
// that file into the gui member, and then step the loaded GUI frame by frame while recording what
// a callback sees. The parameterised fixtures below add nothing but their case type.
class Animation : public GuiTest {
 protected:
  // A strip of `n` solid 10 x 10 cells side by side, in the colours above.
  void strip(const std::string& name, int n) {
    plat::Pixmap p(10 * n, 10);
    for (int i = 0; i < n; ++i)
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) p.writePixel(10 * i + x, y, kCells[i]);
    // ASSERT_TRUE leaves the enclosing function with a plain return, so it compiles only in a
    // function that returns void. That is why strip() gives no result.
    ASSERT_TRUE(plat::savePixmapPNG(p, path(name)));
  }

  // Writes the strip before the GUI file that names it, loads the file into gui and hands back the
  // widget with id "a". The caller checks the result for null. POSITION puts the drawn cell over
  // pixel (55, 65), which the drawing tests read, so the two must change together.
  TVGMAnimationPtr anim(const std::string& schema, int cells = 6) {
    strip("strip.png", cells);
    gui =
        loadGui(write("a.gui", "ANIM a {\n POSITION = \"50 60\"\n GFX = strip.png\n SCHEMAT = \"" +
                                   schema + "\"\n}\n"));
    return gui->getItemAs<TVGMAnimation>("a");
  }

  // Runs frames (`before`, update, then the clock moves on by one frame) for
  // `ms` milliseconds and gives what `look` saw, each run of equal values once.
  template <class F, class B = void (*)()>
  std::vector<std::string> run(
      int ms, F look, B before = [] {}) {
    std::vector<std::string> seen;
    // The end is fixed before the first frame, and plat::flip() is what moves the clock. Without
    // that call at the bottom, the loop would not end.
    const int end = plat::millisecs() + ms;
    while (plat::millisecs() < end) {
      // `before` comes ahead of update() so that the mouse it sets is the one the widgets react to
      // in this same frame, and `look` then sees the result of that update.
      before();
      gui->update();
      const std::string now = look();
      // Only neighbours are merged. A value that comes back later is listed again, so frames 0 0 1
      // 1 0 give "0", "1", "0", and a loop that starts over stays visible in the result.
      if (seen.empty() || seen.back() != now) seen.push_back(now);
      plat::flip();
    }
    return seen;
  }

  // Replaced by each load. The tests update and draw through it, so the newest GUI is the one they
  // exercise.
  TGuiPtr gui;
};

// Turns the parsed schema into text, so one string comparison covers names, intervals, loop flags,
// frame lists, cell count and starting animation. "[120 loop Normal] 0 1" becomes "NORMAL 120 L :
// 0 1", then "cells 2, playing NORMAL".
std::string dump(const TVGMAnimation& a) {
  std::ostringstream out;
  for (const auto& an : a.animsList) {
    out << an->id << " " << an->interwal << (an->loop ? " L" : "") << " :";
    for (int f : an->frame) out << " " << f;
    out << "\n";
  }
  // A null aktAnim means that no animation was started, which is shown as "-".
  out << "cells " << a.allFrames << ", playing " << (a.aktAnim ? a.aktAnim->id : "-");
  return out.str();
}

// `dump` holds the text expected from the function of the same name. An empty `messages` list
// demands that the load reports nothing at all.
struct SchemaCase : CaseLabel {
  const char* schema;
  const char* dump;
  std::vector<std::string> messages;  // the file's one box, then the reports printed
};

class AnimSchema : public Animation, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(AnimSchema, Parse) {
  const SchemaCase& c = GetParam();
  // Only the load is captured. The capture ends before the first assertion, so failure text from
  // the checks does not land in `printed` and get taken for a report.
  testing::internal::CaptureStdout();
  auto a = anim(c.schema);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(dump(*a), c.dump) << c.what;
  auto reports = messages();
  EXPECT_LE(reports.size(), 1u) << c.what;
  // Printed reports go after the box, which fixes the order that c.messages has to follow. In "no
  // header" the malformed schema comes first and the missing NORMAL second.
  for (const auto& line : printedReports(printed)) reports.push_back(line);
  EXPECT_EQ(reports, c.messages) << c.what;
  EXPECT_EQ(a->_class, VGM_anim);
  EXPECT_FLOAT_EQ(a->dim.x, 50);
  EXPECT_FLOAT_EQ(a->dim.x2, 0);  // a point: it takes no mouse
}

// The expected cell counts follow the distinct frame words, compared as text and over all
// declarations. "0 1 2 3" with "4 5 4 5" gives 6, "1 01" gives 2 although both read as frame 1,
// and "1  2" gives 3 because the empty word between the blanks counts too.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimSchema,
    ::testing::Values(
        SchemaCase{"two animations",
                   "[NORMAL 120 LOOP] 0 1 2 3 [HIT 60] 4 5 4 5",
                   "NORMAL 120 L : 0 1 2 3\nHIT 60 : 4 5 4 5\ncells 6, playing NORMAL",
                   {}},
        SchemaCase{"header words in any order and case",
                   "[120 loop Normal] 0 1",
                   "NORMAL 120 L : 0 1\ncells 2, playing NORMAL",
                   {}},
        SchemaCase{"the last name wins; NORMAL anywhere marks the start",
                   "[NORMAL HIT 50] 1",
                   "HIT 50 : 1\ncells 1, playing HIT",
                   {}},
        SchemaCase{"two blanks in the header: the empty word is a time of 0",
                   "[NORMAL 90  LOOP] 0",
                   "NORMAL 0 L : 0\ncells 1, playing NORMAL",
                   {}},
        SchemaCase{"two blanks between frames: a frame 0 and one more cell",
                   "[NORMAL] 1  2",
                   "NORMAL 0 : 1 0 2\ncells 3, playing NORMAL",
                   {}},
        SchemaCase{"1 and 01 are two cells",
                   "[NORMAL] 1 01",
                   "NORMAL 0 : 1 1\ncells 2, playing NORMAL",
                   {}},
        SchemaCase{"of two NORMALs the last starts",
                   "[NORMAL 10] 0 [NORMAL 20] 1",
                   "NORMAL 10 : 0\nNORMAL 20 : 1\ncells 2, playing NORMAL",
                   {}},
        SchemaCase{"no header: the name reads as a frame 0",
                   "NORMAL 0 1",
                   " 0 : 0 0 1\ncells 3, playing -",
                   {kBlad + "Nieprawidlowa definicja schematu : NORMAL 0 1",
                    kBlad + "Schemat :NORMAL 0 1 - nie uwzglednil animacji NORMAL!"}},
        SchemaCase{"no NORMAL",
                   "[A] 0 [B] 1",
                   "A 0 : 0\nB 0 : 1\ncells 2, playing -",
                   {kBlad + "Schemat :[A] 0 [B] 1 - nie uwzglednil animacji NORMAL!"}},
        SchemaCase{"a lone bracket at the end is dropped; a declaration without frames",
                   "[NORMAL 5] [",
                   "NORMAL 5 :\ncells 0, playing NORMAL",
                   {}}),
    NamedByLabel());

// Both lists come from run(), so each holds changes and not frames. They can differ in length,
// since two states may draw the same cell.
struct Timeline : CaseLabel {
  const char* schema;
  int cells;  // of the strip
  int ms;
  std::vector<std::string> states;   // "frame/finished"
  std::vector<std::string> colours;  // the cell drawn, "-" for nothing
};

class AnimTimeline : public Animation, public ::testing::WithParamInterface<Timeline> {};

// Plays the same stretch of time twice, first recording the widget's counters and then the pixels
// on the screen. The load must be free of messages, or a bad schema would show up only as a
// puzzling timeline.
TEST_P(AnimTimeline, FramesOnTheClock) {
  const Timeline& t = GetParam();
  auto a = anim(t.schema, t.cells);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(messages().empty()) << messages().front();
  EXPECT_EQ(
      run(t.ms, [&] { return std::to_string(a->_frame) + "/" + std::to_string(a->_wykonano); }),
      t.states)
      << t.what;

  // Starts the animation over, so the second pass begins with nothing drawn, as the first one did.
  // The lower-case name also relies on playAnim ignoring case.
  a->playAnim("normal");
  EXPECT_EQ(run(t.ms,
                [&] {
                  // Clearing to black before each draw keeps the previous frame's cell from being
                  // read again. Black is not among kCells, so an undrawn cell falls through to
                  // "-".
                  plat::setClsColor(0, 0, 0);
                  plat::cls();
                  gui->draw();
                  // Forcing the alpha byte to 0xFF leaves only the colour to be compared with the
                  // opaque kCells.
                  const uint32_t c = plat::grabFramebuffer()->readPixel(55, 65) | 0xFF000000;
                  for (int i = 0; i < 6; ++i)
                    if (c == kCells[i]) return std::to_string(i);
                  return std::string("-");
                }),
            t.colours)
      << t.what;
}

// _frame is a 1-based place in the frame list, with 0 for the time before the first frame. In "2 0
// 1", state "1/0" therefore draws cell 2 and "3/0" draws cell 1. In the one-shot case "2/0" and
// "2/1" both draw cell 1, so four states leave three colours.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimTimeline,
    ::testing::Values(Timeline{"looping: nothing, a, b, c, nothing (finished), a again",
                               "[NORMAL 100 LOOP] 2 0 1",
                               3,
                               600,
                               {"0/0", "1/0", "2/0", "3/0", "0/1", "1/0"},
                               {"-", "2", "0", "1", "-", "2"}},
                      Timeline{"once: nothing, then the last frame stays",
                               "[NORMAL 100] 0 1",
                               2,
                               450,
                               {"0/0", "1/0", "2/0", "2/1"},
                               {"-", "0", "1"}},
                      Timeline{"a frame past the strip's cells shows nothing for its turn",
                               "[NORMAL 100 LOOP] 1 9 0",
                               3,
                               500,
                               {"0/0", "1/0", "2/0", "3/0", "0/1"},
                               {"-", "1", "-", "0", "-"}}),
    NamedByLabel());

// The widget sets only its scale and alpha: the colour and blending that the
// drawing before it left apply to its cells, and stay set after it.
struct FoundState : CaseLabel {
  int cell;             // the one frame of the schema
  int r, g, b;          // the colour set before the widget draws
  plat::Blend blend;    // the blending set before it
  uint32_t background;  // the screen's colour under it
  uint32_t seen;
};

class AnimFoundState : public Animation, public ::testing::WithParamInterface<FoundState> {};

// Sets colour and blending itself, draws, and checks two things: the pixel, which shows that they
// were applied, and the values read back afterwards, which show that the widget left them alone.
TEST_P(AnimFoundState, DrawsInTheColourAndBlendingItFinds) {
  const FoundState& c = GetParam();
  // The other animation names every cell, so the strip is cut into six.
  auto a = anim("[NORMAL 10] " + std::to_string(c.cell) + " [ALL] 0 1 2 3 4 5");
  ASSERT_NE(a, nullptr);
  // Nothing is recorded here; the 50 ms only carry the widget past its empty frame 0 to its single
  // cell. Without LOOP it stays there, as the assertion on _frame confirms.
  run(50, [] { return std::string(); });
  ASSERT_EQ(a->_frame, 1);
  // The background is packed as 0xRRGGBB, so 0x0000C0 unpacks to 0, 0, 192.
  plat::setClsColor((c.background >> 16) & 0xFF, (c.background >> 8) & 0xFF, c.background & 0xFF);
  plat::cls();
  plat::setColor(c.r, c.g, c.b);
  plat::setBlend(c.blend);
  gui->draw();
  int r = 0, g = 0, b = 0;
  plat::getColor(r, g, b);
  const plat::Blend after = plat::getBlend();
  // The colour and blending left by the draw are already copied out, so putting white and alpha
  // blending back does not disturb the comparisons below.
  plat::setColor(255, 255, 255);
  plat::setBlend(plat::Blend::Alpha);
  EXPECT_EQ(plat::grabFramebuffer()->readPixel(55, 65) | 0xFF000000, c.seen) << c.what;
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.r, c.g, c.b})) << c.what;
  EXPECT_EQ(after, c.blend) << c.what;
}

// Expected colours follow from channel arithmetic. Cell 3 is C0C000, and multiplied by pure green
// it leaves 00C000, which is kCells[1]. Cell 0 is C00000, and added to a background of 0000C0 it
// gives C000C0, which is kCells[4].
INSTANTIATE_TEST_SUITE_P(
    Table, AnimFoundState,
    ::testing::Values(FoundState{"white and alpha blending: the cell as it is", 3, 255, 255, 255,
                                 plat::Blend::Alpha, 0x000000, kCells[3]},
                      FoundState{"a green colour keeps only the cell's green", 3, 0, 255, 0,
                                 plat::Blend::Alpha, 0x000000, kCells[1]},
                      FoundState{"additive blending adds the cell to the screen", 0, 255, 255, 255,
                                 plat::Blend::Light, 0x0000C0, kCells[4]}),
    NamedByLabel());

TEST_F(Animation, EveryFrameHoldsItsIntervalAndNoMore) {
  auto a = anim("[NORMAL 100 LOOP] 0 1 2");
  std::vector<int> changes;
  int last = a->_frame;
  const int start = plat::millisecs();
  while (plat::millisecs() < start + 1000) {
    gui->update();
    if (a->_frame != last) changes.push_back(plat::millisecs() - start);
    last = a->_frame;
    plat::flip();
  }
  // A change takes at most 117 ms, so 1000 ms hold at least eight. The check also keeps the loop
  // below from passing on an empty list.
  ASSERT_GE(changes.size(), 8u);
  // Starting at 1 compares neighbouring changes only, so the wait before the first change is not
  // measured. The wrap back to frame 0 is a change like the others and has to keep the same
  // spacing.
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GT(changes[i] - changes[i - 1], 100);
    EXPECT_LE(changes[i] - changes[i - 1], 117);  // rounded up to the next frame
  }
}

TEST_F(Animation, PlayByNameAndUnknownNames) {
  auto a = anim("[NORMAL 100 LOOP] 0 1 [Hit 50] 2 3");
  a->playAnim("HIT");
  EXPECT_EQ(a->aktAnim, a->animsList[1]);
  EXPECT_EQ(a->_maxFrames, 2);
  // An unknown name and an empty one each report an error and leave the current animation playing,
  // so aktAnim still points at the second declaration.
  a->playAnim("jump");
  a->playAnim("");
  EXPECT_EQ(a->aktAnim, a->animsList[1]);
  EXPECT_EQ(messages(),
            std::vector<std::string>(2, kBlad + "Animacja ktora chcesz wyswietlic, nie istnieje!"));
}

TEST_F(Animation, MissingStripIsReportedAndDrawsNothing) {
  gui =
      loadGui(write("a.gui", "ANIM a {\n GFX = none.png\n SCHEMAT = \"[NORMAL 10 LOOP] 0\"\n}\n"));
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "Couldn't load image file: none.png"});
  // The looping schema keeps the frame counter moving with no image behind it. No pixel is read:
  // updating and drawing simply have to get through.
  run(100, [] { return std::string(); });
  gui->draw();
}

// A declaration may hold any number of frames: no fixed row to run past.
TEST_F(Animation, LongDeclarationsInBothLanguages) {
  std::string frames;
  // Each number brings its own leading blank, so the list follows the closing bracket with single
  // blanks throughout. A double blank would add an empty word, which counts as another frame.
  for (int i = 0; i < 250; ++i) frames += i % 2 ? " 1" : " 0";
  auto a = anim("[NORMAL 10 LOOP]" + frames, 2);
  ASSERT_EQ(a->aktAnim->maxFrames, 250);
  // 250 entries use only the words "0" and "1", so the strip is cut into two cells however long
  // the list is.
  EXPECT_EQ(a->allFrames, 2);

  std::string numbers;
  // Buttons count frames from 1, so the same alternation is written as 1 and 2.
  for (int i = 0; i < 250; ++i) numbers += i % 2 ? " 2" : " 1";
  strip("two.png", 2);
  gui = loadGui(
      write("b.gui", "BUTTON b {\n TYP = ANIM_BUTTON\n GFX = two.png\n SCHEMAT = \"[NORMAL (10)]" +
                         numbers + " OVER 2\"\n}\n"));
  auto b = gui->getItemAs<TButton>("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->_animData->frames[0], 250);
  EXPECT_EQ(b->_animData->frameN[0].size(), 250u);
  EXPECT_EQ(b->frames, 2);
  EXPECT_TRUE(messages().empty());
  // Through the whole list, a fifth at a time, and round again.
  resetMouse(500, 500);
  // Dividing by 50 reduces 250 places to five values, and the closing "0" proves that the list
  // wrapped. The mouse was parked away from the button so that NORMAL keeps playing and OVER does
  // not take over.
  EXPECT_EQ(run(4300, [&] { return std::to_string(b->aktFrame / 50); }),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "0"}));
}

// ---- animated buttons ----

struct Step {
  int ms;
  bool over;
  bool press;  // a left press in the first frame of the step
  int active;
  // Cells as numbered in the strip, from 0, while the schema counts from 1: "ACTIVE 6" is expected
  // as "5".
  std::vector<std::string> cells;
};

struct ButtonTimeline : CaseLabel {
  const char* schema;
  std::vector<Step> steps;
};

class ButtonAnimation : public Animation, public ::testing::WithParamInterface<ButtonTimeline> {};

// Plays the steps one after another on a single button. Animation, frame and timing carry over
// from step to step, so the first cell expected in a step may belong to what the step before it
// started.
TEST_P(ButtonAnimation, ChosenFromTheMouse) {
  const ButtonTimeline& t = GetParam();
  strip("six.png", 6);
  gui =
      loadGui(write("b.gui", std::string("BUTTON b {\n TYP = ANIM_BUTTON\n GFX = six.png\n") +
                                 " POSITION = \"100 100\"\n SCHEMAT = \"" + t.schema + "\"\n}\n"));
  auto b = gui->getItemAs<TButton>("b");
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(messages().empty()) << messages().front();
  int n = 0;
  for (const Step& s : t.steps) {
    b->setState(1, s.active);
    bool first = true;
    const auto cells = run(
        s.ms,
        [&] {
          // aktAnim selects the animation's slot and aktFrame the place within its list. The
          // stored number is 1-based, hence the subtraction.
          const auto& list = b->_animData->frameN[b->aktAnim];
          return std::to_string(list[b->aktFrame] - 1);
        },
        [&] {
          // (100, 100) is the button's POSITION and (500, 500) lies off it. `first` limits the
          // press to one frame; otherwise each frame of the step would be a new click.
          resetMouse(s.over ? 100 : 500, s.over ? 100 : 500, first && s.press);
          first = false;
        });
    EXPECT_EQ(cells, s.cells) << t.what << ", step " << n;
    ++n;
  }
}

using Cells = std::vector<std::string>;

// Names without a time run at 500 ms a frame. NORMAL with four frames lasts 2000 ms, so 2100 ms
// end on its first cell again, while OVER at 100 ms shows 3, 4, 3 in 250 ms. In the continued list
// the later 200 ms applies to all three frames, so 650 ms suffice to wrap.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonAnimation,
    ::testing::Values(
        ButtonTimeline{"idle, hovered at once, one click cycle, back to idle",
                       "NORMAL 1 2 3 2 [OVER (100)] 4 5 ACTIVE 6",
                       {{2100, false, false, 1, Cells{"0", "1", "2", "1", "0"}},
                        {250, true, false, 1, Cells{"3", "4", "3"}},
                        {550, true, true, 1, Cells{"5", "3"}},
                        {100, false, false, 1, Cells{"0"}}}},
        ButtonTimeline{"a click from NORMAL ends in OVER; from OVER it plays ACTIVE, whose "
                       "cycle ends in NORMAL once the mouse has left",
                       "NORMAL 1 [OVER (100)] 2 ACTIVE 3",
                       {{50, true, true, 1, Cells{"1"}},
                        {50, true, true, 1, Cells{"2"}},
                        {550, false, false, 1, Cells{"2", "0"}}}},
        ButtonTimeline{"without ACTIVE, NORMAL in slot 0 ends its cycle before OVER shows",
                       "NORMAL 1 2 OVER 3",
                       {{1150, true, false, 1, Cells{"0", "1", "0", "2"}}}},
        ButtonTimeline{"a name met again continues its list at its last frame time",
                       "NORMAL 1 2 [NORMAL (200)] 3",
                       {{650, false, false, 1, Cells{"0", "1", "2", "0"}}}},
        ButtonTimeline{"disabled plays UNACTIVE until enabled and its cycle ends",
                       "NORMAL 1 [UNACTIVE (100)] 2 3",
                       {{250, false, false, 0, Cells{"1", "2", "1"}},
                        {300, false, false, 1, Cells{"1", "2", "1", "0"}}}}),
    NamedByLabel());

}  // namespace
