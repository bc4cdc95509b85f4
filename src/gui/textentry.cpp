/*
 * Runs a one-line input field: updateMe turns character codes into edits of `_txt` and times the
 * caret, and draw shows the text with the caret behind it. createFromList reads a declaration and
 * leaves the building to createTextEntry, which measures the font to size the field and its caret.
 * The blink state passes from updateMe to draw through `_trigger`, so the caret stands still when
 * updates stop.
 */
#include "gui/textentry.h"

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/animdata.h"
#include "gui/guiparse.h"
#include "gui/textdraw.h"
#include "gui/vgmfont.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/input.h"

namespace {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
}  // namespace

void TTextEntry::updateMe(float, float) {
  const int code = plat::getChar();
  if (code == kBackspace) {
    // Erases from the first byte of the last character, so a letter of several bytes goes as a
    // whole.
    if (!_txt.empty()) _txt.erase(utf8::lastCharStart(_txt, 0, _txt.size()));
  } else if (code == kEnter) {
    _clicked = 1;
  } else if (code != 0) {
    // Any other code, control characters included, counts as typed.
    if (static_cast<int>(utf8::length(_txt)) < _maxZnakow)
      _txt += utf8::encode(static_cast<char32_t>(code));
  }
  const float now = appTimer();
  if (now > static_cast<float>(_czas)) {
    // The next change is timed from now and not from the missed deadline, so a long pause causes
    // one change instead of a burst.
    _czas = animDeadline(now, _interwal);
    _trigger = _trigger ? 0 : 1;
  }
}

void TTextEntry::draw(float ox, float oy) {
  plat::setScale(_scale, _scale);
  plat::setAlpha(_alpha);
  plat::setColor(rgb.r, rgb.g, rgb.b);
  // Must be set before the widths below are measured.
  plat::setImageFont(_font);
  const float x = dim.x + ox;
  const float y = dim.y + oy;
  std::string shown = _txt;
  // A text exactly as wide as the field already counts as too long and goes to drawCutText.
  // `shown` takes what was really drawn, because the caret is placed by its width.
  if (static_cast<float>(plat::textWidth(_txt)) < dim.w)
    plat::drawText(_txt, x, y);
  else
    shown = drawCutText(_txt, static_cast<int>(x), static_cast<int>(y), static_cast<int>(dim.w));
  // The caret needs both flags at 1. It sits two pixels behind the text: at x 100 with 80 pixels
  // shown, it starts at 182.
  if (_trigger == 1 && _a == 1)
    plat::drawRect(x + static_cast<float>(plat::textWidth(shown)) + 2, y, _curWidth, _curHeight);
}

void TTextEntry::setInterwal(int ms) { _interwal = ms; }

std::string TTextEntry::getTxt() const { return _txt; }

void TTextEntry::setTxt(const std::string& text) { _txt = text; }

TTextEntryPtr createTextEntry(const std::string& id, const plat::ImageFontPtr& font, int x, int y,
                              int width, int maxChars, const std::optional<TRGB>& colour,
                              int visible, int active) {
  auto entry = std::make_shared<TTextEntry>();
  entry->_font = font;
  entry->dim = createSimpleDim(x, y);
  // The measurements below need this font, which stays current after the call.
  plat::setImageFont(font);
  entry->dim.h = static_cast<float>(plat::textHeight("A"));
  entry->dim.w = static_cast<float>(width);
  entry->_curWidth = static_cast<float>(plat::textWidth("A"));
  entry->_curHeight = static_cast<float>(plat::textHeight("A"));
  // The caret starts out showing, and its first change is due after the default interval of 300.
  entry->_trigger = 1;
  entry->_czas = animDeadline(appTimer(), entry->_interwal);
  entry->_maxZnakow = maxChars;
  entry->_v = visible;
  entry->_a = active;
  entry->_id = id;
  entry->_class = VGM_textEntry;
  if (colour) entry->rgb = *colour;
  return entry;
}

std::shared_ptr<TTextEntry> TTextEntry::createFromList(const std::string& id,
                                                       const TEntryList& entries, TGui* gui) {
  // The defaults are in different units: 300 pixels for the field, 25 characters for the text.
  // POSITION "10 20 150" changes the first and WIDTH "8" the second.
  int width = 300, maxChars = 25;
  guiparse::SharedKeys shared;
  std::optional<TRGB> colour = TRGB{};
  plat::ImageFontPtr font;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (shared.take(key, e->_value)) {
      if (key == "POSITION" && shared.position.size() == 3)
        width = guiparse::pieceCoord(shared.position, 2);
    } else if (key == "WIDTH") {
      maxChars = guiparse::toInt(e->_value);
    } else if (key == "RGB") {
      const auto p = guiparse::pieces(e->_value);
      // A red part of -1 removes the colour: the entry keeps drawing in white.
      if (guiparse::pieceInt(p, 0) == -1)
        colour.reset();
      else
        colour =
            createRGB(guiparse::pieceInt(p, 0), guiparse::pieceInt(p, 1), guiparse::pieceInt(p, 2));
    } else if (key == "FONT") {
      // A FONT value that gives no font leaves an earlier one in place.
      if (auto f = TVGMFont::fontOf(e->_value, gui)) font = f;
    }
  }
  return createTextEntry(id, font, shared.x, shared.y, width, maxChars, colour, shared.visible,
                         shared.active);
}
