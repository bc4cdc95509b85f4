// The GUI description file loader: tokens, declarations, entries and the
// reports it makes, checked as dumps of what reached the creation step.
#include <sstream>

#include "case_name.h"
#include "datafile/textutil.h"
#include "gui/button.h"
#include "gui/gui.h"
#include "gui/guiparse.h"
#include "gui/text.h"
#include "gui/vgmfont.h"
#include "guitest.h"

namespace {

// A GUI that writes down the declarations handed to the creation step
// instead of making widgets.
class RecordingGui : public TGui {
 public:
  // Prints the same heading as dodajObiektZlozony(), so a dump alone does not tell which of the
  // two the loader called. Nothing is added to the widget list; only the text in out remains.
  int dodajObiekt(const std::string& kind, const std::string& name,
                  const TEntryList& entries) override {
    out << kind << " " << name << "\n";
    dumpEntries(entries, "  ");
    return 0;
  }
  // Prints the plain entries first and the nested declarations after them, whatever their order in
  // the file. In the menu bar case FONT = f follows MENU file in the text, yet it stands above
  // [MENU file] in the dump.
  int dodajObiektZlozony(const std::string& kind, const std::string& name,
                         const TEntryList& entries, const TNestedList& nested) override {
    out << kind << " " << name << "\n";
    dumpEntries(entries, "  ");
    for (const auto& n : nested) dumpNested(n, "  ");
    return 0;
  }

  // Grows with each declaration and is never emptied here, so a test that wants the dump of one
  // file alone needs a RecordingGui of its own.
  std::ostringstream out;

 private:
  // Writes key and value exactly as they were paired, with nothing quoted or tidied. A line such
  // as "20 = =" therefore means an entry whose key is 20 and whose value is the equals sign
  // itself.
  void dumpEntries(const TEntryList& entries, const std::string& indent) {
    for (const auto& e : entries) out << indent << e->_typ << " = " << e->_value << "\n";
  }
  // Walks one nested declaration depth first, two more blanks of indent per level. A null pointer
  // is a legal element of the list: it is the place of a declaration that was dropped, and it has
  // to show in the dump instead of being followed.
  void dumpNested(const TSmallObjectPtr& n, const std::string& indent) {
    if (!n) {
      out << indent << "(lost)\n";
      return;
    }
    out << indent << "[" << n->_typ << " " << n->_name << "]\n";
    for (const auto& item : n->_tokeny) {
      // Items keep their file order here, entries and nested declarations mixed. An item that is
      // not a simple entry is cast to a nested one; if that cast gives null too, the recursive
      // call prints "(lost)".
      if (auto e = std::dynamic_pointer_cast<TSimpleEntry>(item))
        out << indent << "  " << e->_typ << " = " << e->_value << "\n";
      else
        dumpNested(std::dynamic_pointer_cast<TSmallObject>(item), indent + "  ");
    }
  }
};

// The first string of each row fills the CaseLabel base and is read as c.what; the other two fill
// the members below in order.
struct LoaderCase : CaseLabel {
  const char* file;
  const char* dump;  // declarations, then "! report" lines: the box, then those printed
};

// Entries are read as three words: key, sign, value. With POSITION = 10 20 and then GFX = a.png,
// the first three words give POSITION = 10; the next three are 20, GFX and the equals sign, so GFX
// is reported for standing in the sign's place and the entry becomes "20 = =". An empty quoted
// value does the same: it yields no word, so RGB slides in as the value of TXT.
const LoaderCase kLoaderCases[] = {
    {"quoted values keep their blanks; CRLF and any case work",
     "text Title {\r\n\tPOSITION = \"10  20 300\"\r\n\ttxt = \"Hello world\"\r\n}\r\n",
     "TEXT Title\n  POSITION = 10  20 300\n  txt = Hello world\n"},
    {"a two-number POSITION without quotes shifts the pairing",
     "BUTTON ok {\n POSITION = 10 20\n GFX = a.png\n}\n",
     "BUTTON ok\n  POSITION = 10\n  20 = =\n! Nieprawidlowy wpis :GFX\n"},
    {"an empty quoted value gives no token", "TEXT t {\n TXT = \"\"\n RGB = \"1 2 3\"\n}\n",
     "TEXT t\n  TXT = RGB\n! Nieprawidlowy wpis :1 2 3\n"},
    {"a brace against the name swallows the rest of the file",
     "BUTTON a{\n GFX = x.png\n}\nTEXT b {\n TXT = hi\n}\n",
     "BUTTON a{\n  = = }\n  TEXT = {\n  TXT = hi\n"
     "! Nieprawidlowy wpis :x.png\n! Nieprawidlowy wpis :b\n"},
    {"a closing brace at top level makes the rest one declaration", "}\nTEXT a {\n TXT = x\n}\n",
     "} TEXT\n  { = =\n! Nieprawidlowy wpis :TXT\n! Nieprawidlowy wpis :}\n"},
    {"a file that ends inside a declaration still gives it", "TEXT a {\n TXT = x\n",
     "TEXT a\n  TXT = x\n"},
    {"a nested declaration outside a menu bar is reported",
     "TEXT t {\n MENU m {\n TITLE = x\n }\n}\n",
     "TEXT t\n  MENU = {\n  TITLE = x\n! Nieprawidlowy wpis :m\n"},
    {"menus of a menu bar nest; one without its closing brace is lost",
     "BAR b {\n POSITION = \"1 2\"\n MENU file {\n TITLE = File\n COMMAND = \"new|New\"\n"
     " SUB more {\n COMMAND = \"x|X\"\n }\n }\n FONT = f\n MENU lost {\n TITLE = L\n",
     "BAR b\n  POSITION = 1 2\n  FONT = f\n  [MENU file]\n    TITLE = File\n"
     "    COMMAND = new|New\n    [SUB more]\n      COMMAND = x|X\n  (lost)\n"},
    {"two declarations in file order", "FONT f {\n URL = a.ttf\n}\nWHATEVER w {\n K = v\n}\n",
     "FONT f\n  URL = a.ttf\nWHATEVER w\n  K = v\n"},
};

class LoaderDump : public GuiTest, public ::testing::WithParamInterface<LoaderCase> {};

// Joins what the creation step received with the reports made on the way into one string, so a
// single comparison covers pairing, order and reports.
TEST_P(LoaderDump, DeclarationsAndReports) {
  const LoaderCase& c = GetParam();
  RecordingGui gui;
  // Only the first report of a file opens a box; the later ones are printed, so without the
  // capture they would be missing from the dump.
  testing::internal::CaptureStdout();
  gui.Load(write("case.gui", c.file));
  const std::string printed = testing::internal::GetCapturedStdout();
  std::string dump = gui.out.str();
  for (const auto& m : messages()) {
    // The prefix must be checked before it is cut off: substr() would drop the wrong characters
    // from a message that starts otherwise, and throws if the message is shorter than the prefix.
    ASSERT_EQ(m.rfind(kBlad, 0), 0u) << m;
    dump += "! " + m.substr(kBlad.size()) + "\n";
  }
  // Added after the boxes because the box holds the file's first report, which keeps the reports
  // in the order they were made. printedReports() has already matched the prefix, so cutting it
  // needs no further check.
  for (const auto& line : printedReports(printed)) dump += "! " + line.substr(kBlad.size()) + "\n";
  EXPECT_EQ(dump, c.dump) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, LoaderDump, ::testing::ValuesIn(kLoaderCases), NamedByLabel());

class Loader : public GuiTest {};

TEST_F(Loader, PathsResolveFromTheFileFolderAndTheFolderComesBack) {
  // Lines of a text file are counted from 1 in the [file|line] form: 2 gives "second", while 0 is
  // out of range and gives the placeholder text. The name texts.txt has no folder, so it is found
  // only if the loader works from the folder of screen.gui.
  write("screen/texts.txt", "first\nsecond\n");
  const std::string file = write("screen/screen.gui",
                                 "TEXT a {\n TXT = \"[texts.txt|2]\"\n}\n"
                                 "TEXT b {\n TXT = \"[texts.txt|0]\"\n}\n"
                                 "TEXT c {\n TXT = \"[\"\n}\n"
                                 "BUTTON bad {\n TYP = text_button\n}\n");
  const std::string before = plat::currentDir();
  TGuiPtr gui = loadGui(file);
  EXPECT_EQ(plat::currentDir(), before);
  // Asked for as "A" though the file says "a": names are looked up without regard to case.
  EXPECT_EQ(gui->getItemAs<TText>("A")->_txt, "second");
  EXPECT_EQ(gui->getItemAs<TText>("b")->_txt, "(BEYOND TEXT ARRAY LENGTH!)");
  EXPECT_EQ(gui->getItemAs<TText>("c")->_txt, "[");
  // The unknown type left an empty place that every operation skips.
  ASSERT_EQ(gui->_listaObiektow.size(), 4u);
  // The empty place keeps the list in step with the declarations, so code that walks
  // _listaObiektow has to expect null elements.
  EXPECT_EQ(gui->_listaObiektow[3], nullptr);
  EXPECT_EQ(gui->getItem("bad"), nullptr);
  gui->update();
  gui->draw();
  // The whole list is compared, so this also shows that the out-of-range line and the lone bracket
  // opened no box.
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "Unknown button type : 'text_button' !"});
}

TEST_F(Loader, EndlesslyNestedMenuLinesAreRefusedNotRecursedInto) {
  // Each line of words without "=" inside a bar opens one more nested
  // declaration; a long run of them must not run the stack dry.
  std::string file = "BAR b {\n FONT = f\n MENU ok {\n TITLE = T\n }\n";
  // The words a and b serve as kind and name, and c stands where the opening brace belongs, so
  // each line goes one level deeper: 200000 levels if nothing stopped it.
  for (int k = 0; k < 200000; ++k) file += " a b c\n";
  file += "}\n";
  RecordingGui gui;
  gui.Load(write("deep.gui", file));
  // The menu read before the run survives, and the whole run leaves a single lost place, not one
  // for each level.
  EXPECT_EQ(gui.out.str(), "BAR b\n  FONT = f\n  [MENU ok]\n    TITLE = T\n  (lost)\n");
  EXPECT_EQ(messages(),
            std::vector<std::string>{kBlad + "Za gleboko zagniezdzona deklaracja : a b"});
}

// A damaged file opens one box however many of its lines are bad (the rest
// of its reports go to standard output); each damaged file opens its own.
TEST_F(Loader, ADamagedFileOpensOneBox) {
  // The two counts are totals over all files of a case, not per file.
  struct Case {
    const char* what;
    std::vector<std::string> files;
    size_t boxes, printed;
  } cases[] = {
      {"an undamaged file", {"TEXT a {\n TXT = x\n}\n"}, 0, 0},
      {"one bad line", {"TEXT a {\n TXT x\n}\n"}, 1, 0},
      {"a thousand bad lines",
       {[] {
         std::string text;
         // Three words a line make 3000 words. The first three open the declaration; the other 999
         // groups are read as entries with "a" in the place of the sign. That makes 999 reports:
         // one box and 998 printed lines.
         for (int i = 0; i < 1000; ++i) text += "TEXT a {\n";
         return text;
       }()},
       1,
       998},
      {"two damaged files",
       {"TEXT a {\n TXT x\n}\nTEXT c {\n TXT y\n}\n", "BUTTON b {\n TYP = nothing\n}\n"},
       2,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes pile up over the whole test, so each case has to start from an empty list for its
    // count to hold.
    clearMessages();
    testing::internal::CaptureStdout();
    for (size_t i = 0; i < c.files.size(); ++i)
      loadGui(write("damaged" + std::to_string(i) + ".gui", c.files[i]));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(messages().size(), c.boxes);
    EXPECT_EQ(printedReports(printed).size(), c.printed);
  }
  // A report outside a file's load still opens its box.
  clearMessages();
  // With no load in progress the limit of one box does not apply, so both calls open one.
  errorMsg("one");
  errorMsg("two");
  EXPECT_EQ(messages().size(), 2u);
}

TEST_F(Loader, MissingFileGivesAnEmptyGui) {
  TGuiPtr gui = loadGui(path("nope.gui"));
  // Callers get a usable empty GUI, not a null pointer, when the file is missing; the box is the
  // only sign of the failure.
  ASSERT_NE(gui, nullptr);
  EXPECT_TRUE(gui->_listaObiektow.empty());
  EXPECT_EQ(messages(),
            std::vector<std::string>{kBlad + "Plik : " + plat::realPath(path("nope.gui")) +
                                     " nie istenieje!"});
  // Both calls have to cope with an empty list, and a click query for an unknown name answers 0.
  gui->update();
  EXPECT_EQ(gui->clickedItem("anything"), 0);
}

TEST_F(Loader, FontsAreFoundOnlyAboveTheirUsersAndPileUpOnReload) {
  const std::string font = monoFontPath();
  const std::string file = write("f.gui",
                                 "TEXT early {\n FONT = body\n}\n"
                                 "FONT body {\n URL = \"" +
                                     font +
                                     "\"\n SIZE = 20\n}\n"
                                     "TEXT late {\n FONT = BODY\n}\n");
  TGuiPtr gui = loadGui(file);
  // Declarations are handled from top to bottom, so the label above the FONT finds nothing and
  // stays without a font, while the one below finds it, even written as BODY.
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "Nie znaleziono czcionki : body"});
  EXPECT_EQ(gui->getItemAs<TText>("early")->_font, nullptr);
  ASSERT_EQ(gui->_fonts.size(), 1u);
  EXPECT_EQ(gui->getItemAs<TText>("late")->_font, gui->_fonts[0]->_font);
  EXPECT_EQ(plat::fontSize(gui->_fonts[0]->_font), 20);

  // A second load gives the same widgets once and the fonts twice; the first
  // ones are found, by the earlier label too.
  clearMessages();
  // Held before the reload so that the test can tell the old font from the new one of the same
  // name.
  const TVGMFontPtr first = gui->_fonts[0];
  gui->reload();
  // The reload replaces the widgets but appends to the fonts, so the counts go from 2 and 1 to 2
  // and 2.
  EXPECT_EQ(gui->_listaObiektow.size(), 2u);
  ASSERT_EQ(gui->_fonts.size(), 2u);
  EXPECT_EQ(TVGMFont::getByID("body", gui.get()), first);
  // The font of the first load is already registered when this label is read again, so the lookup
  // that failed before now succeeds and no report follows.
  EXPECT_EQ(gui->getItemAs<TText>("early")->_font, first->_font);
  EXPECT_TRUE(messages().empty());
}

struct FontCase : CaseLabel {
  const char* body;  // %F stands for the font file
  int size;          // 0: nothing registered; -1: registered without a font
  // Written without the common prefix, which the test adds. An empty list is a check too: the
  // declaration must then report nothing.
  std::vector<std::string> reports;
};

class FontDeclaration : public GuiTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontDeclaration, RegistersOrReports) {
  const FontCase& c = GetParam();
  std::string body = c.body;
  // Replaces only the first %F, so a row may hold one at most.
  if (auto at = body.find("%F"); at != std::string::npos) body.replace(at, 2, monoFontPath());
  TGuiPtr gui = loadGui(write("font.gui", "FONT f {\n" + body + "}\n"));
  if (c.size == 0) {
    EXPECT_TRUE(gui->_fonts.empty()) << c.what;
  } else if (c.size < 0) {
    ASSERT_EQ(gui->_fonts.size(), 1u) << c.what;
    EXPECT_EQ(gui->_fonts[0]->_font, nullptr) << c.what;
  } else {
    ASSERT_EQ(gui->_fonts.size(), 1u) << c.what;
    EXPECT_EQ(plat::fontSize(gui->_fonts[0]->_font), c.size) << c.what;
  }
  std::vector<std::string> reports;
  for (const auto& r : c.reports) reports.push_back(kBlad + r);
  EXPECT_EQ(messages(), reports) << c.what;
}

// Two rows show how keys combine. SIZE without a URL registers nothing. A URL that fails is
// reported but does not end the declaration, so the good URL after it still gives a font, at the
// default 12 pixels.
INSTANTIATE_TEST_SUITE_P(
    Keys, FontDeclaration,
    ::testing::Values(FontCase{"URL alone is 12 pixels", " URL = \"%F\"\n", 12, {}},
                      FontCase{"SIZE after URL applies", " URL = \"%F\"\n SIZE = 30\n", 30, {}},
                      FontCase{"no URL", " SIZE = 30\n", 0, {"Nie podano scierzki do czcionki."}},
                      FontCase{"a URL that loads nothing",
                               " URL = missing.ttf\n",
                               -1,
                               {"Nie moge znalezc czcionki : missing.ttf"}},
                      FontCase{"a bad URL before a good one",
                               " URL = missing.ttf\n URL = \"%F\"\n",
                               12,
                               {"Nie moge znalezc czcionki : missing.ttf"}}),
    NamedByLabel());

// A damaged or missing font file is said once however many GUI files declare it and however many
// widgets use it (the game's screens share a few fonts); the widgets draw in the current font.
TEST_F(Loader, AFontFileThatDoesNotLoadIsReportedOncePerFile) {
  // This file exists but holds no font, while gone.ttf below does not exist at all; both must lead
  // to the same report.
  const std::string damaged = write("damaged.ttf", "not a font");
  const std::string good = monoFontPath();
  const auto declare = [](const std::string& id, const std::string& url) {
    return "FONT " + id + " {\n URL = \"" + url + "\"\n SIZE = 20\n}\n";
  };
  const std::string uses = "TEXT a {\n FONT = body\n}\nTEXT b {\n FONT = body\n}\n";
  std::vector<TGuiPtr> guis;
  for (int i = 0; i < 5; ++i)
    guis.push_back(loadGui(write("screen" + std::to_string(i) + ".gui",
                                 declare("body", damaged) + declare("title", good) + uses)));
  guis.push_back(loadGui(write("other.gui", declare("body", dir_ + "/gone.ttf") + uses)));
  // Six GUI files and twelve labels give two boxes, one per font path. The memory of reported
  // paths outlives a single GUI, which is why GuiTest::SetUp() calls TVGMFont::forgetReports().
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            kBlad + "Nie moge znalezc czcionki : " + damaged,
                            kBlad + "Nie moge znalezc czcionki : " + dir_ + "/gone.ttf"}));
  for (const auto& gui : guis) {
    // The name body is registered, only without a font, so the lookup itself succeeds and adds no
    // "not found" report.
    EXPECT_EQ(gui->getItemAs<TText>("a")->_font, nullptr);
    EXPECT_EQ(gui->getItemAs<TText>("b")->_font, nullptr);
  }
  // A font declared after the damaged one in the same file still loads.
  EXPECT_NE(TVGMFont::getByID("title", guis[0].get())->_font, nullptr);
}

TEST_F(Loader, FontLookupIsPerGuiFirstMatchIgnoringCase) {
  const std::string font = monoFontPath();
  TGuiPtr gui = loadGui(write("two.gui", "FONT Title {\n URL = \"" + font +
                                             "\"\n SIZE = 14\n}\nFONT TITLE {\n URL = \"" + font +
                                             "\"\n SIZE = 16\n}\n"));
  // The ids differ only in case, yet both declarations are kept; the lookup then returns the
  // earlier one, of size 14.
  ASSERT_EQ(gui->_fonts.size(), 2u);
  EXPECT_EQ(TVGMFont::getByID("title", gui.get()), gui->_fonts[0]);
  // A lookup belongs to one GUI: with a null GUI, or one that declared no fonts, the answer is
  // null even though another GUI holds the name.
  EXPECT_EQ(TVGMFont::getByID("title", nullptr), nullptr);
  TGui other;
  EXPECT_EQ(TVGMFont::getByID("title", &other), nullptr);
}

}  // namespace

// The keys every widget shares are read the same way by every widget: a
// widget that read them on its own once drifted (a width taken from a
// POSITION with too few pieces, VISIBLE only in upper case).
TEST(SharedKeys, PositionVisibleAndActiveAreTakenOthersAreLeft) {
  struct Case {
    const char* key;
    const char* value;
    bool taken;
    int x, y, visible, active;
    size_t pieces;
  };
  // The defaults are 0 for the coordinates and 1 for visible and active, and a key leaves alone
  // what it does not concern. "7" sets x only, and y stays 0. Numbers far out of range are held to
  // kCoordReach on either side, even one too large for a 32-bit int. FONT is refused and changes
  // nothing, so the widget can read it itself.
  const Case cases[] = {
      {"POSITION", "\"120 45\"", true, 120, 45, 1, 1, 2},
      {"POSITION", "10 20 300 40", true, 10, 20, 1, 1, 4},
      {"POSITION", "7", true, 7, 0, 1, 1, 1},
      {"POSITION", "2147483647 -99999999999", true, guiparse::kCoordReach, -guiparse::kCoordReach,
       1, 1, 2},
      {"VISIBLE", "false", true, 0, 0, 0, 1, 0},
      {"VISIBLE", "True", true, 0, 0, 1, 1, 0},
      {"ACTIVE", "no", true, 0, 0, 1, 0, 0},
      {"FONT", "f1", false, 0, 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    // take() stores into the object, so each row needs a fresh one or the values of the row before
    // would remain.
    guiparse::SharedKeys keys;
    EXPECT_EQ(keys.take(c.key, c.value), c.taken) << c.key << " " << c.value;
    EXPECT_EQ(keys.x, c.x) << c.key << " " << c.value;
    EXPECT_EQ(keys.y, c.y) << c.key << " " << c.value;
    EXPECT_EQ(keys.visible, c.visible) << c.key << " " << c.value;
    EXPECT_EQ(keys.active, c.active) << c.key << " " << c.value;
    // The piece count is kept apart from x and y so that a widget can tell whether a width was
    // given: "10 20 300 40" has four pieces, "7" only one.
    EXPECT_EQ(keys.position.size(), c.pieces) << c.key << " " << c.value;
  }
}
