/*
 * Builds text labels from GUI declarations and draws them as wrapped paragraphs. createFromList
 * walks the entries of a declaration, has textOf unquote, resolve and shorten the TXT value, and
 * passes the collected values to createText before it sets colour and shadow on the result. At
 * draw time the label gives its text, box, alignment name and font to drawSpecText and keeps the
 * height that comes back. Labels built for one GUI draw on the same character budget,
 * `gui->textLeft`, so the order of creation decides whose text is cut.
 */
#include "gui/text.h"

#include <algorithm>
#include <optional>

#include "datafile/filecount.h"
#include "datafile/textutil.h"
#include "datafile/txtfile.h"
#include "datafile/utf8.h"
#include "gui/gui.h"
#include "gui/guiparse.h"
#include "gui/textdraw.h"
#include "gui/vgmfont.h"
#include "platform/graphics.h"
#include "platform/textrec.h"

namespace {

// Turns an alignment code into the name drawSpecText takes. An unknown code gives null, which draw
// and countH must catch first, because a std::string cannot be built from a null pointer.
const char* alignName(int code) {
  switch (code) {
    case TText::kRight:
      return "RIGHT";
    case TText::kLeft:
      return "LEFT";
    case TText::kCenter:
      return "CENTER";
    case TText::kJustify:
      return "JUSTIFY";
    default:
      return nullptr;
  }
}

}  // namespace

std::shared_ptr<TText> createText(const std::string& id, const std::string& txt, float x, float y,
                                  float width, const plat::ImageFontPtr& font,
                                  const std::string& align, int visible, int active) {
  auto t = std::make_shared<TText>();
  // The position loses its fraction here, so 12.7 becomes 12, while the width below is stored as
  // given.
  t->dim = createSimpleDim(static_cast<int>(x), static_cast<int>(y));
  t->dim.w = width;
  t->_v = visible;
  t->_a = active;
  t->_id = id;
  t->_adh = 0;
  t->_adW = 0;
  t->_txt = txt;
  const std::string a = utf8::upper(trim(align));
  t->_align = a == "RIGHT"     ? TText::kRight
              : a == "CENTER"  ? TText::kCenter
              : a == "JUSTIFY" ? TText::kJustify
                               : TText::kLeft;
  t->_font = font;
  t->_class = VGM_text;
  t->setRGB(255, 255, 255);
  return t;
}

std::shared_ptr<TText> TText::createFromList(const std::string& id, const TEntryList& entries,
                                             TGui* gui) {
  guiparse::SharedKeys shared;
  // Far wider than a label's text, so the label stays on one line unless POSITION has a third part
  // to replace this.
  float width = 10000000;
  std::string txt, align;
  plat::ImageFontPtr font;
  TRGB colour;
  bool shadow = false;
  TRGB shadowColour;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    const std::string& value = e->_value;
    if (shared.take(key, value)) {
      if (key == "POSITION" && shared.position.size() == 3)
        width = static_cast<float>(guiparse::pieceCoord(shared.position, 2));
    } else if (key == "RGB") {
      // A red part of -1 removes the colour: the label keeps white.
      const auto p = guiparse::pieces(value);
      colour = guiparse::pieceInt(p, 0) == -1
                   ? TRGB{}
                   : createRGB(guiparse::pieceInt(p, 0), guiparse::pieceInt(p, 1),
                               guiparse::pieceInt(p, 2));
    } else if (key == "TXT") {
      // The budget is charged at this point, so a second TXT in the same declaration is charged
      // too, although it replaces the first.
      txt = textOf(id, value, gui);
    } else if (key == "FONT") {
      font = TVGMFont::fontOf(value, gui);
    } else if (key == "SHADOW") {
      const auto p = guiparse::pieces(value);
      shadow = true;
      shadowColour =
          createRGB(guiparse::pieceInt(p, 0), guiparse::pieceInt(p, 1), guiparse::pieceInt(p, 2));
    } else if (key == "ALIGN") {
      align = utf8::upper(value);
    }
  }
  auto t = createText(id, txt, static_cast<float>(shared.x), static_cast<float>(shared.y), width,
                      font, align, shared.visible, shared.active);
  // These follow createText because it sets white itself and would overwrite the declared colour.
  t->rgb = colour;
  t->_shadow = shadow ? 1 : 0;
  t->shRGB = shadowColour;
  return t;
}

std::string TText::textOf(const std::string& id, const std::string& value, TGui* gui) {
  std::string txt = usunCytat(value);
  // Quotes must be gone before the brackets are looked for, and the cut comes after, so the limit
  // applies to the text read and not to the reference.
  if (utf8::length(txt) >= 2 && txt.front() == '[' && txt.back() == ']') txt = odczytajTekst(txt);
  const size_t length = utf8::length(txt);
  // With 100 characters left and a text of 250, room is 100: the first 100 are kept and the budget
  // drops to 0.
  const size_t room = gui ? std::min(kMaxChars, gui->textLeft) : kMaxChars;
  if (length > room) {
    // Past the file's budget nothing of the text is left to show.
    const std::string shown = room == 0 ? "the GUI file's text budget of " +
                                              std::to_string(TGui::kMaxTextChars) +
                                              " characters is spent, so none is shown"
                                        : "only the first " + std::to_string(room) + " are shown";
    reportProblem("the text of " + id + " has " + std::to_string(length) + " characters: " + shown);
    txt = utf8::substr(txt, 0, room);
  }
  // Charges what was kept. As room is never above textLeft, the unsigned subtraction cannot wrap.
  if (gui) gui->textLeft -= std::min(length, room);
  return txt;
}

std::string TText::odczytajTekst(const std::string& ref) {
  const size_t n = utf8::length(ref);
  const std::string inner = n >= 2 ? utf8::substr(ref, 1, n - 2) : std::string();
  const auto parts = rozbijTekst(inner, "|");
  const std::string path = parts.empty() ? std::string() : parts[0];
  const int line = parts.size() > 1 ? guiparse::toInt(parts[1]) : 0;
  return readTxtData(loadTxtFile(path), line);
}

void TText::draw(float ox, float oy) {
  plat::setColor(rgb.r, rgb.g, rgb.b);
  if (_alpha == 0) return;
  plat::setAlpha(_alpha);
  plat::setScale(_scale, _scale);
  const char* name = alignName(_align);
  if (!name) return;
  // The paragraph wraps inside its width (a shadow one pixel beside it).
  std::optional<plat::textrec::DeclaredBox> box;
  // The box stays in scope until draw returns, so it spans both the shadow and the text. It is one
  // pixel wider for the shadow and reaches down to y = 768.
  if (plat::textrec::enabled() && dim.w > 0)
    box.emplace(widgetBoxOwner(_id).c_str(), dim.x + ox, dim.y + oy, dim.w + 1, 768 - (dim.y + oy));
  // The shadow goes first so that the text covers it, and the label's colour is then set again.
  if (_shadow == 1 && shRGB) {
    plat::setColor(shRGB->r, shRGB->g, shRGB->b);
    drawSpecText(_txt, static_cast<int>(dim.x + ox + 1), static_cast<int>(dim.y + oy + 1), dim.w,
                 name, _adh, _font, static_cast<int>(_adW));
    plat::setColor(rgb.r, rgb.g, rgb.b);
  }
  // `_adW` is passed as extra pixels per line, while `_adh` lands in the parameter without effect.
  // dim.h is refreshed here, so a label skipped for zero alpha keeps its earlier height.
  dim.h = static_cast<float>(drawSpecText(_txt, static_cast<int>(dim.x + ox),
                                          static_cast<int>(dim.y + oy), dim.w, name, _adh, _font,
                                          static_cast<int>(_adW)));
}

void TText::updateMe(float, float) {}

void TText::setAlign(const std::string& name) {
  const std::string a = utf8::upper(name);
  if (a == "LEFT") _align = kLeft;
  if (a == "RIGHT") _align = kRight;
  if (a == "CENTER") _align = kCenter;
  if (a == "JUSTIFY") _align = kJustify;
}

// Measures at the label's own position without an offset and leaves dim.h alone. The scale, and
// the font if there is one, stay set afterwards.
int TText::countH() {
  plat::setScale(_scale, _scale);
  const char* name = alignName(_align);
  if (!name) return 0;
  return drawSpecText(_txt, static_cast<int>(dim.x), static_cast<int>(dim.y), dim.w, name, _adh,
                      _font, static_cast<int>(_adW));
}
