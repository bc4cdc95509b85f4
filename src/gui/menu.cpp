/*
 * Lays out, opens, closes, fades and draws the drop-down menus of a bar. getReady places a menu's
 * lines relative to the bar, and update and draw work from those places. A line's update tests the
 * mouse and takes the press; a menu then goes on to updateMe, which applies its open and close
 * rules and updates its entries in turn. Opening and closing only set target opacities, which
 * later updates approach step by step. The lines share the mouse's pending press and the bar's
 * _actualMenu.
 */
#include "gui/menu.h"

#include <algorithm>
#include <cmath>

#include "datafile/delta.h"
#include "gui/belka.h"
#include "gui/mouse.h"
#include "gui/theme.h"
#include "platform/blend.h"
#include "platform/graphics.h"
#include "platform/system.h"

float barBlendDelta = 0.06f;

namespace {

// Measures the font set last, so a caller that needs a particular font sets it first.
int fontHeight() { return plat::textHeight(""); }

// Stops exactly on the target: with a step of 0.06, 0.98 goes to 1 and not to 1.04. The tests for
// an opacity of exactly 0 rely on this.
void fade(float& value, float target) {
  const float step = barBlendDelta * delta;
  if (value < target) {
    value += step;
    if (value > target) value = target;
  }
  if (value > target) {
    value -= step;
    if (value < target) value = target;
  }
}

bool mouseIn(float x, float y, float w, float h) {
  return _mysz().inRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                        static_cast<int>(h)) != 0;
}

// A theme without its colours draws white captions and a white highlight.
TRGB themeColour(const TBelka* bar, bool text) {
  if (!bar || !bar->theme) return TRGB{};
  const auto& c = text ? bar->theme->textRGB : bar->theme->backRGB;
  return c.value_or(TRGB{});
}

}  // namespace

// The mark replaces the first two characters, so "  Grid" is drawn as "* Grid"; a title of two
// characters or fewer leaves the mark alone.
std::string TBarTitle::caption() const {
  if (!checked) return title;
  return "* " + (title.size() > 2 ? title.substr(2) : std::string());
}

void TBarTitle::_createRect() {
  plat::setImageFont(_font);
  rect.x = dim.x - 1;
  rect.y = dim.y;
  rect.w = static_cast<float>(plat::textWidth(title) + 2);
  rect.h = static_cast<float>(fontHeight());
}

int TBarTitle::update() {
  _clicked = 0;
  plat::setImageFont(_font);
  // Only a zero size is measured, so the common width that getReady gave the line is kept.
  if (dim.w == 0) dim.w = static_cast<float>(plat::textWidth(title));
  if (dim.h == 0) dim.h = static_cast<float>(fontHeight());
  const float bx = _belka ? _belka->dim.x : 0;
  const float by = _belka ? _belka->dim.y : 0;
  // The mouse area reaches 5 pixels past the caption on both sides: a width of 100 gives an area
  // of 110.
  rect.x = dim.x + bx - 5;
  rect.y = dim.y + by;
  rect.w = dim.w + 10;
  rect.h = dim.h;
  if (_alpha == 0) {
    // A line faded out completely takes no mouse; one still fading does.
    _over = 0;
    _clicked = 0;
  } else {
    TMouse& m = _mysz();
    if (mouseIn(rect.x, rect.y, rect.w, rect.h)) {
      _over = 1;
      if (m.leftPressed) {
        _clicked = 1;
        m.leftPressed = 0;  // no widget updated after the bar sees this press
      }
    } else {
      _over = 0;
    }
    // Needs the hover and click found above: a press taken by this title has set _clicked and is
    // gone from the mouse, so updateMe does not read it as a press elsewhere.
    if (auto* menu = dynamic_cast<TMenu*>(this)) menu->updateMe();
  }
  // The fade follows the mouse test, so a line that starts to appear from 0 takes the mouse from
  // the next update on.
  fade(_alpha, _dAlpha);
  // A command item reports itself; an inactive one too.
  if (_belka && !dynamic_cast<TMenu*>(this)) {
    if (_clicked) _belka->__CLICK(id);
    if (_over) _belka->__OVER(id);
  }
  return 0;
}

int TBarTitle::draw() {
  if (_alpha == 0) return 0;
  plat::setAlpha(_alpha);
  plat::setImageFont(_font);
  const float bx = _belka ? _belka->dim.x : 0;
  const float by = _belka ? _belka->dim.y : 0;
  // The highlight fills rect as the last update left it, at three tenths of the line's opacity,
  // and goes under the caption.
  if (_over && _active) {
    const TRGB back = themeColour(_belka, false);
    plat::setColor(back.r, back.g, back.b);
    plat::setBlend(plat::Blend::Alpha);
    plat::setAlpha(_alpha * 0.3f);
    plat::drawRect(rect.x, rect.y, rect.w, rect.h);
    plat::setAlpha(_alpha);
  }
  if (!_active) plat::setAlpha(_alpha * 0.5f);
  const TRGB text = themeColour(_belka, true);
  plat::setColor(text.r, text.g, text.b);
  plat::drawText(caption(), dim.x + bx, dim.y + by);
  plat::setColor(255, 255, 255);
  return 0;
}

int TMenu::draw() {
  if (_alpha == 0) return 0;
  TBarTitle::draw();
  drawMe();
  return 0;
}

int TMenu::_getMaxWidth() {
  int widest = 0;
  for (const auto& e : _barTitles) {
    if (!e) continue;
    plat::setImageFont(e->_font);
    widest = std::max(widest, plat::textWidth(e->title));
  }
  // The mark is measured in the font of the last entry, which also stays set for the caller.
  return widest + plat::textWidth("* ");
}

void TMenu::_setRect(int offset) {
  plat::setImageFont(_font);
  _comRect.x = dim.x + static_cast<float>(offset);
  _comRect.y = dim.y + 1.5f * static_cast<float>(fontHeight());
  _comRect.w = static_cast<float>(_getMaxWidth() + 40);
  // Half a line of spare room, then one pixel more than its font height for each entry: three
  // entries at height 12 give 6 + 3 * 13 = 45.
  int h = fontHeight() / 2;
  for (const auto& e : _barTitles) {
    if (!e) continue;
    plat::setImageFont(e->_font);
    h += fontHeight() + 1;
  }
  _comRect.h = static_cast<float>(h);
  if (!_first) _comRect.y = dim.y;  // a submenu's box starts level with its line
}

// A top-level menu needs its _setRect call before this one, since only a submenu computes its own
// box here. The lines start 10 pixels inside the box.
void TMenu::getReady(int offset) {
  if (!_first) _setRect(offset);
  plat::setImageFont(_font);
  const int x = static_cast<int>(_comRect.x + 10);
  int y = static_cast<int>(_comRect.y);
  for (const auto& e : _barTitles) {
    if (!e) continue;
    e->dim = createSimpleDim(x, y);
    plat::setImageFont(e->_font);
    // The extra pixel keeps neighbours apart, because the mouse test includes both bounds: at font
    // height 12, a line at 10 covers 10 to 22 and the next starts at 23.
    y += fontHeight() + 1;
    e->_createRect();
    if (auto* sub = dynamic_cast<TMenu*>(e.get())) {
      sub->_comRect = TDim{};
      // The submenu's box is placed from its own line, so the line's dim must be set first. With a
      // widest caption of 100, this box is 140 wide and the submenu's starts at 110, so they
      // overlap by 30 pixels and the mouse can cross without leaving both.
      sub->getReady(_getMaxWidth());
    }
  }
  // A second pass gives all lines one width, so a short caption takes the mouse as far across as
  // the longest.
  const float widest = static_cast<float>(_getMaxWidth());
  for (const auto& e : _barTitles) {
    if (!e) continue;
    e->dim.w = widest;
    e->rect.w = widest;
  }
}

// Sets targets only; a _dBoxA of 1 is also how the parent menu tells that this submenu is open.
void TMenu::_rozwin() {
  for (const auto& e : _barTitles)
    if (e) e->_dAlpha = 1;
  _dBoxA = 1;
}

void TMenu::_zwin() {
  for (const auto& e : _barTitles) {
    if (!e) continue;
    e->_dAlpha = 0;
    if (auto* sub = dynamic_cast<TMenu*>(e.get())) sub->_zwin();
  }
  _dBoxA = 0;
}

void TMenu::_zwinBezwzglednie() {
  if (_belka) {
    _belka->_activated = 0;
    _belka->_actualMenu = nullptr;
  }
  // A submenu's own line fades with the rest, while a top-level title stays on the bar.
  if (_parent) _dAlpha = 0;
  _dBoxA = 0;
  for (const auto& e : _barTitles)
    if (e) e->_dAlpha = 0;
}

void TMenu::updateMe() {
  TMouse& m = _mysz();
  const float bx = _belka ? _belka->dim.x : 0;
  const float by = _belka ? _belka->dim.y : 0;
  if (_clicked && _first && _belka) _belka->_actualMenu = this;

  const bool inBox = mouseIn(_comRect.x + bx, _comRect.y + by, _comRect.w, _comRect.h);
  if (_first) {
    // A press no line took, outside this box: it closes the menu and goes on
    // to the widgets after the bar.
    if (m.leftPressed && !inBox && !_clicked) _zwinBezwzglednie();
  } else if (!inBox && !_clicked && _rozwiniety == 0) {
    // A submenu stays open while one of its own submenus was open after the last update, even with
    // the mouse outside its box.
    _dBoxA = 0;
    for (const auto& e : _barTitles)
      if (e) e->_dAlpha = 0;
  }

  // Comes after the closing rules, so a submenu whose line is hovered with the mouse outside its
  // box is opened again at once. The fade below sees only the final target.
  if ((_parent && _over) || _clicked) _rozwin();

  // Once a menu of the bar is open, hovering another title switches to it.
  if (_first && _over && _belka && _belka->_actualMenu && _belka->_actualMenu != this) {
    // The old menu must be folded before _actualMenu is overwritten, as that is the only way to
    // reach it here.
    _belka->_actualMenu->_zwin();
    _rozwin();
    _belka->_actualMenu = this;
    plat::print("JHHHHH");
  }

  fade(_boxA, _dBoxA);

  int open = 0;
  for (const auto& e : _barTitles) {
    if (!e) continue;
    e->update();
    // Read after the entry's update, so it holds this frame's decision; the closing rule uses it
    // in the next one.
    if (auto* sub = dynamic_cast<TMenu*>(e.get()); sub && sub->_dBoxA == 1) open = 1;
  }
  _rozwiniety = open;
}

void TMenu::_drawBox() {
  if (!_belka || !_belka->theme) return;
  const auto& img = _belka->theme->rect;
  const float bx = _belka->dim.x;
  const float by = _belka->dim.y;
  plat::setAlpha(_boxA);
  // Whole pixels for the outer edges; the box reaches 5 pixels further right and up than _comRect.
  const float x0 = std::trunc(_comRect.x + bx);
  const float x1 = std::trunc(_comRect.x + _comRect.w + bx + 5);
  const float y0 = std::trunc(_comRect.y + by - 5);
  const float y1 = std::trunc(_comRect.y + _comRect.h + by);
  const auto W = [&](int i) { return static_cast<float>(plat::imageWidth(img[i])); };
  const auto H = [&](int i) { return static_cast<float>(plat::imageHeight(img[i])); };
  // The room between the corners, which the edges and the middle are stretched to fill. A box 200
  // wide with corners of 16 leaves 168, so a top edge 8 wide is scaled by 21. Pieces run clockwise
  // from the top left corner, with the middle as 8.
  const float iw = (x1 - x0) - (W(0) + W(2));
  const float ih = (y1 - y0) - (H(0) + H(6));

  // Missing pieces are skipped, so no stretch divides by a missing size.
  const auto piece = [&](int i, float sx, float sy, float x, float y) {
    if (!img[i]) return;
    plat::setScale(sx, sy);
    plat::drawImage(img[i], x, y);
  };
  piece(0, 1, 1, x0, y0);
  piece(2, 1, 1, x1 - W(2), y0);
  piece(4, 1, 1, x1 - W(4), y1 - H(4));
  piece(6, 1, 1, x0, y1 - H(6));
  piece(1, iw / W(1), 1, x0 + W(0), y0);
  piece(5, iw / W(5), 1, x0 + W(6), y1 - H(5));
  piece(7, 1, ih / H(7), x0, y0 + H(0));
  piece(3, 1, ih / H(3), x1 - W(3), y0 + H(2));
  piece(8, iw / W(8), ih / H(8), x0 + W(0), y0 + H(0));
  plat::setScale(1, 1);
  plat::setColor(255, 255, 255);
}

void TMenu::drawMe() {
  // Drawn before the entries, so the captions lie over the box.
  if (_boxA > 0) _drawBox();
  // Submenus last, so their boxes lie over the sibling lines.
  for (const auto& e : _barTitles)
    if (e && !dynamic_cast<TMenu*>(e.get())) e->draw();
  for (const auto& e : _barTitles)
    if (e && dynamic_cast<TMenu*>(e.get())) e->draw();
}

// "recent:first" finds the entry "recent", then looks for "first" inside it. "recent:" gives the
// submenu itself, and a command item is returned whatever follows its id. The first entry with a
// matching id decides, with no return to later ones.
TBarTitle* TMenu::getBarTitle(const std::string& path) {
  const size_t colon = path.find(':');
  const std::string head = colon == std::string::npos ? path : path.substr(0, colon);
  const std::string rest = colon == std::string::npos ? std::string() : path.substr(colon + 1);
  for (const auto& e : _barTitles) {
    if (!e || e->id != head) continue;
    if (auto* sub = dynamic_cast<TMenu*>(e.get()); sub && !rest.empty())
      return sub->getBarTitle(rest);
    return e.get();
  }
  return nullptr;
}
