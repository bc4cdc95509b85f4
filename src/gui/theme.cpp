#include "gui/theme.h"

#include <climits>
#include <filesystem>

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/gui.h"
#include "gui/guiparse.h"
#include "platform/files.h"
#include "platform/system.h"

TThemePtr TTheme::_theme;
std::vector<TThemePtr> VGM_ThemesList;
TThemePtr windowTheme;

namespace {

// An image entry's path taken from the theme file's folder, so a group loads
// the same pieces whatever folder is current when it runs.
std::string piecePath(const TVCMFile& file, const std::string& value) {
  if (value.empty() || std::filesystem::path(value).is_absolute()) return value;
  const std::string folder = plat::extractDir(file._realPath);
  return folder.empty() ? value : folder + "/" + value;
}

plat::ImagePtr loadPiece(const TVCMFile& file, const std::string& key) {
  const std::string value = file.getString(key);
  if (value.empty()) return nullptr;
  return plat::loadImage(piecePath(file, value));
}

// Truncated toward zero, not clamped to a colour: 12.7 gives 12. Only a
// value past the int range is held at its end.
int truncated(float v) {
  if (!(v > static_cast<float>(INT_MIN))) return v != v ? 0 : INT_MIN;
  if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

TRGB colourOf(const TVCMFile& file, const std::string& key) {
  return createRGB(truncated(file.getFloat(key, 0)), truncated(file.getFloat(key, 1)),
                   truncated(file.getFloat(key, 2)));
}

}  // namespace

int TTheme::loadTheme(const std::string& path) {
  remPath = plat::realPath(plat::currentDir());
  TVCMFilePtr file = loadVCMFile(path);
  const std::string folder = plat::extractDir(plat::realPath(path));
  if (!folder.empty()) plat::changeDir(folder);
  loadWindowGFX(file);
  loadBelkaGFX(file);
  plat::changeDir(remPath);
  return 0;
}

int TTheme::loadWindowGFX(const TVCMFilePtr& file) {
  static const char* const kKeys[9] = {
      "TEMAT::OKNO::leftUp",   "TEMAT::OKNO::Up",        "TEMAT::OKNO::rightUp",
      "TEMAT::OKNO::right",    "TEMAT::OKNO::rightdown", "TEMAT::OKNO::down",
      "TEMAT::OKNO::leftdown", "TEMAT::OKNO::left",      "TEMAT::OKNO::srodek"};
  for (int i = 0; i < 9; ++i) oknoImg[i] = loadPiece(*file, kKeys[i]);
  // The right-hand pieces hang from their right edge and the bottom pieces
  // stand on their bottom edge, so every piece drawn at a corner of the
  // window lies inside it.
  const auto handle = [](const plat::ImagePtr& img, bool right, bool bottom) {
    if (!img) return;
    plat::setImageHandle(img, right ? static_cast<float>(img->width()) : 0.0f,
                         bottom ? static_cast<float>(img->height()) : 0.0f);
  };
  handle(oknoImg[2], true, false);
  handle(oknoImg[3], true, false);
  handle(oknoImg[4], true, true);
  handle(oknoImg[5], false, true);
  handle(oknoImg[6], false, true);
  if (!oknoImg[2]) plat::notify("NO img: " + file->getString(kKeys[2]));
  return 0;
}

int TTheme::loadBelkaGFX(const TVCMFilePtr& file) {
  bar[0] = loadPiece(*file, "TEMAT::BELKA::lewo");
  bar[1] = loadPiece(*file, "TEMAT::BELKA::srodek");
  bar[2] = loadPiece(*file, "TEMAT::BELKA::prawo");
  barHeight = bar[1] ? bar[1]->height() : 0;
  textRGB = colourOf(*file, "TEMAT::BELKA::textRGB");
  outLineRGB = colourOf(*file, "TEMAT::BELKA::outLineRGB");
  backRGB = colourOf(*file, "TEMAT::BELKA::backRGB");
  static const char* const kBox[9] = {"LU", "U", "RU", "R", "RD", "D", "LD", "L", "Middle"};
  for (int i = 0; i < 9; ++i) rect[i] = loadPiece(*file, std::string("TEMAT::BELKA::") + kBox[i]);
  return 0;
}

int TTheme::loadSuwakGFX(const TVCMFilePtr& file) {
  suwakUrl[0] = file->getString("TEMAT::SUWAK::przyciskGora");
  suwakUrl[1] = file->getString("TEMAT::SUWAK::przyciskDol");
  for (int i = 0; i < 2; ++i) {
    _suwakImg[i] = nullptr;
    if (suwakUrl[i].empty()) continue;
    const std::string path = piecePath(*file, suwakUrl[i]);
    // Measured whole first: the strip is four cells side by side.
    const plat::ImagePtr whole = plat::loadImage(path);
    if (!whole) continue;
    _suwakImg[i] = plat::loadAnimImage(path, whole->width() / 4, whole->height(), 0, 4);
    plat::midHandleImage(_suwakImg[i]);
  }
  static const char* const kKeys[6] = {"pasekGora", "pasekSrodek", "pasekDol",
                                       "suwakGora", "suwakSrodek", "suwakDol"};
  for (int i = 0; i < 6; ++i) {
    suwak[i] = loadPiece(*file, std::string("TEMAT::SUWAK::") + kKeys[i]);
    if (!suwak[i]) continue;
    // Centred on the bar's line; the two bottom pieces stand on their bottom edge.
    const bool bottom = i == 2 || i == 5;
    plat::setImageHandle(suwak[i], static_cast<float>(suwak[i]->width() / 2),
                         bottom ? static_cast<float>(suwak[i]->height()) : 0.0f);
  }
  return 0;
}

int TTheme::createFromList(const std::string& name, const TEntryList& entries, TGui* gui) {
  for (const auto& e : entries) {
    if (!e || guiparse::upper(e->_typ) != "URL") continue;
    loadGuiTheme(name, e->_value, gui);
    return 0;
  }
  errorMsg("No path for theme file!");
  return 0;
}

TThemePtr loadGuiTheme(const std::string& name, const std::string& path, TGui* gui) {
  auto theme = std::make_shared<TTheme>();
  theme->loadTheme(path);
  theme->id = utf8::upper(name);
  if (gui) gui->_themes.push_back(theme);
  VGM_ThemesList.push_back(theme);
  TTheme::_theme = theme;
  return theme;
}

TThemePtr getTheme(const std::string& name, const TGui* gui) {
  const auto& own = gui ? gui->_themes : VGM_ThemesList;
  for (const auto& t : own)
    if (t && utf8::equalsNoCase(t->id, name)) return t;
  for (const auto& t : VGM_ThemesList)
    if (t && utf8::equalsNoCase(t->id, name)) return t;
  return nullptr;
}
