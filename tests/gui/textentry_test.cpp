// Text entries: the TEXTENTRY declaration, typing from the platform's queue
// one character per frame (maximum, backspace, Enter, shared queue), the
// caret's blink and what is drawn when the text fills the field.
#include "gui/textentry.h"

#include "case_name.h"
#include "gui/gui.h"
#include "guitest.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Drives text entries through a whole GUI loaded from a written file, never through an entry built
// by hand. load() keeps the GUI in the fixture, and type() and drawFrame() then work on it, so
// load() has to come first. Typed text goes into the platform's queue and is taken out by
// gui->update(), while drawing is checked on pixels over a black screen. The tables cover
// declarations and typing; the single tests cover the caret's timing and the drawn field.
class TextEntry : public GuiTest {
 protected:
  // Puts a FONT named mono, size 16, in front of the declarations so that entries can refer to it;
  // the name is matched without regard to case, as the row with MONO shows.
  TGuiPtr load(const std::string& declarations) {
    gui = loadGui(write(
        "e.gui", "FONT mono {\n URL = \"" + monoFontPath() + "\"\n SIZE = 16\n}\n" + declarations));
    return gui;
  }
  // Queues the text as typed, then runs `frames` GUI updates; the ids the
  // GUI reports as clicked, frame by frame ("" when none).
  std::vector<std::string> type(const std::string& text, int frames) {
    // An empty text posts nothing, so a step can run frames on what an earlier step left in the
    // queue.
    if (!text.empty()) plat::headless::postType(text);
    plat::pollSystem();
    std::vector<std::string> clicked;
    for (int i = 0; i < frames; ++i) {
      gui->update();
      clicked.push_back(gui->_clicked);
    }
    return clicked;
  }
  // The mask drops alpha, so a black pixel compares as 0. The whole framebuffer is grabbed anew
  // per call; loops over many pixels should grab it once.
  uint32_t pixel(int x, int y) { return plat::grabFramebuffer()->readPixel(x, y) & 0xFFFFFF; }
  void drawFrame() {
    plat::setClsColor(0, 0, 0);
    plat::cls();
    gui->draw();
  }
  TGuiPtr gui;
};

struct TextEntryDeclCase : CaseLabel {
  const char* body;
  float x, y, w;
  int maxChars;
  TRGB rgb;
  // Whether the entry ends up with a font of its own; a name that is not found leaves it without
  // one.
  bool font;
  int visible, active;
  std::vector<std::string> messages;
};

class TextEntryDeclaration : public TextEntry,
                             public ::testing::WithParamInterface<TextEntryDeclCase> {};

TEST_P(TextEntryDeclaration, Keys) {
  const TextEntryDeclCase& c = GetParam();
  load(std::string("TEXTENTRY e {\n") + c.body + "}\n");
  auto e = gui->getItemAs<TTextEntry>("e");
  ASSERT_NE(e, nullptr) << c.what;
  EXPECT_EQ(messages(), c.messages) << c.what;
  EXPECT_EQ(e->_class, VGM_textEntry);
  EXPECT_FLOAT_EQ(e->dim.x, c.x) << c.what;
  EXPECT_FLOAT_EQ(e->dim.y, c.y) << c.what;
  EXPECT_FLOAT_EQ(e->dim.w, c.w) << c.what;
  EXPECT_EQ(e->_maxZnakow, c.maxChars) << c.what;
  EXPECT_EQ(e->rgb, c.rgb) << c.what;
  EXPECT_EQ(e->_font != nullptr, c.font) << c.what;
  EXPECT_EQ(e->_v, c.visible) << c.what;
  EXPECT_EQ(e->_a, c.active) << c.what;
  // The caret is a letter A of the entry's font, the line height high.
  plat::setImageFont(e->_font);
  // Measured only after the entry's font was made current, since both measuring calls depend on
  // it.
  EXPECT_FLOAT_EQ(e->dim.h, static_cast<float>(plat::textHeight("A")));
  EXPECT_FLOAT_EQ(e->_curWidth, static_cast<float>(plat::textWidth("A")));
  EXPECT_FLOAT_EQ(e->_curHeight, e->dim.h);
  EXPECT_EQ(e->_trigger, 1);
  EXPECT_EQ(e->_txt, "");
  // Its corners are never computed: it takes no mouse of its own.
  EXPECT_FLOAT_EQ(e->dim.x2, 0);
}

// The first row gives the defaults: width 300, 25 characters, visible and active. The last keeps
// 300 despite the 150 in its POSITION, because only a list of exactly three numbers sets the width
// there.
INSTANTIATE_TEST_SUITE_P(
    Table, TextEntryDeclaration,
    ::testing::Values(
        TextEntryDeclCase{"no keys", "", 0, 0, 300, 25, TRGB{}, false, 1, 1, {}},
        TextEntryDeclCase{"a third number is the width in pixels; WIDTH is characters",
                          " POSITION = \"10 20 150\"\n WIDTH = 3\n FONT = MONO\n RGB = \"1 2 3\"\n",
                          10,
                          20,
                          150,
                          3,
                          createRGB(1, 2, 3),
                          true,
                          1,
                          1,
                          {}},
        TextEntryDeclCase{
            "four numbers: no width; a removed colour stays white; unknown font",
            " POSITION = \"10 20 150 9\"\n RGB = \"-1 5 5\"\n FONT = serif\n VISIBLE = no\n"
            " ACTIVE = false\n",
            10,
            20,
            300,
            25,
            TRGB{},
            false,
            0,
            0,
            {kBlad + "Nie znaleziono czcionki : serif"}}),
    NamedByLabel());

struct TypeStep {
  const char* typed;
  int frames;
  std::vector<std::string> texts;  // of the entries a and b after the step
  // One element per frame, so its length must equal frames.
  std::vector<std::string> clicked;
};

struct TypeCase : CaseLabel {
  const char* gui;
  const char* initial;  // set on entry a before typing ("" to leave it)
  std::vector<TypeStep> steps;
};

class TextEntryTyping : public TextEntry, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TextEntryTyping, OneCharacterPerFrame) {
  const TypeCase& c = GetParam();
  load(c.gui);
  auto a = gui->getItemAs<TTextEntry>("a");
  auto b = gui->getItemAs<TTextEntry>("b");
  ASSERT_NE(a, nullptr);
  // Text set this way is not cut to the maximum, which the abcdef row relies on.
  if (*c.initial) a->setTxt(c.initial);
  int n = 0;
  // Steps share one GUI and one queue: text and untaken characters carry over from step to step.
  for (const TypeStep& s : c.steps) {
    EXPECT_EQ(type(s.typed, s.frames), s.clicked) << c.what << ", step " << n;
    EXPECT_EQ(a->getTxt(), s.texts[0]) << c.what << ", step " << n;
    // With a single entry b is null and texts holds one element, so texts[1] must not be read.
    if (b) {
      EXPECT_EQ(b->getTxt(), s.texts[1]) << c.what << ", step " << n;
    }
    ++n;
  }
}

const char* const kOne = "TEXTENTRY a {\n WIDTH = 3\n}\n";

// A character refused at the maximum is still taken from the queue: after "abcd" the next
// backspace finds c as the last letter and leaves ab. With two entries, "123" and Enter last two
// frames: a takes 1 and b takes 2, then a takes 3 and b gets Enter, which reports b.
INSTANTIATE_TEST_SUITE_P(
    Table, TextEntryTyping,
    ::testing::Values(
        TypeCase{"the maximum keeps abc; backspace removes the last",
                 kOne,
                 "",
                 {{"abcd", 4, {"abc"}, {"", "", "", ""}}, {"\b", 1, {"ab"}, {""}}}},
        TypeCase{"typed faster than the frames: one per frame, in order",
                 kOne,
                 "",
                 {{"xy", 1, {"x"}, {""}}, {"", 1, {"xy"}, {""}}}},
        TypeCase{"backspace on empty stays empty; Enter reports the click, text unchanged",
                 kOne,
                 "",
                 {{"\b\b\r", 3, {""}, {"", "", "a"}}, {"", 1, {""}, {""}}}},
        TypeCase{"hidden and inactive: still typed into, Enter still reported",
                 "TEXTENTRY a {\n VISIBLE = false\n ACTIVE = false\n}\n",
                 "",
                 {{"ok\r", 3, {"ok"}, {"", "", "a"}}}},
        TypeCase{"two entries take turns in file order",
                 "TEXTENTRY a {\n}\nTEXTENTRY b {\n}\n",
                 "",
                 {{"123\r", 2, {"13", "2"}, {"", "b"}}}},
        TypeCase{"characters, not bytes; control codes are typed too",
                 kOne,
                 "",
                 {{"\xc5\xbc\xc3\xb3\x1b!", 4, {"\xc5\xbc\xc3\xb3\x1b"}, {"", "", "", ""}},
                  {"\b\b", 2, {"\xc5\xbc"}, {"", ""}}}},
        TypeCase{"a longer text set from code stays whole; typing adds nothing",
                 kOne,
                 "abcdef",
                 {{"g", 1, {"abcdef"}, {""}}, {"\b", 1, {"abcde"}, {""}}}}),
    NamedByLabel());

TEST_F(TextEntry, CaretBlinksEveryInterval) {
  load("TEXTENTRY a {\n}\n");
  auto a = gui->getItemAs<TTextEntry>("a");
  std::vector<int> changes;
  int trigger = a->_trigger;
  // The loop runs on the platform's clock with one flip per update, so a change is noticed at the
  // first frame after it is due.
  while (plat::millisecs() < 2000) {
    gui->update();
    if (a->_trigger != trigger) changes.push_back(plat::millisecs());
    trigger = a->_trigger;
    plat::flip();
  }
  // At no more than 317 ms apart, six changes fit before 2000. The ASSERT also guards changes[0]
  // below.
  ASSERT_GE(changes.size(), 5u);
  // Compared with the clock itself rather than a start time, so the first interval counts from
  // zero.
  EXPECT_GT(changes[0], 300);
  EXPECT_LE(changes[0], 317);
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GT(changes[i] - changes[i - 1], 300);
    EXPECT_LE(changes[i] - changes[i - 1], 317);  // rounded up to the next frame
  }
}

TEST_F(TextEntry, CaretBehindTheTextOnlyWhileActive) {
  load("TEXTENTRY a {\n POSITION = \"100 100\"\n FONT = mono\n}\n");
  auto a = gui->getItemAs<TTextEntry>("a");
  a->setTxt("ab");
  plat::setImageFont(a->_font);
  // The caret stands two pixels behind the text, which itself starts at the entry's x of 100.
  const int caretX = 100 + plat::textWidth("ab") + 2;
  const int mid = 100 + static_cast<int>(a->_curHeight / 2);
  // No update has run yet, so the trigger still has its starting value of 1 and the caret is in
  // its shown phase.
  drawFrame();
  EXPECT_NE(pixel(caretX + 1, mid), 0u);
  // Just inside the right edge is lit and just past it is dark, which pins the caret's width to
  // _curWidth.
  EXPECT_NE(pixel(caretX + static_cast<int>(a->_curWidth) - 1, mid), 0u);
  EXPECT_EQ(pixel(caretX + static_cast<int>(a->_curWidth) + 1, mid), 0u);
  // The entry stays visible and only stops being active, so the caret alone should go.
  a->setState(1, 0);
  drawFrame();
  EXPECT_EQ(pixel(caretX + 1, mid), 0u);
}

// A text as wide as the field or wider is shown as ".." and its end; the
// dots leave the middle of the first letter's cell dark.
TEST_F(TextEntry, FullFieldShowsTheEndBehindTwoDots) {
  // One pixel to spare, an exact fit and a field too narrow: only the first shows the text whole.
  for (int extra : {1, 0, -5}) {
    // The field's width goes into the declaration, so the text is measured before the GUI exists,
    // at the same size 16 that load() gives mono.
    plat::setImageFont(monoFont(16));
    const int w = plat::textWidth("MMMMMM") + extra;
    load("TEXTENTRY a {\n POSITION = \"100 100 " + std::to_string(w) + "\"\n FONT = mono\n}\n");
    auto a = gui->getItemAs<TTextEntry>("a");
    a->setTxt("MMMMMM");
    a->setState(1, 0);  // no caret
    drawFrame();
    plat::setImageFont(a->_font);
    const int letter = plat::textWidth("M");
    const auto fb = plat::grabFramebuffer();
    int lit = 0;
    // Scans the upper half of the first letter's cell. An M lights pixels there, while dots sit
    // low on the line and leave it dark.
    for (int x = 100; x < 100 + letter; ++x)
      for (int y = 100; y < 100 + static_cast<int>(a->dim.h / 2); ++y)
        lit += (fb->readPixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_EQ(lit > 0, extra > 0) << "field " << w;
  }
}

}  // namespace
