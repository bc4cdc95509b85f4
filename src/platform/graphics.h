#pragma once

#include <string>
#include <vector>

#include "platform/blend.h"
#include "platform/image.h"
#include "platform/pixmap.h"

// The display and 2D drawing. Drawing goes into a framebuffer of the display's
// physical size through one software renderer shared by both backends; the
// drawing state below is global and persistent, and every setter has a getter.
//
// Coordinates are virtual: a point (x, y) is placed at
//   origin + rotate(rotation) * scale * ((x, y) - handle) ...
// and then multiplied by physical size / virtual resolution.
namespace plat {

// ---- display ----
// depth 0 opens a window; 16/24/32 a full-screen mode. Returns false when the
// mode cannot be opened (the previous display, if any, is closed either way).
// Loaded images survive closing and reopening.
bool graphics(int width, int height, int depth = 0, int hz = 60);
void endGraphics();
bool graphicsOpen();
int graphicsWidth();  // physical size of the open display (0 when none)
int graphicsHeight();
int graphicsDepth();  // 0 for a window
int desktopWidth();
int desktopHeight();
void setAppTitle(const std::string& title);
const std::string& appTitle();

// Presents the frame. sync < 0: paced (in a window the next 1000/60 ms slot,
// in full screen the vertical retrace); sync 0: at once; sync 1: vertical
// retrace requested in a window too.
void flip(int sync = -1);

// ---- drawing state ----
void setColor(int r, int g, int b);
void getColor(int& r, int& g, int& b);
void setClsColor(int r, int g, int b);
void getClsColor(int& r, int& g, int& b);
void setAlpha(float alpha);  // stored as given, clamped to 0..1 when used
float getAlpha();
void setBlend(Blend blend);
Blend getBlend();
void setScale(float sx, float sy);  // negative mirrors, 0 draws nothing
void getScale(float& sx, float& sy);
void setRotation(float degrees);  // positive turns clockwise on screen
float getRotation();
void setOrigin(float x, float y);
void getOrigin(float& x, float& y);
// A handle for rectangles, lines and text (images use their own handle).
void setHandle(float x, float y);
void getHandle(float& x, float& y);
// The clip rectangle in virtual coordinates (the origin is not added).
void setViewport(int x, int y, int w, int h);
void getViewport(int& x, int& y, int& w, int& h);
void setVirtualResolution(float width, float height);
float virtualResolutionWidth();
float virtualResolutionHeight();
// Mouse position in virtual coordinates (fractional).
float virtualMouseX();
float virtualMouseY();
void moveVirtualMouse(float x, float y);

// Clears the viewport in the clear colour.
void cls();

// ---- drawing ----
void drawImage(const ImagePtr& image, float x, float y, int frame = 0);
// Drawn stretched to w x h (before the current scale).
void drawImageRect(const ImagePtr& image, float x, float y, float w, float h, int frame = 0);
// The source rectangle (sx, sy, sw, sh) of a cell drawn into w x h; the
// handle (hx, hy) is in destination units.
void drawSubImageRect(const ImagePtr& image, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, float hx = 0, float hy = 0, int frame = 0);
void drawRect(float x, float y, float w, float h);
void drawLine(float x1, float y1, float x2, float y2, bool drawLastPixel = true);
void drawOval(float x, float y, float w, float h);
void drawPlot(float x, float y);
// Text in the current image font (see imagefont.h); the text is UTF-8.
void drawText(const std::string& text, float x, float y);

// ---- back buffer ----
// Grabs the rectangle (virtual coordinates, origin added) of what has been
// drawn so far into an image or pixmap of the same virtual size.
ImagePtr grabImage(float x, float y, float w, float h, int flags = -1);
PixmapPtr grabPixmap(float x, float y, float w, float h);
// The whole physical framebuffer, as it would be presented.
PixmapPtr grabFramebuffer();

// ---- pixel-accurate collision ----
// 32 collision layers, bits of a mask. An image cell is placed as drawImage
// would place it (current scale, rotation, origin and the image's handle).
void resetCollisions(unsigned mask = 0);  // 0 clears every layer
// Tests the cell against the layers of testMask, then writes it into the
// layers of writeMask tagged with `id`. Returns the ids of the shapes it
// overlaps (an overlap is a pixel where both have alpha above zero); `hit`
// tells whether there was any.
std::vector<const void*> collideImage(const ImagePtr& image, float x, float y, int frame,
                                      unsigned testMask, unsigned writeMask,
                                      const void* id = nullptr, bool* hit = nullptr);

}  // namespace plat
