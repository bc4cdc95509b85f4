/*
 * Gives widgets their shared frame step: update tests the mouse against the edges of dim shifted
 * by the parent's offset, lets the hot key override the result, runs the class's own updateMe and
 * then eases alpha and scale. The mouse flags are set before updateMe, so a class's step can read
 * this frame's click. The layout being drawn sits in one static string, which WidgetsOf swaps and
 * widgetBoxOwner reads.
 */
#include "gui/guiobject.h"

#include "datafile/delta.h"
#include "gui/mouse.h"
#include "platform/graphics.h"
#include "platform/input.h"

void easeToward(float& value, float target, float rate) {
  if (value > target) {
    value -= rate * delta;
    if (value < target) value = target;
  } else if (value < target) {
    value += rate * delta;
    if (value > target) value = target;
  }
}

TGuiObject::TGuiObject() { clear(); }

// Position and edges shift by the same amount, so edges that matched stay matched without a call
// to update.
void TGuiObject::move(float dx, float dy) {
  dim.x += dx;
  dim.x1 += dx;
  dim.x2 += dx;
  dim.y += dy;
  dim.y1 += dy;
  dim.y2 += dy;
}

void TGuiObject::setPosition(int x, int y) {
  move(static_cast<float>(static_cast<int>(static_cast<float>(x) - dim.x)),
       static_cast<float>(static_cast<int>(static_cast<float>(y) - dim.y)));
}

void TGuiObject::clear() {
  _v = 1;
  _a = 1;
  _over = 0;
  _clicked = 0;
}

void TGuiObject::update(float ox, float oy) {
  const TMouse& m = _mysz();
  const float mx = static_cast<float>(m.x);
  const float my = static_cast<float>(m.y);
  // The borders count as inside, so two widgets that share an edge are both hit on it.
  if (_v && _a && dim.x1 + ox <= mx && mx <= dim.x2 + ox && dim.y1 + oy <= my &&
      my <= dim.y2 + oy) {
    _over = 1;
    _clicked = m.leftPressed ? 1 : 0;
    _holded = m.leftHolded ? 1 : 0;
  } else {
    // _holded keeps its value: a hold that left the widget stays a hold.
    _over = 0;
    _clicked = 0;
  }
  // A hidden widget still takes its hot key while it is active.
  if (_a && _key != 0 && plat::keyHit(_key)) {
    _clicked = 1;
    _over = 1;
  }
  updateClass(static_cast<int>(ox), static_cast<int>(oy));
  updateParams();
}

void TGuiObject::updateClass(int ox, int oy) {
  // For these three classes an overridden updateMe is not reached from update.
  switch (_class) {
    case VGM_img:
    case VGM_counter:
    case VGM_cont:
      return;
    default:
      updateMe(static_cast<float>(ox), static_cast<float>(oy));
  }
}

void TGuiObject::updateParams() {
  easeToward(_scale, _dScale, wzr);
  easeToward(_alpha, _dAlpha, wzr);
}

void TGuiObject::wygasAlpha() { _dAlpha = 0; }

void TGuiObject::wygasScale() { _dScale = 0; }

void TGuiObject::_drawFrame() {
  plat::setColor(255, 0, 0);
  plat::setAlpha(1);
  plat::setScale(1, 1);
  plat::drawLine(dim.x1, dim.y1, dim.x2, dim.y1);
  plat::drawLine(dim.x2, dim.y1, dim.x2, dim.y2);
  plat::drawLine(dim.x2, dim.y2, dim.x1, dim.y2);
  plat::drawLine(dim.x1, dim.y2, dim.x1, dim.y1);
  plat::setColor(255, 255, 255);
}

void TGuiObject::draw(float, float) {}

void TGuiObject::setKey(int code) { _key = code; }

void TGuiObject::setRGB(int r, int g, int b) {
  rgb.r = r;
  rgb.g = g;
  rgb.b = b;
}

void TGuiObject::setState(int visible, int active) {
  _v = visible;
  _a = active;
}

void TGuiObject::countDims() {}

void TGuiObject::countDims2() {}

TDim TGuiObject::drawnRect() const {
  // Plain widgets draw from their point over their size.
  TDim r = dim;
  // Refreshes the edges of the copy only; the hit rectangle in dim stays as it was.
  r.update();
  return r;
}

void TGuiObject::updateMe(float, float) {}

namespace {
std::string& layoutDrawn() {
  static std::string layout;
  return layout;
}
}  // namespace

std::string widgetBoxOwner(const std::string& id) {
  return "widget " + id + " in " + (layoutDrawn().empty() ? "?" : layoutDrawn());
}

// The former name is saved before it is replaced, so these objects can nest as long as they end in
// reverse order.
WidgetsOf::WidgetsOf(const std::string& layout) : previous_(layoutDrawn()) {
  layoutDrawn() = layout;
}

WidgetsOf::~WidgetsOf() { layoutDrawn() = previous_; }
