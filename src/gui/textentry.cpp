#include "gui/textentry.h"

#include "datafile/textutil.h"
#include "gui/guiparse.h"
#include "gui/vgmfont.h"
#include "platform/imagefont.h"

void TTextEntry::draw(float, float) {}

void TTextEntry::updateMe(float, float) {}

std::shared_ptr<TTextEntry> TTextEntry::createFromList(const std::string& id,
                                                       const TEntryList& entries, TGui* gui) {
  int x = 0, y = 0, width = 300, maxChars = 25;
  int visible = 1, active = 1;
  TRGB colour;
  plat::ImageFontPtr font;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (key == "POSITION") {
      const auto p = guiparse::pieces(e->_value);
      x = guiparse::pieceInt(p, 0);
      y = guiparse::pieceInt(p, 1);
      if (p.size() == 3) width = guiparse::pieceInt(p, 2);
    } else if (key == "WIDTH") {
      maxChars = guiparse::toInt(e->_value);
    } else if (key == "RGB") {
      const auto p = guiparse::pieces(e->_value);
      // A red part of -1 removes the colour; the entry then draws in white.
      colour = guiparse::pieceInt(p, 0) == -1
                   ? TRGB{}
                   : createRGB(guiparse::pieceInt(p, 0), guiparse::pieceInt(p, 1),
                               guiparse::pieceInt(p, 2));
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
  auto entry = std::make_shared<TTextEntry>();
  entry->_font = font;
  entry->dim = createSimpleDim(x, y);
  plat::setImageFont(font);
  entry->dim.h = static_cast<float>(plat::textHeight("A"));
  entry->dim.w = static_cast<float>(width);
  entry->_curWidth = static_cast<float>(plat::textWidth("A"));
  entry->_curHeight = entry->dim.h;
  entry->_maxZnakow = maxChars;
  entry->_v = visible;
  entry->_a = active;
  entry->_id = id;
  entry->_class = VGM_textEntry;
  entry->rgb = colour;
  return entry;
}
