#include "gui/vgmfont.h"

#include <set>

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/gui.h"
#include "gui/guiparse.h"
#include "platform/system.h"

std::vector<TVGMFontPtr> TVGMFont::_fontsList;

namespace {

// The font files already reported as not loading. Most GUI files name the same
// few fonts, so a damaged one would otherwise give a box for every file.
std::set<std::string>& reportedFonts() {
  static std::set<std::string> reported;
  return reported;
}

}  // namespace

void TVGMFont::forgetReports() { reportedFonts().clear(); }

float appTimer() { return static_cast<float>(plat::millisecs()); }

int TVGMFont::createFromList(const std::string& id, const TEntryList& entries, TGui* gui) {
  auto font = std::make_shared<TVGMFont>();
  font->_id = id;
  int size = 12;
  std::string path;
  bool hasPath = false;
  bool badPath = false;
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
        badPath = true;
        if (reportedFonts().insert(e->_value).second)
          errorMsg("Nie moge znalezc czcionki : " + e->_value);
      }
    }
  }
  if (!hasPath && !badPath) {
    errorMsg("Nie podano scierzki do czcionki.");
    return 0;
  }
  // A size the font cannot take, or a file that does not load, leaves the font
  // empty; its users then draw in the current font, without a word each.
  if (hasPath) font->_font = plat::loadImageFont(path, size, true);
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
