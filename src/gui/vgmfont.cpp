#include "gui/vgmfont.h"

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/gui.h"
#include "gui/guiparse.h"
#include "platform/system.h"

std::vector<TVGMFontPtr> TVGMFont::_fontsList;

float appTimer() { return static_cast<float>(plat::millisecs()); }

int TVGMFont::createFromList(const std::string& id, const TEntryList& entries, TGui* gui) {
  auto font = std::make_shared<TVGMFont>();
  font->_id = id;
  int size = 12;
  std::string path;
  bool hasPath = false;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (key == "SIZE") {
      size = guiparse::toInt(e->_value);
    } else if (key == "URL") {
      // Tried at once, so that a bad path is reported where it stands.
      if (plat::loadImageFont(e->_value, 12, true)) {
        path = e->_value;
        hasPath = true;
      } else {
        errorMsg("Nie moge znalezc czcionki : " + e->_value);
      }
    }
  }
  if (!hasPath) {
    errorMsg("Nie podano scierzki do czcionki.");
    return 0;
  }
  // A size the font cannot take leaves the font empty; its users then draw
  // in the current font.
  font->_font = plat::loadImageFont(path, size, true);
  if (gui)
    gui->_fonts.push_back(font);
  else
    _fontsList.push_back(font);
  return 0;
}

plat::ImageFontPtr TVGMFont::fontOf(const std::string& id, const TGui* gui) {
  if (auto f = getByID(id, gui)) return f->_font;
  errorMsg("Nie znaleziono czcionki : " + id);
  return nullptr;
}

TVGMFontPtr TVGMFont::getByID(const std::string& id, const TGui* gui) {
  const auto& list = gui ? gui->_fonts : _fontsList;
  for (const auto& f : list)
    if (f && utf8::equalsNoCase(f->_id, id)) return f;
  return nullptr;
}
