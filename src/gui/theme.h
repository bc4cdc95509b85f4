#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datafile/vcmfile.h"
#include "gui/declaration.h"
#include "gui/dim.h"
#include "platform/image.h"

class TGui;

// A named skin of window frames, menu bars and drop-down boxes (and the
// scroll bar's pieces), read from a theme file: a data file whose group
// TEMAT holds the groups OKNO, BELKA and SUWAK. Windows and menu bars find
// theirs by name and fall back to the theme loaded last. A piece the file
// lacks stays null; its users skip it.
class TTheme {
 public:
  ~TTheme() = default;

  // Reads the window and menu-bar pieces; image paths are relative to the
  // theme file's folder. The scroll-bar pieces are read only on request.
  int loadTheme(const std::string& path);
  // Window frame: oknoImg 0..8, handles on the right-hand and bottom pieces;
  // only a missing top-right corner is reported ("NO img: ").
  int loadWindowGFX(const TVCMFilePtr& file);
  // Menu bar ends and middle, barHeight, the three colours (a missing one is
  // 0, 0, 0), and the nine drop-down box pieces.
  int loadBelkaGFX(const TVCMFilePtr& file);
  // Scroll bar: the two four-cell arrow strips and the six track and knob pieces.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int loadSuwakGFX(const TVCMFilePtr& file);

  // A THEME declaration: loads the theme at its first URL entry.
  static int createFromList(const std::string& name, const TEntryList& entries, TGui* gui);

  std::string id;
  std::array<plat::ImagePtr, 9> oknoImg;
  std::array<plat::ImagePtr, 6> suwak;
  std::array<std::string, 2> suwakUrl;
  std::array<plat::ImagePtr, 2> _suwakImg;
  std::array<plat::ImagePtr, 3> bar;
  std::array<plat::ImagePtr, 9> rect;
  int barHeight = 0;
  std::optional<TRGB> backRGB;
  std::optional<TRGB> textRGB;
  std::optional<TRGB> outLineRGB;
  std::string remPath;

  // The theme loaded last; null before the first load.
  static std::shared_ptr<TTheme> _theme;
};

using TThemePtr = std::shared_ptr<TTheme>;

// Every theme ever loaded, in load order.
extern std::vector<TThemePtr> VGM_ThemesList;
// The theme loaded at start-up.
extern TThemePtr windowTheme;

// Loads, names, registers and makes current a theme; never null.
TThemePtr loadGuiTheme(const std::string& name, const std::string& path, TGui* gui);
// The first theme named `name` (ignoring case) in the gui's themes, then in
// every loaded theme; null when none.
TThemePtr getTheme(const std::string& name, const TGui* gui);
