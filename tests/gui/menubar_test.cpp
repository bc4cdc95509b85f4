// Menu bars: the BAR declaration and its menus, the layout along the bar, the
// mouse sequence that opens a menu and chooses a command, switching, closing,
// submenus, paths to entries, and drawing with whole, partial or no themes.
#include "case_name.h"
#include "gui/belka.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "themefixture.h"

namespace {

constexpr uint32_t kPieceColour = 0x3060A0;  // every bar and box piece of the test theme

class MenuBar : public ThemeTest {
 protected:
  // A bar at (100, 50), 400 wide, in a monospaced 10 px font.
  TBelkaPtr load(const std::string& barKeys, const std::string& menus, bool theme = true) {
    if (theme) writeTheme("t");
    gui = loadGui(
        write("m.gui", "FONT mono {\n URL = \"" + monoFontPath() + "\"\n SIZE = 10\n}\n" +
                           (theme ? "THEME t {\n URL = t/theme.txt\n}\n" : "") +
                           "BAR bar {\n POSITION = \"100 50\"\n WIDTH = 400\n FONT = mono\n" +
                           barKeys + menus + "}\n"));
    plat::setImageFont(monoFont(10));
    fh = plat::textHeight("");
    cw = plat::textWidth("M");
    return gui->getItemAs<TBelka>("bar");
  }
  TBelkaPtr loadStandard() {
    return load(" TEMAT = t\n",
                " MENU game {\n  TITLE = Game\n  COMMAND = \"new|New match\"\n"
                "  COMMAND = \"Quit|Quit\"\n  MENU more {\n   TITLE = More\n"
                "   COMMAND = \"help|Help\"\n  }\n }\n"
                " MENU opts {\n  TITLE = Options\n  COMMAND = \"snd|Sound\"\n }\n");
  }

  // One frame with the mouse at (x, y); what the GUI recorded.
  struct Seen {
    std::string clicked, over;
    int pressLeft;  // the press flag after the update: 0 when the bar took it
  };
  Seen frame(int x, int y, int pressed = 0) {
    resetMouse(x, y, pressed);
    gui->update();
    return {gui->_clicked, gui->_over, mouse.leftPressed};
  }
  // The middle of an entry's caption on screen.
  static std::pair<int, int> at(const TBarTitle& e) {
    return {static_cast<int>(e.dim.x + 100 + 2), static_cast<int>(e.dim.y + 50 + e.dim.h / 2)};
  }
  Seen frameAt(const TBarTitle& e, int pressed = 0) {
    const auto [x, y] = at(e);
    return frame(x, y, pressed);
  }
  TMenu& menu(const TBelka& bar, size_t i) { return *bar._menusList.at(i); }
  TBarTitle& entry(const TMenu& m, size_t i) { return *m._barTitles.at(i); }
  uint32_t pixel(int x, int y) { return plat::grabFramebuffer()->readPixel(x, y) & 0xFFFFFF; }

  TGuiPtr gui;
  int fh = 0, cw = 0;
};

TEST_F(MenuBar, Layout) {
  TBelkaPtr bar = loadStandard();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(bar->_class, VGM_bar);
  EXPECT_FLOAT_EQ(bar->dim.h, kBarHeight);
  EXPECT_FLOAT_EQ(bar->_widthScale, 400 - 2 * kBarEnd);
  ASSERT_EQ(bar->_menusList.size(), 2u);

  TMenu& game = menu(*bar, 0);
  TMenu& opts = menu(*bar, 1);
  const float titleY = static_cast<float>(kBarHeight / 2 - fh / 2);
  // Titles from 10 px after the bar's left end, 30 px apart, centred on the bar.
  EXPECT_FLOAT_EQ(game.dim.x, 10);
  EXPECT_FLOAT_EQ(game.dim.y, titleY);
  EXPECT_FLOAT_EQ(opts.dim.x, 10 + 4 * cw + 30);
  EXPECT_EQ(game._first, 1);
  EXPECT_EQ(game._parent, nullptr);
  EXPECT_FLOAT_EQ(game._alpha, 1);

  // Items: two blanks in front of the caption, one font height + 1 apart,
  // 10 px inside a box that starts 1.5 font heights below the title.
  ASSERT_EQ(game._barTitles.size(), 3u);
  EXPECT_EQ(entry(game, 0).title, "  New match");
  EXPECT_EQ(entry(game, 0).id, "new");
  const int widest = 11 * cw + 2 * cw;  // "  New match" and "* "
  EXPECT_FLOAT_EQ(game._comRect.x, 10);
  EXPECT_FLOAT_EQ(game._comRect.y, titleY + 1.5f * fh);
  EXPECT_FLOAT_EQ(game._comRect.w, widest + 40);
  EXPECT_FLOAT_EQ(game._comRect.h, fh / 2 + 3 * (fh + 1));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(entry(game, i).dim.x, 20) << i;
    EXPECT_FLOAT_EQ(entry(game, i).dim.y, static_cast<int>(game._comRect.y) + i * (fh + 1)) << i;
    EXPECT_FLOAT_EQ(entry(game, i).dim.w, widest) << i;
    EXPECT_FLOAT_EQ(entry(game, i)._alpha, 0) << i;
  }

  // A submenu's box starts beside its line, level with it.
  auto& more = dynamic_cast<TMenu&>(entry(game, 2));
  EXPECT_EQ(more._first, 0);
  EXPECT_EQ(more._parent, &game);
  EXPECT_FLOAT_EQ(more._comRect.x, 20 + widest);
  EXPECT_FLOAT_EQ(more._comRect.y, more.dim.y);
  EXPECT_FLOAT_EQ(entry(more, 0).dim.x, 20 + widest + 10);
}

// Hover a title, click it, hover a command, click it: the command's id is
// the GUI's clicked and hovered id and every box of the bar closes.
TEST_F(MenuBar, ChoosingACommand) {
  TBelkaPtr bar = loadStandard();
  TMenu& game = menu(*bar, 0);
  TBarTitle& newMatch = entry(game, 0);

  Seen s = frameAt(game);
  EXPECT_EQ(s.over, "");      // titles never report
  EXPECT_EQ(game._dBoxA, 0);  // nothing opens on hovering with no menu open

  s = frameAt(game, 1);
  EXPECT_EQ(s.clicked, "");
  EXPECT_EQ(s.pressLeft, 0);  // the bar took the press
  EXPECT_EQ(game._dBoxA, 1);
  EXPECT_EQ(bar->_actualMenu, &game);
  EXPECT_EQ(newMatch._dAlpha, 1);

  s = frameAt(newMatch);
  EXPECT_EQ(s.over, "new");
  EXPECT_EQ(s.clicked, "");
  for (int i = 0; i < 17; ++i) frameAt(newMatch);  // fully open
  EXPECT_EQ(game._boxA, 1);

  s = frameAt(newMatch, 1);
  EXPECT_EQ(s.clicked, "new");
  EXPECT_EQ(s.over, "new");
  EXPECT_EQ(s.pressLeft, 0);
  EXPECT_EQ(gui->clickedItem("NEW"), 1);
  EXPECT_TRUE(bar->_clickedOp.empty());  // emptied once the GUI had it
  for (const auto& m : bar->_menusList) EXPECT_EQ(m->_dBoxA, 0) << m->id;
  for (const auto& e : game._barTitles) EXPECT_EQ(e->_dAlpha, 0) << e->id;
  EXPECT_EQ(bar->_actualMenu, &game);

  // The box and its lines fade out together over 17 frames.
  for (int i = 0; i < 16; ++i) frame(600, 600);
  EXPECT_GT(game._boxA, 0);
  frame(600, 600);
  EXPECT_EQ(game._boxA, 0);
  EXPECT_EQ(newMatch._alpha, 0);
  EXPECT_EQ(frame(600, 600).clicked, "");
}

TEST_F(MenuBar, SwitchingByHoverAndClosingByAClickOutside) {
  TBelkaPtr bar = loadStandard();
  TMenu& game = menu(*bar, 0);
  TMenu& opts = menu(*bar, 1);
  frameAt(game, 1);
  frameAt(opts);
  EXPECT_EQ(opts._dBoxA, 1);
  EXPECT_EQ(game._dBoxA, 0);
  EXPECT_EQ(bar->_actualMenu, &opts);

  // A press outside every box and title closes the menus and is not taken.
  const Seen s = frame(700, 500, 1);
  EXPECT_EQ(s.pressLeft, 1);
  EXPECT_EQ(opts._dBoxA, 0);
  EXPECT_EQ(bar->_actualMenu, nullptr);
  frameAt(game);
  EXPECT_EQ(game._dBoxA, 0);  // no open menu: hovering opens nothing
}

TEST_F(MenuBar, SubmenuOpensOnItsLineAndClosesWhenLeft) {
  TBelkaPtr bar = loadStandard();
  TMenu& game = menu(*bar, 0);
  auto& more = dynamic_cast<TMenu&>(entry(game, 2));
  TBarTitle& help = entry(more, 0);
  frameAt(game, 1);
  frame(600, 600);                    // the lines react from the frame after they start to fade in
  EXPECT_EQ(frameAt(more).over, "");  // a menu's line never reports
  EXPECT_EQ(more._dBoxA, 1);

  // In its box it stays open; gone from its line and its box it closes,
  // while its parent stays open.
  EXPECT_EQ(frameAt(help).over, "help");
  EXPECT_EQ(more._dBoxA, 1);
  frameAt(entry(game, 0));
  EXPECT_EQ(more._dBoxA, 0);
  EXPECT_EQ(game._dBoxA, 1);
}

TEST_F(MenuBar, EntryDeclarations) {
  testing::internal::CaptureStdout();
  TBelkaPtr bar =
      load(" TEMAT = t\n",
           " MENU m {\n  COMMAND = \"|Nothing\"\n  COMMAND = lonely\n"
           "  COMMAND = \"x|X|MONO|extra\"\n  COMMAND = \"y|Y|serif\"\n  FONT = serif\n }\n"
           " MENU empty {\n }\n");
  // The file's first report in a box, the others printed.
  auto reports = messages();
  for (const auto& line : printedReports(testing::internal::GetCapturedStdout()))
    reports.push_back(line);
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(reports, (std::vector<std::string>{kBlad + "Nieprawidlowa komenda menu : lonely",
                                               kBlad + "Nie znaleziono czcionki : y|Y|serif",
                                               kBlad + "Nie znaleziono czcionki : serif"}));
  TMenu& m = menu(*bar, 0);
  EXPECT_EQ(m.title, "NO TITLE");
  EXPECT_EQ(m._font, bar->_font);  // its own FONT was not found
  ASSERT_EQ(m._barTitles.size(), 3u);
  EXPECT_EQ(entry(m, 1).title, "  X");
  EXPECT_EQ(entry(m, 1)._font, bar->_font);
  EXPECT_EQ(entry(m, 2)._font, nullptr);  // a named font that is missing: the default

  // A menu without entries: a box half a font high and 40 + "* " wide.
  TMenu& empty = menu(*bar, 1);
  EXPECT_FLOAT_EQ(empty._comRect.h, fh / 2);
  EXPECT_FLOAT_EQ(empty._comRect.w, 40 + 2 * cw);

  // An empty id closes the menus and reports nothing; an inactive item
  // still reports.
  frameAt(m, 1);
  frame(600, 600);
  EXPECT_EQ(frameAt(entry(m, 0), 1).clicked, "");
  EXPECT_EQ(m._dBoxA, 0);
  frameAt(m, 1);
  frame(600, 600);
  entry(m, 1)._active = 0;
  EXPECT_EQ(frameAt(entry(m, 1), 1).clicked, "x");
}

struct PathCase {
  const char* path;
  const char* found;  // id of the entry, or "" for none
  std::vector<std::string> messages;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class MenuBarPath : public MenuBar, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MenuBarPath, GetBarTitle) {
  TBelkaPtr bar = loadStandard();
  const PathCase& c = GetParam();
  TBarTitle* e = bar->getBarTitle(c.path);
  EXPECT_EQ(e ? e->id : std::string(), c.found) << c.path;
  EXPECT_EQ(messages(), c.messages) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuBarPath,
    ::testing::Values(PathCase{"GAME:new", "new", {}}, PathCase{"game:more:help", "help", {}},
                      PathCase{"game:more", "more", {}}, PathCase{"game:new:deeper", "new", {}},
                      PathCase{"game:NEW", "", {}},
                      PathCase{"new", "", {kBlad + "Nie znaleziono  w belce :bar"}},
                      PathCase{"files:new", "", {kBlad + "Nie znaleziono files w belce :bar"}}),
    NamedBy<&PathCase::path>());

TEST_F(MenuBar, DrawsTheStripAndAnOpenBox) {
  TBelkaPtr bar = loadStandard();
  TMenu& game = menu(*bar, 0);
  frameAt(game, 1);
  for (int i = 0; i < 20; ++i) frame(600, 600);
  plat::setClsColor(0, 0, 0);
  plat::cls();
  gui->draw();
  EXPECT_EQ(pixel(103, 51), kPieceColour);  // left end
  EXPECT_EQ(pixel(300, 51), kPieceColour);  // stretched middle
  EXPECT_EQ(pixel(497, 51), kPieceColour);  // right end
  EXPECT_EQ(pixel(501, 51), 0u);
  // The box's right margin, clear of any caption.
  const int boxRight = static_cast<int>(game._comRect.x + game._comRect.w + 100);
  EXPECT_EQ(pixel(boxRight, static_cast<int>(game._comRect.y + 50 + 5)), kPieceColour);
  EXPECT_EQ(pixel(boxRight + 10, static_cast<int>(game._comRect.y + 50 + 5)), 0u);
}

// Without a theme, or with pieces missing, the bar and its menus still work
// and draw what they have.
TEST_F(MenuBar, IncompleteOrMissingTheme) {
  for (const bool anyTheme : {true, false}) {
    resetThemes();
    if (anyTheme)
      loadGuiTheme("t",
                   writeTheme("t", {"BELKA::srodek", "BELKA::Middle", "BELKA::U", "BELKA::LU"}),
                   nullptr);
    clearMessages();
    TBelkaPtr bar = load(anyTheme ? "" : " TEMAT = none\n",
                         " MENU game {\n  TITLE = Game\n  COMMAND = \"new|New\"\n }\n", false);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(messages(),
              anyTheme ? std::vector<std::string>{}
                       : std::vector<std::string>{kBlad + "No theme asigned for bar object!"});
    EXPECT_EQ(bar->theme != nullptr, anyTheme);
    EXPECT_FLOAT_EQ(bar->dim.h, 0);  // the middle piece gives the height
    TMenu& game = menu(*bar, 0);
    frameAt(game, 1);
    for (int i = 0; i < 20; ++i) frame(600, 600);
    plat::setClsColor(0, 0, 0);
    plat::cls();
    gui->draw();
    EXPECT_EQ(pixel(103, 51), anyTheme ? kPieceColour : 0u);
    EXPECT_EQ(frameAt(entry(game, 0), 1).clicked, "new");
  }
}

TEST_F(MenuBar, HiddenBarIsNotDrawnButStillReacts) {
  TBelkaPtr bar = load(" TEMAT = t\n VISIBLE = no\n",
                       " MENU game {\n  TITLE = Game\n  COMMAND = \"new|New\"\n }\n");
  EXPECT_EQ(bar->_v, 0);
  frameAt(menu(*bar, 0), 1);
  frame(600, 600);
  EXPECT_EQ(frameAt(entry(menu(*bar, 0), 0), 1).clicked, "new");
  plat::setClsColor(0, 0, 0);
  plat::cls();
  gui->draw();
  EXPECT_EQ(pixel(103, 51), 0u);
}

}  // namespace
