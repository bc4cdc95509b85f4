// A GUI file is outside input: its pictures are read once and shared by the
// widgets that name them, and its texts and its number of declarations are
// bounded, with a problem line, so a broken or hostile file cannot take the
// memory of thousands of copies.
#include <algorithm>

#include "datafile/utf8.h"
#include "gui/button.h"
#include "gui/gui.h"
#include "gui/text.h"
#include "gui/vgmanimation.h"
#include "guitest.h"
#include "platform/pixmap.h"
#include "times_in.h"

namespace {

class GuiFileLimits : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    plat::Pixmap strip(120, 30);  // four cells of 30 x 30
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x) strip.writePixel(x, y, 0xFF000000u | (x * 2u << 16));
    ASSERT_TRUE(plat::savePixmapPNG(strip, path("strip.png")));
    font_ = "FONT f {\n URL = \"" + monoFontPath() + "\"\n SIZE = 16\n}\n";
  }

  // Loads the file with standard output captured into `out`.
  TGuiPtr load(const std::string& text, std::string& out) {
    testing::internal::CaptureStdout();
    TGuiPtr gui = loadGui(write("limits.gui", font_ + text));
    out = testing::internal::GetCapturedStdout();
    return gui;
  }

  static size_t problems(const std::string& out) { return timesIn(out, "Napotkano problem : "); }

  std::string font_;
};

std::string buttonText(const std::string& id, const std::string& typ, const std::string& extra) {
  return "BUTTON " + id + " {\n TYP = " + typ + "\n GFX = strip.png\n" + extra + "}\n";
}

// Two widgets of a kind that name one picture hold the same picture, drawn
// from one decoded copy; widgets that want it handled otherwise (a centred
// button, a corner-handled animation) or cut otherwise get their own.
TEST_F(GuiFileLimits, WidgetsShareThePicturesTheyName) {
  struct Case {
    const char* typ;
    const char* extra;
  };
  const Case kinds[] = {{"SIMPLE_BUTTON", ""},
                        {"FSTEP_BUTTON", ""},
                        {"FSTEP_BLEND_BUTTON", ""},
                        {"BLEND_BUTTON", ""},
                        {"ANIM_BUTTON", " SCHEMAT = \"NORMAL 1 2 3 4\"\n"}};
  std::string text;
  for (const auto& k : kinds)
    for (const char* n : {"1", "2"})
      text += buttonText(std::string(k.typ) + n, k.typ,
                         k.extra + std::string(" POSITION = \"") + n + "00 100\"\n");
  for (const char* n : {"1", "2"})
    text +=
        std::string("ANIM anim") + n + " {\n GFX = strip.png\n SCHEMAT = \"NORMAL 1 2 3 4\"\n}\n";
  std::string out;
  TGuiPtr gui = load(text, out);
  EXPECT_EQ(problems(out), 0u) << out;

  std::vector<plat::ImagePtr> pictures;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.typ);
    auto a = gui->getItemAs<TButton>(std::string(k.typ) + "1");
    auto b = gui->getItemAs<TButton>(std::string(k.typ) + "2");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->_image, nullptr);
    EXPECT_EQ(a->_image, b->_image);
    // Each still measures and centres as alone: the second sits 100 px on.
    EXPECT_FLOAT_EQ(b->dim.x1 - a->dim.x1, 100);
    EXPECT_FLOAT_EQ(a->_image->handleX(), static_cast<float>(a->_image->width() / 2));
    pictures.push_back(a->_image);
  }
  auto anim1 = gui->getItemAs<TVGMAnimation>("anim1");
  auto anim2 = gui->getItemAs<TVGMAnimation>("anim2");
  ASSERT_NE(anim1, nullptr);
  ASSERT_NE(anim2, nullptr);
  ASSERT_NE(anim1->gfx, nullptr);
  EXPECT_EQ(anim1->gfx, anim2->gfx);
  EXPECT_EQ(anim1->gfx->handleX(), 0);  // an animation hangs from its corner
  pictures.push_back(anim1->gfx);

  // The whole picture, the two-cell strip, the four-cell centred strip and
  // the four-cell animation strip: four pictures between six kinds.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(std::unique(pictures.begin(), pictures.end()) - pictures.begin(), 4);

  // Another load of the file reads the pictures afresh.
  TGuiPtr again = load(text, out);
  EXPECT_NE(again->getItemAs<TButton>("SIMPLE_BUTTON1")->_image,
            gui->getItemAs<TButton>("SIMPLE_BUTTON1")->_image);
}

// Past the bound the rest of the file is left out, with one problem line.
TEST_F(GuiFileLimits, DeclarationsAreBounded) {
  const size_t max = TGui::kMaxDeclarations;
  struct Case {
    const char* what;
    size_t buttons;  // after the file's one FONT declaration
    size_t widgets;
    bool reported;
  };
  const Case cases[] = {{"at the bound", max - 1, max - 1, false},
                        {"one past", max, max - 1, true},
                        {"many past", 3 * max, max - 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (size_t i = 0; i < c.buttons; ++i)
      text += buttonText("b" + std::to_string(i), "SIMPLE_BUTTON", "");
    std::string out;
    TGuiPtr gui = load(text, out);
    EXPECT_EQ(gui->_listaObiektow.size(), c.widgets);
    EXPECT_EQ(gui->getItem("b" + std::to_string(c.widgets - 1)) != nullptr, true);
    EXPECT_EQ(problems(out), c.reported ? 1u : 0u) << out;
    if (c.reported) {
      EXPECT_NE(out.find("holds " + std::to_string(c.buttons + 1) +
                         " declarations: only the first " + std::to_string(max) + " are read"),
                std::string::npos)
          << out;
    }
  }
}

// A text is cut after its bound, wherever it comes from and whichever
// widget shows it.
TEST_F(GuiFileLimits, TextsAreBounded) {
  const size_t max = TText::kMaxChars;
  std::string longLine;
  for (size_t i = 0; i < max + 40; ++i) longLine += static_cast<char>('a' + i % 26);
  write("long.txt", longLine + "\n");
  const std::string exact = utf8::substr(longLine, 0, max);
  struct Case {
    const char* what;
    std::string declaration;
    bool cut;
  };
  const Case cases[] = {
      {"TEXT at the bound", "TEXT t {\n FONT = f\n TXT = \"" + exact + "\"\n}\n", false},
      {"TEXT past it", "TEXT t {\n FONT = f\n TXT = \"" + longLine + "\"\n}\n", true},
      {"TEXT from a text file", "TEXT t {\n FONT = f\n TXT = \"[long.txt|1]\"\n}\n", true},
      {"text button", "BUTTON t {\n TYP = TEXT_BUTTON\n FONT = f\n TXT = \"" + longLine + "\"\n}\n",
       true},
      {"waving text button",
       "BUTTON t {\n TYP = TEXT_SPEC_BUTTON1\n FONT = f\n TXT = \"" + longLine + "\"\n}\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    TGuiPtr gui = load(c.declaration, out);
    auto widget = gui->getItem("t");
    ASSERT_NE(widget, nullptr);
    const auto text = std::dynamic_pointer_cast<TText>(widget);
    const auto button = std::dynamic_pointer_cast<TButton>(widget);
    const std::string shown = text ? text->_txt : button ? button->_txt : "";
    EXPECT_TRUE(shown == exact) << utf8::length(shown) << " characters";
    EXPECT_EQ(problems(out), c.cut ? 1u : 0u) << out;
    if (c.cut) {
      EXPECT_NE(out.find("the text of t has " + std::to_string(max + 40) + " characters"),
                std::string::npos)
          << out;
    }
  }
}

// The texts of one file share a bound too: past it the later texts are cut,
// to nothing at last, each with a problem line that says which bound was met;
// the next load starts afresh.
TEST_F(GuiFileLimits, TheTextsOfAFileShareABound) {
  const size_t each = 4000, texts = TGui::kMaxTextChars / each + 2;
  std::string text;
  for (size_t i = 0; i < texts; ++i)
    text += "TEXT t" + std::to_string(i) + " {\n FONT = f\n TXT = \"" + std::string(each, 'x') +
            "\"\n}\n";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::string out;
    TGuiPtr gui = load(text, out);
    size_t total = 0;
    for (size_t i = 0; i < texts; ++i) {
      auto t = gui->getItemAs<TText>("t" + std::to_string(i));
      ASSERT_NE(t, nullptr);
      const size_t expected = std::min(each, TGui::kMaxTextChars - total);
      EXPECT_EQ(t->_txt.size(), expected) << i;
      total += t->_txt.size();
    }
    EXPECT_EQ(total, TGui::kMaxTextChars);
    EXPECT_EQ(problems(out), 2u) << out;
    EXPECT_NE(
        out.find("the text of t" + std::to_string(texts - 1) + " has " + std::to_string(each) +
                 " characters: the GUI file's text budget of " +
                 std::to_string(TGui::kMaxTextChars) + " characters is spent, so none is shown"),
        std::string::npos)
        << out;
  }
}

}  // namespace
