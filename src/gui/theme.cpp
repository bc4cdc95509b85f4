#include "gui/theme.h"

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/gui.h"
#include "gui/guiparse.h"

TThemePtr TTheme::_theme;
std::vector<TThemePtr> VGM_ThemesList;
TThemePtr windowTheme;

int TTheme::loadTheme(const std::string&) { return 0; }

int TTheme::loadBelkaGFX(const TVCMFilePtr&) { return 0; }

int TTheme::loadSuwakGFX(const TVCMFilePtr&) { return 0; }

int TTheme::loadWindowGFX(const TVCMFilePtr&) { return 0; }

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
