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

// A named skin of window frames, menu bars and drop-down boxes, read from a
// theme file. Windows and menu bars find theirs by name and fall back to the
// theme loaded last.
//
// Stand-in: the registry (loadGuiTheme, getTheme, the THEME declaration) works;
// reading the theme file's pieces (loadTheme and the three group loaders) is
// still to be filled in.
class TTheme {
 public:
  virtual ~TTheme() = default;

  virtual int loadTheme(const std::string& path);
  virtual int loadBelkaGFX(const TVCMFilePtr& file);
  virtual int loadSuwakGFX(const TVCMFilePtr& file);
  virtual int loadWindowGFX(const TVCMFilePtr& file);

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
