// Themes: the theme file's pieces, handles and colours, the registry and its
// lookup by name, the THEME declaration, and the shipped start-up theme.
#include "gui/theme.h"

#include <climits>
#include <filesystem>

#include "case_name.h"
#include "datafile/vcmfile.h"
#include "gui/gui.h"
#include "themefixture.h"

namespace {

// Loads themes from files written into the test's folder, plus the shipped one, and checks pieces,
// colours and lookup. Loading appends to the global VGM_ThemesList and makes the theme current in
// TTheme::_theme, even when the file is damaged or missing. The fixture empties both around each
// test, which is why exact list contents and sizes can be expected. Declarations in a GUI file
// reach the same registry and are also listed in the GUI's own _themes.
class Theme : public ThemeTest {};

TEST_F(Theme, PiecesHandlesAndColours) {
  const std::string file = writeTheme("t");
  TThemePtr theme = loadGuiTheme("temat1", file, nullptr);
  ASSERT_NE(theme, nullptr);
  EXPECT_TRUE(messages().empty());
  // The id is stored in capitals; the lookups further down find it under any case.
  EXPECT_EQ(theme->id, "TEMAT1");
  EXPECT_EQ(TTheme::_theme, theme);
  EXPECT_EQ(VGM_ThemesList, std::vector<TThemePtr>{theme});

  // The right-hand pieces hang from their right edge, the bottom ones stand
  // on their bottom edge.
  const int c = kCorner;
  // In the fixture's order, clockwise from the top-left corner with the middle last. The handle is
  // subtracted when drawing: a corner 10 wide with handle 10, drawn at x = 200, covers 190 to 199,
  // so the window's right edge can be passed as it is.
  const struct {
    int w, h;
    float hx, hy;
  } window[9] = {{c, c, 0, 0},  {1, c, 0, 0},  {c, c, 10, 0}, {c, 1, 10, 0}, {c, c, 10, 10},
                 {1, c, 0, 10}, {c, c, 0, 10}, {c, 1, 0, 0},  {1, 1, 0, 0}};
  for (int i = 0; i < 9; ++i) {
    ASSERT_NE(theme->oknoImg[i], nullptr) << i;
    EXPECT_EQ(theme->oknoImg[i]->width(), window[i].w) << i;
    EXPECT_EQ(theme->oknoImg[i]->height(), window[i].h) << i;
    EXPECT_EQ(theme->oknoImg[i]->handleX(), window[i].hx) << i;
    EXPECT_EQ(theme->oknoImg[i]->handleY(), window[i].hy) << i;
  }
  for (const auto& img : theme->bar) ASSERT_NE(img, nullptr);
  // Box pieces, unlike the window's, keep their handles at 0, 0 on all sides.
  for (const auto& img : theme->rect) {
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->handleX() + img->handleY(), 0);
  }
  EXPECT_EQ(theme->barHeight, kBarHeight);
  // Truncated and not clamped.
  EXPECT_EQ(theme->textRGB, createRGB(255, 200, 0));
  EXPECT_EQ(theme->outLineRGB, createRGB(1, 2, 3));
  // Written as 12.7, -4, 300 in the file: the fraction is dropped, and values outside 0 to 255 are
  // kept.
  EXPECT_EQ(theme->backRGB, createRGB(12, -4, 300));
  // The scroll bar's pieces are read only on request.
  for (const auto& img : theme->suwak) EXPECT_EQ(img, nullptr);
}

TEST_F(Theme, RelativePathsFromAnyFolderAndTheFolderComesBack) {
  writeTheme("skins/green");
  std::filesystem::create_directories(path("elsewhere"));
  // Both the theme's path and the piece paths inside it are relative, but to different folders:
  // this one, and the folder of theme.txt.
  ASSERT_TRUE(plat::changeDir(dir_));
  const std::string here = plat::currentDir();
  TThemePtr theme = loadGuiTheme("green", "skins/green/theme.txt", nullptr);
  // The loader must put the current folder back, or later relative paths in the program would
  // break.
  EXPECT_EQ(plat::currentDir(), here);
  EXPECT_NE(theme->oknoImg[8], nullptr);
  // remPath holds the folder that was current at the call, not the theme's own.
  EXPECT_EQ(theme->remPath, plat::realPath(here));

  // The group loaders take paths from the file's folder, not the current one.
  ASSERT_TRUE(plat::changeDir(path("elsewhere")));
  // A bare theme filled by one group loader, without loadGuiTheme, so nothing has changed the
  // folder on its behalf.
  TTheme other;
  other.loadWindowGFX(loadVCMFile(path("skins/green/theme.txt")));
  EXPECT_NE(other.oknoImg[0], nullptr);
}

struct Damage : CaseLabel {
  std::set<std::string> skip;  // keys left out of the file
  const char* removedPiece;    // a piece file deleted after writing, or ""
  // Replaces the fixture's three colour lines. A row that writes no textRGB expects 0, 0, 0.
  const char* colours;
  std::vector<std::string> messages;
  // 0 when the bar's middle is left out, even though its two end pieces are still in the file.
  int barHeight;
  TRGB text;
};

class ThemeDamage : public ThemeTest, public ::testing::WithParamInterface<Damage> {};

// An incomplete theme loads what it can; only a missing top-right window
// corner is reported, with its path as the file writes it.
TEST_P(ThemeDamage, LoadsWhatItCan) {
  const Damage& d = GetParam();
  const std::string file = writeTheme("t", d.skip, d.colours);
  // Deleted after the theme was written, so the file still names the piece and the report can
  // quote that path.
  if (*d.removedPiece) std::filesystem::remove(path(std::string("t/") + d.removedPiece));
  TThemePtr theme = loadGuiTheme("t", file, nullptr);
  EXPECT_EQ(messages(), d.messages) << d.what;
  EXPECT_EQ(theme->barHeight, d.barHeight) << d.what;
  EXPECT_EQ(theme->textRGB, d.text) << d.what;
  EXPECT_EQ(TTheme::_theme, theme) << d.what;
}

// A colour with too few numbers is filled up with 0, as "1, 2" gives 1, 2, 0. The 7.9 becomes 7,
// while the 20-digit values stop at INT_MAX and INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeDamage,
    ::testing::Values(Damage{"no top-right corner entry",
                             {"OKNO::rightUp"},
                             "",
                             "textRGB = 9, 8, 7\n",
                             {"NO img: "},
                             ThemeTest::kBarHeight,
                             createRGB(9, 8, 7)},
                      Damage{"top-right corner file missing",
                             {},
                             "gfx/rightUp.png",
                             "",
                             {"NO img: gfx/rightUp.png"},
                             ThemeTest::kBarHeight,
                             createRGB(0, 0, 0)},
                      Damage{"numbers past the int range are held at its ends",
                             {},
                             "",
                             "textRGB = 99999999999999999999, -99999999999999999999, 7.9\n",
                             {},
                             ThemeTest::kBarHeight,
                             createRGB(INT_MAX, INT_MIN, 7)},
                      Damage{"other pieces are not reported; no bar middle, no height",
                             {"OKNO::srodek", "OKNO::left", "BELKA::srodek", "BELKA::Middle"},
                             "",
                             "textRGB = 1, 2\n",
                             {},
                             0,
                             createRGB(1, 2, 0)}),
    NamedByLabel());

TEST_F(Theme, MissingFileIsStillNamedRegisteredAndCurrent) {
  TThemePtr theme = loadGuiTheme("gone", path("gone.txt"), nullptr);
  // The same report as for a theme without a top-right entry; the missing file gets no message of
  // its own.
  EXPECT_EQ(messages(), std::vector<std::string>{"NO img: "});
  EXPECT_EQ(theme->backRGB, createRGB(0, 0, 0));
  EXPECT_EQ(theme->barHeight, 0);
  EXPECT_EQ(getTheme("GONE", nullptr), theme);
  EXPECT_EQ(TTheme::_theme, theme);
}

TEST_F(Theme, LookupByNameAndTheThemeDeclaration) {
  writeTheme("a");
  writeTheme("b");
  // Registered before the GUI loads and owned by no GUI, so it stands for the themes shared by all
  // screens.
  TThemePtr startUp = loadGuiTheme("temat1", path("a/theme.txt"), nullptr);
  // The key is read in either case and its first occurrence wins, so missing.txt is never tried.
  // The third declaration has PATH but no URL: it is reported and adds no theme.
  TGuiPtr gui = loadGui(write("screen.gui",
                              "THEME Skin {\n url = a/theme.txt\n URL = missing.txt\n}\n"
                              "THEME skin {\n SIZE = 3\n URL = b/theme.txt\n}\n"
                              "THEME none {\n PATH = a/theme.txt\n}\n"));
  EXPECT_EQ(messages(), std::vector<std::string>{kBlad + "No path for theme file!"});
  ASSERT_EQ(gui->_themes.size(), 2u);
  // The start-up theme and the two named skin.
  EXPECT_EQ(VGM_ThemesList.size(), 3u);

  // Of two themes with one name the first is found; the last loaded is current.
  EXPECT_EQ(getTheme("SKIN", gui.get()), gui->_themes[0]);
  EXPECT_EQ(TTheme::_theme, gui->_themes[1]);
  EXPECT_NE(gui->_themes[0]->oknoImg[0], nullptr);  // the first URL was taken
  // The GUI has no theme of this name, so the start-up one in the global list is found, just as
  // without a GUI.
  EXPECT_EQ(getTheme("Temat1", gui.get()), startUp);
  EXPECT_EQ(getTheme("Temat1", nullptr), startUp);
  EXPECT_EQ(getTheme("none", gui.get()), nullptr);
}

TEST_F(Theme, ShippedStartUpTheme) {
  const std::string file = std::string(VANTORRA_SOURCE_DIR) + "/game/gfx/gui/window/temat1.txt";
  TThemePtr theme = loadGuiTheme("temat1", file, nullptr);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages().empty()) << messages().front();
  const auto& w = theme->oknoImg;
  for (const auto& img : w) ASSERT_NE(img, nullptr);
  for (const auto& img : theme->bar) ASSERT_NE(img, nullptr);
  for (const auto& img : theme->rect) ASSERT_NE(img, nullptr);
  ASSERT_TRUE(theme->textRGB && theme->backRGB && theme->outLineRGB);

  // Stretched pieces are one pixel across the stretch, and corners and edges
  // agree in thickness, so frames close without gaps.
  const auto edgesFit = [](const std::array<plat::ImagePtr, 9>& p) {
    EXPECT_EQ(p[1]->width(), 1);
    EXPECT_EQ(p[5]->width(), 1);
    EXPECT_EQ(p[3]->height(), 1);
    EXPECT_EQ(p[7]->height(), 1);
    // A product of 1 means the middle is one pixel both ways, as it is stretched in both
    // directions.
    EXPECT_EQ(p[8]->width() * p[8]->height(), 1);
    // Indices 0, 1, 2 run along the top, 3 is right, 4 to 6 the bottom and 7 left. Horizontal
    // edges must match a neighbouring corner in height, vertical ones in width.
    EXPECT_EQ(p[1]->height(), p[0]->height());
    EXPECT_EQ(p[5]->height(), p[6]->height());
    EXPECT_EQ(p[7]->width(), p[0]->width());
    EXPECT_EQ(p[3]->width(), p[2]->width());
  };
  edgesFit(w);
  // The box pieces follow the same nine-piece order, so one check serves both.
  edgesFit(theme->rect);
  EXPECT_EQ(theme->bar[1]->width(), 1);
  EXPECT_EQ(theme->barHeight, theme->bar[0]->height());

  // The scroll bar is a separate step that takes the parsed file again; loadGuiTheme leaves these
  // pieces null.
  theme->loadSuwakGFX(loadVCMFile(file));
  EXPECT_TRUE(messages().empty());
  for (const auto& strip : theme->_suwakImg) {
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->frames(), 4);
  }
  for (const auto& img : theme->suwak) ASSERT_NE(img, nullptr);
  // Pieces 1 and 4 are the ones stretched along the bar's height, hence one pixel tall.
  EXPECT_EQ(theme->suwak[1]->height(), 1);
  EXPECT_EQ(theme->suwak[4]->height(), 1);
}

}  // namespace
