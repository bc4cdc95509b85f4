#include "gui/window.h"

#include "datafile/textutil.h"
#include "gui/guiparse.h"
#include "gui/theme.h"

void TControl::draw(float ox, float oy) { rysujObiekty(ox, oy); }

void TControl::updateMe(float ox, float oy) { updateObiekty(ox, oy); }

void TControl::rysujObiekty(float ox, float oy) {
  for (const auto& w : listaObiektow)
    if (w) w->draw(dim.x + ox, dim.y + oy);
}

void TControl::updateObiekty(float ox, float oy) {
  for (const auto& w : listaObiektow)
    if (w) w->update(dim.x + ox, dim.y + oy);
}

void TControl::dodajObiekt(const TGuiObjectPtr& widget) { listaObiektow.push_back(widget); }

void TWindow::draw(float ox, float oy) { rysujObiekty(ox, oy); }

void TWindow::updateMe(float ox, float oy) { updateObiekty(ox, oy); }

void TWindow::obliczSkale() {}

std::shared_ptr<TWindow> TWindow::CreateFromList(const std::string& name, const TEntryList& entries,
                                                 TGui* gui) {
  int x = 0, y = 0, w = 0, h = 0;
  int visible = 1, active = 1;
  std::string themeName;
  bool hasTheme = false;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (key == "POSITION") {
      const auto p = guiparse::pieces(e->_value);
      x = guiparse::pieceInt(p, 0);
      y = guiparse::pieceInt(p, 1);
      w = guiparse::pieceInt(p, 2);
      h = guiparse::pieceInt(p, 3);
    } else if (key == "THEME") {
      themeName = e->_value;
      hasTheme = true;
    } else if (key == "VISIBLE") {
      visible = guiparse::isTrue(e->_value);
    } else if (key == "ACTIVE") {
      active = guiparse::isTrue(e->_value);
    }
  }
  auto window = std::make_shared<TWindow>();
  window->_id = name;
  window->_class = VGM_window;
  window->dim = createDim(x, y, w, h);
  window->_v = visible;
  window->_a = active;
  window->theme = hasTheme ? getTheme(themeName, gui) : nullptr;
  if (!window->theme) window->theme = TTheme::_theme;
  if (!window->theme) errorMsg("No theme for window object!");
  return window;
}
