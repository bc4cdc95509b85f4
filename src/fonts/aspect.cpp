/*
 * Fits a requested drawing area into the display and keeps the result in file-level variables
 * shared by all the functions here. SetAspectResolution computes the scale and the area's offset
 * and hands them to the platform; the origin, viewport and mouse functions then only add or
 * subtract that stored offset. It therefore has to run before the others give useful values, and
 * again whenever the display size changes.
 */
#include "fonts/aspect.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"

namespace {

float originX = 0;
float originY = 0;
float requestedW = 0;
float requestedH = 0;
int storedMode = 0;
int borderR = 0;
int borderG = 0;
int borderB = 0;

bool clipsToArea() { return (storedMode & 1) != 0; }

// Clears the whole back buffer in the border colour, leaving the clear colour
// as it was. The viewport is opened over the whole virtual screen first,
// since cls only clears inside it.
void clearBorder() {
  // Rounding up and adding one covers a fractional virtual size: 1365.33 becomes 1367.
  plat::setViewport(0, 0, static_cast<int>(std::ceil(plat::virtualResolutionWidth())) + 1,
                    static_cast<int>(std::ceil(plat::virtualResolutionHeight())) + 1);
  int r, g, b;
  plat::getClsColor(r, g, b);
  plat::setClsColor(borderR, borderG, borderB);
  plat::cls();
  plat::setClsColor(r, g, b);
}

void clipToArea() {
  plat::setViewport(static_cast<int>(originX), static_cast<int>(originY),
                    static_cast<int>(requestedW), static_cast<int>(requestedH));
}

}  // namespace

void SetAspectResolution(float width, float height, int mode) {
  if (mode != 1) storedMode = mode;
  requestedW = width;
  requestedH = height;

  // The zero offset turns the origin and mouse conversions below into plain pass-throughs.
  if (storedMode == 0) {
    originX = 0;
    originY = 0;
    plat::setVirtualResolution(width, height);
    plat::setViewport(0, 0, static_cast<int>(std::ceil(width)),
                      static_cast<int>(std::ceil(height)));
    plat::setOrigin(0, 0);
    return;
  }

  const float gw = static_cast<float>(plat::graphicsWidth());
  const float gh = static_cast<float>(plat::graphicsHeight());
  const float sx = gw / width;
  const float sy = gh / height;
  // The smaller ratio lets both axes fit. For 1024 x 768 on 1920 x 1080 the ratios are 1.875 and
  // 1.40625, so the virtual screen becomes 1365.33 x 768 and originX 170.67.
  float s = sx < sy ? sx : sy;
  if (storedMode & 4) s = std::max(std::floor(s), 1.0f);

  const float vw = gw / s;
  const float vh = gh / s;
  originX = (vw - width) * 0.5f;
  originY = (vh - height) * 0.5f;
  if (storedMode & 4) {
    originX = std::floor(originX);
    originY = std::floor(originY);
  }

  plat::setVirtualResolution(vw, vh);
  // Needs the new virtual resolution, which clearBorder reads. Clipping comes second because
  // clearBorder leaves the viewport open over the whole screen.
  if (clipsToArea()) {
    clearBorder();
    clipToArea();
  } else {
    plat::setViewport(0, 0, static_cast<int>(std::ceil(vw)), static_cast<int>(std::ceil(vh)));
  }
  plat::setOrigin(originX, originY);
}

void SwitchAspectMode(int mode) { SetAspectResolution(requestedW, requestedH, mode); }

void SetAspectColor(int red, int green, int blue) {
  borderR = red;
  borderG = green;
  borderB = blue;
}

void AspectCls() {
  // This also replaces a narrower viewport set earlier with the whole area.
  if (clipsToArea()) {
    clearBorder();
    clipToArea();
  }
  plat::cls();
}

void SetAspectOrigin(float x, float y) { plat::setOrigin(x + originX, y + originY); }

void GetAspectOrigin(float& x, float& y) {
  plat::getOrigin(x, y);
  x -= originX;
  y -= originY;
}

void SetAspectViewport(int x, int y, int w, int h) {
  const float right = std::min(static_cast<float>(x + w), originX + requestedW);
  const float bottom = std::min(static_cast<float>(y + h), originY + requestedH);
  // With originX 170.67, a request for x 100 and width 300 gives left 170 and width 230.
  const int left = static_cast<int>(std::max(static_cast<float>(x), originX));
  const int top = static_cast<int>(std::max(static_cast<float>(y), originY));
  plat::setViewport(left, top, static_cast<int>(right - left), static_cast<int>(bottom - top));
}

void GetAspectViewport(int& x, int& y, int& w, int& h) {
  plat::getViewport(x, y, w, h);
  x = static_cast<int>(x - originX);
  y = static_cast<int>(y - originY);
}

// Negative while the mouse is over the left border.
float AspectMouseX() { return plat::virtualMouseX() - originX; }
float AspectMouseY() { return plat::virtualMouseY() - originY; }
void MoveAspectMouse(float x, float y) { plat::moveVirtualMouse(x + originX, y + originY); }

float AspectResolutionWidth() { return requestedW; }
float AspectResolutionHeight() { return requestedH; }
