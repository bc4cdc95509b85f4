#include "gui/belka.h"

#include "datafile/textutil.h"
#include "gui/guiparse.h"
#include "gui/theme.h"
#include "gui/vgmfont.h"

void TBelka::draw(float, float) {}

void TBelka::updateMe(float, float) {
  _clickedOp.clear();
  _overOp.clear();
}

void TBelka::_clean() {
  _clickedOp.clear();
  _overOp.clear();
}

std::shared_ptr<TBelka> TBelka::createFromList(const std::string& name, const TEntryList& entries,
                                               const TNestedList& nested, TGui* gui) {
  int x = 0, y = 0, width = 0, visible = 1, active = 1;
  std::string themeName;
  bool hasTheme = false;
  plat::ImageFontPtr font;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (key == "POSITION") {
      const auto p = guiparse::pieces(e->_value);
      x = guiparse::pieceInt(p, 0);
      y = guiparse::pieceInt(p, 1);
    } else if (key == "TEMAT") {
      themeName = e->_value;
      hasTheme = true;
    } else if (key == "WIDTH") {
      width = guiparse::toInt(e->_value);
    } else if (key == "FONT") {
      if (auto f = TVGMFont::getByID(e->_value, gui))
        font = f->_font;
      else
        errorMsg("Nie znaleziono czcionki : " + e->_value);
    } else if (key == "VISIBLE") {
      visible = guiparse::isTrue(e->_value);
    } else if (key == "ACTIVE") {
      active = guiparse::isTrue(e->_value);
    }
  }
  auto bar = std::make_shared<TBelka>();
  bar->_id = name;
  bar->_class = VGM_bar;
  bar->dim = createSimpleDim(x, y);
  bar->dim.w = static_cast<float>(width);
  bar->_v = visible;
  bar->_a = active;
  bar->_font = font;
  bar->theme = hasTheme ? getTheme(themeName, gui) : nullptr;
  if (!bar->theme) bar->theme = TTheme::_theme;
  if (bar->theme)
    bar->dim.h = static_cast<float>(bar->theme->barHeight);
  else
    errorMsg("No theme asigned for bar object!");
  for (const auto& decl : nested) {
    if (!decl) continue;  // a menu that lost its closing brace
    auto menu = std::make_shared<TMenu>();
    menu->id = decl->_name;
    menu->_belka = bar.get();
    menu->_declaration = decl;
    menu->_font = font;
    bar->_menusList.push_back(menu);
  }
  return bar;
}
