/*
 * Reads the buttons and the pointer from the platform, derives presses, holds and motion from
 * them, and draws the current cursor at the pointer. A loaded cursor joins the list and becomes
 * current at once, until another is loaded or setCursor picks one. Widgets reach the mouse through
 * _m, which the constructor sets.
 */
#include "gui/mouse.h"

#include <cstdlib>

#include "datafile/utf8.h"
#include "gui/vgmfont.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

TMouse* TMouse::_m = nullptr;

TMouse mouse;

TMouse& _mysz() { return *TMouse::_m; }

void TCursor::draw(int x, int y) {
  plat::setColor(255, 255, 255);
  plat::setScale(1, 1);
  plat::setAlpha(1);
  const int frame = (_frame > 0 && _maxFrames > 0) ? _frame : 0;
  plat::drawImage(_img, static_cast<float>(x), static_cast<float>(y), frame);
}

int TCursor::update() {
  if (_timeDelta <= 0 || _maxFrames <= 0) return 0;
  const float now = appTimer();
  if (now < static_cast<float>(_time)) return 0;
  // The next change is timed from now, not from the missed moment, so a slow frame causes no run
  // of quick changes.
  _time = static_cast<int>(now + static_cast<float>(_timeDelta));
  // _maxFrames is an index: a strip of four has 3 and runs 0, 1, 2, 3, 0.
  if (++_frame > _maxFrames) _frame = 0;
  return 1;
}

TMouse::TMouse() { _m = this; }

TMouse::~TMouse() {
  // Hands the widgets back to the global mouse when the instance they read goes away.
  if (_m == this) _m = &mouse;
}

// Meaningful only during a hold: after a release the start is 0 and the result is the clock's own
// value.
int TMouse::getHoldedTime() { return std::abs(_leftHoldedTime - plat::millisecs()); }

int TMouse::update() {
  leftPressed = plat::mouseHit(1);
  rightPressed = plat::mouseHit(2);
  middleHit = plat::mouseHit(3);
  middleHold = plat::mouseDown(3) ? 1 : 0;
  leftHolded = plat::mouseDown(1) ? 1 : 0;
  rightHolded = plat::mouseDown(2) ? 1 : 0;

  if (leftHolded) {
    if (!_leftHolded) {
      _leftHoldedTime = plat::millisecs();
      _leftHolded = 1;
    }
  } else {
    _leftHoldedTime = 0;
    _leftHolded = 0;
  }
  // The frame of a press reads as not held; the hold is still timed from it.
  if (leftPressed) leftHolded = 0;

  px = x;
  py = y;
  x = static_cast<int>(plat::virtualMouseX());
  y = static_cast<int>(plat::virtualMouseY());
  // Motion is the old place less the new: going from 100 to 110 gives -10.
  vx = px - x;
  vy = py - y;

  return cur ? cur->update() : 0;
}

int TMouse::draw() {
  if (_v && cur) cur->draw(x, y);
  return 0;
}

int TMouse::show() {
  _v = 1;
  return 0;
}

int TMouse::hide() {
  _v = 0;
  return 0;
}

int TMouse::inRect(int rx, int ry, int w, int h) {
  return (rx <= x && x <= rx + w && ry <= y && y <= ry + h) ? 1 : 0;
}

int TMouse::inDim(const TDim& d) {
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  return (d.x <= fx && fx <= d.x + d.w && d.y <= fy && fy <= d.y + d.h) ? 1 : 0;
}

int TMouse::addCursor(const TCursorPtr& c) {
  listaKursorow.push_back(c);
  cur = c;
  // The hot spot is stored in the image itself, so drawing at the pointer needs no offset.
  plat::setImageHandle(c->_img, static_cast<float>(c->_hx), static_cast<float>(c->_hy));
  return 0;
}

int TMouse::loadCursor(const std::string& id, const std::string& path, int hx, int hy, int frames,
                       int ms) {
  auto c = std::make_shared<TCursor>();
  c->_hx = hx;
  c->_hy = hy;
  c->_id = id;
  c->_timeDelta = ms;
  plat::ImagePtr whole = plat::loadImage(path);
  if (frames >= 2 && whole) {
    // Whole-number division: a strip 130 wide with 4 frames gives cells of 32 and leaves 2 columns
    // over.
    const int cellW = whole->width() / frames;
    c->_img = plat::loadAnimImage(path, cellW, whole->height(), 0, frames);
    c->_maxFrames = frames - 1;
  } else {
    // A single image, or a file that did not load: nothing to animate.
    c->_img = whole;
    c->_maxFrames = 0;
    c->_timeDelta = 0;
  }
  c->_frame = 0;
  return addCursor(c);
}

// The frame count and the time are ignored: a ready image is shown as a still cursor.
int TMouse::loadCursor(const std::string& id, const plat::ImagePtr& image, int hx, int hy, int,
                       int) {
  auto c = std::make_shared<TCursor>();
  c->_hx = hx;
  c->_hy = hy;
  c->_id = id;
  c->_img = image;
  c->_maxFrames = 0;
  c->_frame = 0;
  c->_timeDelta = 0;
  return addCursor(c);
}

int TMouse::setCursor(const std::string& id) {
  const std::string want = utf8::upper(id);
  for (const auto& c : listaKursorow)
    if (utf8::upper(c->_id) == want) cur = c;
  return 0;
}

int TMouse::clear() {
  plat::flushMouse();
  leftPressed = 0;
  leftHolded = 0;
  rightPressed = 0;
  rightHolded = 0;
  return 0;
}
