/*
 * Builds a menu bar from its declaration, lays its menus out in a row, and draws and updates them.
 * createFromList reads the bar's own keys, createBar makes the strip, createMenus turns the nested
 * declarations into a tree of menus and commands, and _poukladajMenu places the top-level titles.
 * The tree is owned downwards through shared pointers, while menus and commands point back to the
 * bar and their parent with raw pointers, so the bar must outlive them. The option ids belong to
 * one update: updateMe empties them before it updates the menus.
 */
#include "gui/belka.h"

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/guiparse.h"
#include "gui/theme.h"
#include "gui/vgmfont.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"

namespace {

plat::ImagePtr barPiece(const std::shared_ptr<TTheme>& theme, int i) {
  // The theme may be null here; the bar then has no piece to draw or measure.
  return theme ? theme->bar[i] : nullptr;
}

}  // namespace

void TBelka::_clean() {
  _clickedOp.clear();
  _overOp.clear();
}

void TBelka::updateMe(float ox, float oy) {
  // Clearing has to come first: an id recorded while the menus update then lasts until the next
  // update, whereas clearing afterwards would lose it.
  _clean();
  _updateMenus(ox, oy);
}

void TBelka::_updateMenus(float, float) {
  for (const auto& m : _menusList)
    if (m) m->update();
}

void TBelka::_zwinMenusy() {
  for (const auto& m : _menusList)
    if (m) m->_zwin();
}

void TBelka::__CLICK(const std::string& id) {
  _zwinMenusy();
  _clickedOp = id;
  // A clicked option also counts as the one under the mouse, so both ids agree until the next
  // _clean.
  _overOp = id;
}

void TBelka::__OVER(const std::string& id) { _overOp = id; }

void TBelka::_drawMenus() {
  for (const auto& m : _menusList)
    if (m) m->draw();
}

void TBelka::draw(float, float) {
  const float s = _scale;
  const float x = dim.x;
  const float y = dim.y;
  const float w0 = static_cast<float>(plat::imageWidth(barPiece(theme, 0)));
  plat::setAlpha(_alpha);
  plat::setScale(s, s);
  plat::drawImage(barPiece(theme, 0), x, y);
  // The middle piece is stretched sideways by _widthScale, which fills the gap when the piece is
  // one pixel wide.
  plat::setScale(s * _widthScale, s);
  plat::drawImage(barPiece(theme, 1), x + w0 * s, y);
  plat::setScale(s, s);
  plat::drawImage(barPiece(theme, 2), x + w0 * s + _widthScale, y);
  // The captions keep the bar's scale; boxes and lines use their own alphas.
  _drawMenus();
}

void TBelka::getReady() {
  // A bar 200 wide with two ends of 10 gets a stretch of 180. It needs dim.w and the theme, so
  // createBar sets those before calling it.
  _widthScale = dim.w - static_cast<float>(plat::imageWidth(barPiece(theme, 0)) +
                                           plat::imageWidth(barPiece(theme, 2)));
}

void TBelka::_poukladajMenu() {
  plat::setImageFont(_font);
  const float barHeight = static_cast<float>(theme ? theme->barHeight : 0);
  float x = 10;
  // Centres the titles vertically in whole pixels: a bar 25 high and a text height of 15 give 12.5
  // - 7 = 5.5, cut to 5.
  const float y = static_cast<float>(
      static_cast<int>(barHeight / 2 - static_cast<float>(plat::textHeight("") / 2)));
  for (const auto& m : _menusList) {
    if (!m) continue;
    m->dim = createSimpleDim(static_cast<int>(x), static_cast<int>(y));
    m->_comRect = TDim{};
    m->_createRect();
    m->_alpha = m->_dAlpha = 1;
    m->_active = 1;
    m->_setRect(0);
    m->_parent = nullptr;  // a top-level menu hangs from the bar
    // Measured in the font _setRect left current (its last entry's).
    x += static_cast<float>(plat::textWidth(m->title) + 30);
    m->getReady(0);
  }
}

TBarTitle* TBelka::getBarTitle(const std::string& path) {
  // Splits at the first colon only: "file:recent:clear" looks for the menu "file" and passes
  // "recent:clear" on to it, so deeper levels are resolved by the menu itself.
  const size_t colon = path.find(':');
  const std::string head = colon == std::string::npos ? std::string() : path.substr(0, colon);
  const std::string rest = colon == std::string::npos ? path : path.substr(colon + 1);
  for (const auto& m : _menusList)
    if (m && utf8::equalsNoCase(m->id, head)) return m->getBarTitle(rest);
  errorMsg("Nie znaleziono " + head + " w belce :" + _id);
  return nullptr;
}

TMenuPtr TBelka::getMenu(const std::vector<TDeclItemPtr>& body, const std::string& name, int first,
                         TGui* gui) {
  auto menu = std::make_shared<TMenu>();
  menu->_belka = this;
  menu->id = name;
  menu->_first = first;
  bool ownFont = false;
  for (const auto& item : body) {
    if (auto nested = std::dynamic_pointer_cast<TSmallObject>(item)) {
      // Nested declarations recurse with `first` 0, while createMenus passes 1 for the top level.
      // The parent link is set here because the recursive call does not know its caller.
      TMenuPtr sub = getMenu(nested->_tokeny, nested->_name, 0, gui);
      sub->_parent = menu.get();
      menu->_barTitles.push_back(sub);
      continue;
    }
    auto entry = std::dynamic_pointer_cast<TSimpleEntry>(item);
    if (!entry) continue;  // a submenu that lost its closing brace
    const std::string key = guiparse::upper(entry->_typ);
    if (key == "TITLE") {
      menu->title = usunCytat(entry->_value);
    } else if (key == "COMMAND") {
      // "save|Save game|small" gives the id "save", the caption "Save game" and the font id
      // "small"; the third field is optional.
      const auto fields = rozbijTekst(usunCytat(entry->_value), "|");
      if (fields.size() < 2) {
        // Without a caption there is no line to show.
        errorMsg("Nieprawidlowa komenda menu : " + entry->_value);
        continue;
      }
      auto command = std::make_shared<TBarTitle>();
      command->id = fields[0];
      command->title = "  " + fields[1];  // room for the "* " check mark
      command->_font = _font;
      if (fields.size() >= 3) {
        auto f = TVGMFont::getByID(fields[2], gui);
        // A third field replaces the bar's font even when the lookup fails: the command is then
        // kept with a null font.
        command->_font = f ? f->_font : nullptr;
        if (!f) errorMsg("Nie znaleziono czcionki : " + entry->_value);
      }
      command->_belka = this;
      command->_parent = menu.get();
      menu->_barTitles.push_back(command);
    } else if (key == "FONT") {
      // This font goes to the menu itself. Its commands take the bar's font or the one in their
      // third field, and a failed lookup leaves the menu's font as it was.
      if (auto f = TVGMFont::fontOf(entry->_value, gui)) {
        menu->_font = f;
        ownFont = true;
      }
    }
  }
  if (!ownFont) menu->_font = _font;
  return menu;
}

std::vector<TMenuPtr> TBelka::createMenus(const TNestedList& nested, TGui* gui) {
  std::vector<TMenuPtr> menus;
  for (const auto& decl : nested)
    if (decl) menus.push_back(getMenu(decl->_tokeny, decl->_name, 1, gui));
  return menus;
}

std::shared_ptr<TBelka> createBar(const std::string& name, int x, int y, int width,
                                  const std::shared_ptr<TTheme>& theme,
                                  const plat::ImageFontPtr& font, int visible, int active) {
  auto bar = std::make_shared<TBelka>();
  bar->dim = createSimpleDim(x, y);
  bar->dim.w = static_cast<float>(width);
  bar->dim.h = static_cast<float>(theme ? theme->barHeight : 0);
  bar->theme = theme;
  bar->_id = name;
  bar->_class = VGM_bar;
  bar->_font = font;
  bar->_v = visible;
  bar->_a = active;
  bar->getReady();
  return bar;
}

std::shared_ptr<TBelka> TBelka::createFromList(const std::string& name, const TEntryList& entries,
                                               const TNestedList& nested, TGui* gui) {
  guiparse::SharedKeys shared;
  int width = 0;
  std::shared_ptr<TTheme> theme;
  bool hasTheme = false;
  plat::ImageFontPtr font;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (shared.take(key, e->_value)) continue;
    if (key == "TEMAT") {
      hasTheme = true;
      theme = getTheme(usunCytat(e->_value), gui);
      // A named theme that is not found falls back to the current one; the report comes only when
      // that is missing too.
      if (!theme) theme = TTheme::_theme;
      if (!theme) errorMsg("No theme asigned for bar object!");
    } else if (key == "WIDTH") {
      width = guiparse::toCoord(e->_value);
    } else if (key == "FONT") {
      if (auto f = TVGMFont::fontOf(e->_value, gui)) font = f;
    }
  }
  // Without a TEMAT key the bar takes the current theme, as a window does.
  if (!hasTheme) theme = TTheme::_theme;
  auto bar = createBar(name, shared.x, shared.y, width, theme, font, shared.visible, shared.active);
  // The menus are made after createBar because they copy the bar's font and store its address.
  // Layout comes last, as it walks the finished _menusList.
  bar->_menusList = bar->createMenus(nested, gui);
  bar->_poukladajMenu();
  return bar;
}
