#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/backend.h"
#include "platform/draw_memo.h"
#include "platform/imagefont_draw.h"
#include "platform/input.h"
#include "platform/input_state.h"
#include "platform/renderer.h"
#include "platform/textrec.h"

namespace plat {

namespace {

// The display and the persistent drawing state. The blend starts as Mask,
// like the classic API this interface follows; the game sets its own before
// it draws anything that needs blending.
struct State {
  bool open = false;
  int width = 0;
  int height = 0;
  int depth = 0;
  PixmapPtr framebuffer;

  int r = 255, g = 255, b = 255;
  int clsR = 0, clsG = 0, clsB = 0;
  float alpha = 1;
  Blend blend = Blend::Mask;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float originX = 0, originY = 0;
  float handleX = 0, handleY = 0;
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  float virtualW = 0, virtualH = 0;
  render::DrawMemo memo;
  // The memo's generation when the last frame was presented: a frame that
  // left it there is the same picture again.
  uint64_t presented = 0;
  bool anyPresented = false;
};

// Set up before any code runs (no guard to check on each of the thousands of
// calls a frame makes) and gone after every other static.
constinit State theState;

State& state() { return theState; }

// The window's title, kept apart from the drawing state: a string cannot be
// set up before any code runs with every compiler the project builds with.
std::string& windowTitle() {
  static std::string text;
  return text;
}

// Physical pixels per virtual unit.
double factorX() {
  const State& s = state();
  return s.virtualW > 0 && s.width > 0 ? s.width / static_cast<double>(s.virtualW) : 1.0;
}
double factorY() {
  const State& s = state();
  return s.virtualH > 0 && s.height > 0 ? s.height / static_cast<double>(s.virtualH) : 1.0;
}

// Exact for the right angles so a card turned by 90 degrees stays on whole
// pixels instead of picking up a 1e-17 shear.
void sinCosDegrees(double degrees, double& s, double& c) {
  if (degrees == 0) {  // most draws: no library call
    s = 0;
    c = 1;
    return;
  }
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  if (d == 0) {
    s = 0;
    c = 1;
  } else if (d == 90) {
    s = 1;
    c = 0;
  } else if (d == 180) {
    s = 0;
    c = -1;
  } else if (d == 270) {
    s = -1;
    c = 0;
  } else {
    const double rad = d * (3.14159265358979323846 / 180.0);
    s = std::sin(rad);
    c = std::cos(rad);
  }
}

float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }  // NaN -> 0

// The framebuffer to draw into with something the memo does not follow.
Pixmap* drawTarget() {
  State& s = state();
  if (s.framebuffer) s.memo.barrier(*s.framebuffer);
  return s.framebuffer.get();
}

// The framebuffer to read, with everything drawn so far.
Pixmap* readTarget() {
  State& s = state();
  if (s.framebuffer) s.memo.flush(*s.framebuffer);
  return s.framebuffer.get();
}

}  // namespace

// ---- renderer hooks ----

namespace render {

Pixmap* framebuffer() { return readTarget(); }

Clip currentClip() {
  const State& s = state();
  if (!s.framebuffer) return Clip{};
  const double kx = factorX(), ky = factorY();
  auto edge = [](double v) { return static_cast<int>(std::clamp(std::round(v), -1e9, 1e9)); };
  Clip c{edge(s.viewX * kx), edge(s.viewY * ky),
         edge((s.viewX + static_cast<double>(s.viewW)) * kx),
         edge((s.viewY + static_cast<double>(s.viewH)) * ky)};
  c.x0 = std::max(c.x0, 0);
  c.y0 = std::max(c.y0, 0);
  c.x1 = std::min(c.x1, s.framebuffer->width());
  c.y1 = std::min(c.y1, s.framebuffer->height());
  return c;
}

Paint currentPaint() {
  const State& s = state();
  Paint p;
  p.r = std::clamp(s.r, 0, 255);
  p.g = std::clamp(s.g, 0, 255);
  p.b = std::clamp(s.b, 0, 255);
  p.alpha = clamp01(s.alpha);
  p.blend = s.blend;
  return p;
}

Affine placement(float x, float y, float hx, float hy, bool physical) {
  const State& s = state();
  double sn, cs;
  sinCosDegrees(s.rotation, sn, cs);
  Affine m;
  m.a = cs * s.scaleX;
  m.b = -sn * s.scaleY;
  m.c = sn * s.scaleX;
  m.d = cs * s.scaleY;
  m.tx = s.originX + double{x} - (m.a * hx + m.b * hy);
  m.ty = s.originY + double{y} - (m.c * hx + m.d * hy);
  if (physical) {
    const double kx = factorX(), ky = factorY();
    m.a *= kx;
    m.b *= kx;
    m.tx *= kx;
    m.c *= ky;
    m.d *= ky;
    m.ty *= ky;
  }
  return m;
}

}  // namespace render

// ---- display ----

bool graphics(int width, int height, int depth, int hz) {
  State& s = state();
  if (s.open) endGraphics();
  if (width <= 0 || height <= 0) return false;
  if (!backend().openDisplay(width, height, depth, hz)) return false;
  s.open = true;
  s.width = width;
  s.height = height;
  s.depth = depth;
  s.framebuffer = std::make_shared<Pixmap>(width, height);
  s.memo.reset();
  s.anyPresented = false;
  s.framebuffer->clear(0xFF000000u);
  s.virtualW = static_cast<float>(width);
  s.virtualH = static_cast<float>(height);
  s.viewX = s.viewY = 0;
  s.viewW = width;
  s.viewH = height;
  s.originX = s.originY = 0;
  if (!windowTitle().empty()) backend().setTitle(windowTitle());
  return true;
}

void endGraphics() {
  State& s = state();
  if (!s.open) return;
  backend().closeDisplay();
  s.open = false;
  s.width = s.height = s.depth = 0;
  s.framebuffer.reset();
  s.memo.reset();
}

bool graphicsOpen() { return state().open; }
int graphicsWidth() { return state().width; }
int graphicsHeight() { return state().height; }
int graphicsDepth() { return state().depth; }
int desktopWidth() { return backend().desktopWidth(); }
int desktopHeight() { return backend().desktopHeight(); }

void setAppTitle(const std::string& title) {
  windowTitle() = title;
  backend().setTitle(title);
}

const std::string& appTitle() { return windowTitle(); }

void flip(int sync) {
  State& s = state();
  if (Pixmap* fb = readTarget()) {
    const uint64_t generation = s.memo.generation();
    // A frame drawn again only where it changed tells the window where.
    std::vector<render::DrawMemo::Area> areas;
    std::vector<FrameRect> changed;
    const bool known = s.anyPresented && s.memo.changedSince(s.presented, areas);
    for (const auto& a : areas) changed.push_back(FrameRect{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0});
    backend().present(*fb, sync, s.anyPresented && generation == s.presented,
                      known ? &changed : nullptr);
    s.presented = generation;
    s.anyPresented = true;
  }
  textrec::framePresented();
  advancePictureClock();
  // The frame boundary for held input: presses from here on belong to the next frame.
  inputState().frameBegins();
  pollSystem();
}

// ---- drawing state ----

void setColor(int r, int g, int b) {
  State& s = state();
  s.r = r;
  s.g = g;
  s.b = b;
}
void getColor(int& r, int& g, int& b) {
  const State& s = state();
  r = s.r;
  g = s.g;
  b = s.b;
}
void setClsColor(int r, int g, int b) {
  State& s = state();
  s.clsR = r;
  s.clsG = g;
  s.clsB = b;
}
void getClsColor(int& r, int& g, int& b) {
  const State& s = state();
  r = s.clsR;
  g = s.clsG;
  b = s.clsB;
}
void setAlpha(float alpha) { state().alpha = alpha; }
float getAlpha() { return state().alpha; }
void setBlend(Blend blend) { state().blend = blend; }
Blend getBlend() { return state().blend; }
void setScale(float sx, float sy) {
  state().scaleX = sx;
  state().scaleY = sy;
}
void getScale(float& sx, float& sy) {
  sx = state().scaleX;
  sy = state().scaleY;
}
void setRotation(float degrees) { state().rotation = degrees; }
float getRotation() { return state().rotation; }
void setOrigin(float x, float y) {
  state().originX = x;
  state().originY = y;
}
void getOrigin(float& x, float& y) {
  x = state().originX;
  y = state().originY;
}
void setHandle(float x, float y) {
  state().handleX = x;
  state().handleY = y;
}
void getHandle(float& x, float& y) {
  x = state().handleX;
  y = state().handleY;
}
void setViewport(int x, int y, int w, int h) {
  State& s = state();
  s.viewX = x;
  s.viewY = y;
  s.viewW = w;
  s.viewH = h;
}
void getViewport(int& x, int& y, int& w, int& h) {
  const State& s = state();
  x = s.viewX;
  y = s.viewY;
  w = s.viewW;
  h = s.viewH;
}
void setVirtualResolution(float width, float height) {
  // A zero or negative size would divide by zero in every mapping.
  if (!(width > 0) || !(height > 0)) return;
  state().virtualW = width;
  state().virtualH = height;
}
float virtualResolutionWidth() { return state().virtualW; }
float virtualResolutionHeight() { return state().virtualH; }

float virtualMouseX() { return static_cast<float>(mouseX() / factorX()); }
float virtualMouseY() { return static_cast<float>(mouseY() / factorY()); }

void moveVirtualMouse(float x, float y) {
  moveMouse(static_cast<int>(std::lround(x * factorX())),
            static_cast<int>(std::lround(y * factorY())));
}

void cls() {
  State& s = state();
  if (!s.framebuffer) return;
  const uint32_t c = (static_cast<uint32_t>(std::clamp(s.clsR, 0, 255)) << 16) |
                     (static_cast<uint32_t>(std::clamp(s.clsG, 0, 255)) << 8) |
                     static_cast<uint32_t>(std::clamp(s.clsB, 0, 255));
  const render::Clip clip = render::currentClip();
  Pixmap& fb = *s.framebuffer;
  if (clip.x0 <= 0 && clip.y0 <= 0 && clip.x1 >= fb.width() && clip.y1 >= fb.height()) {
    s.memo.clearAll(fb, c);  // a new frame
    return;
  }
  render::DrawMemo::Shape fill;
  fill.kind = render::DrawMemo::Shape::Kind::Fill;
  fill.argb = c;
  fill.clip = clip;
  s.memo.shape(fb, fill);
}

// ---- drawing ----

namespace {

void drawCell(const ImagePtr& image, int frame, double u0, double v0, double u1, double v1,
              const render::Affine& texelToLocal, float x, float y, float hx, float hy) {
  State& s = state();
  if (!s.framebuffer || !image) return;
  const bool filtered = (image->flags() & FILTEREDIMAGE) != 0;
  const render::Affine toScreen = texelToLocal.then(render::placement(x, y, hx, hy, true));
  if (!s.memo.following()) {
    // Drawn at once (the effects' hundreds of sparks come here): nothing is
    // kept, so the texels need not be shared.
    const Image::Cache* tex = image->cache(frame);
    if (!tex) return;
    render::drawTexture(*drawTarget(), render::currentClip(), *tex, u0, v0, u1, v1, toScreen,
                        render::currentPaint(), filtered);
    return;
  }
  render::DrawMemo::TextureCall call;
  call.tex = image->sharedCache(frame);
  if (!call.tex) return;
  call.u0 = u0;
  call.v0 = v0;
  call.u1 = u1;
  call.v1 = v1;
  call.toScreen = toScreen;
  call.paint = render::currentPaint();
  call.clip = render::currentClip();
  call.filtered = filtered;
  s.memo.texture(*s.framebuffer, std::move(call));
}

}  // namespace

void drawImage(const ImagePtr& image, float x, float y, int frame) {
  if (!image) return;
  drawCell(image, frame, 0, 0, image->width(), image->height(), render::Affine{}, x, y,
           image->handleX(), image->handleY());
}

void drawImageRect(const ImagePtr& image, float x, float y, float w, float h, int frame) {
  if (!image || image->width() <= 0 || image->height() <= 0) return;
  render::Affine stretch;
  stretch.a = double{w} / image->width();
  stretch.d = double{h} / image->height();
  drawCell(image, frame, 0, 0, image->width(), image->height(), stretch, x, y, image->handleX(),
           image->handleY());
}

void drawSubImageRect(const ImagePtr& image, float x, float y, float w, float h, float sx, float sy,
                      float sw, float sh, float hx, float hy, int frame) {
  if (!image || sw == 0 || sh == 0) return;
  render::Affine m;
  m.a = double{w} / sw;
  m.d = double{h} / sh;
  m.tx = -double{sx} * m.a;
  m.ty = -double{sy} * m.d;
  drawCell(image, frame, sx, sy, double{sx} + sw, double{sy} + sh, m, x, y, hx, hy);
}

namespace {

using ShapeKind = render::DrawMemo::Shape::Kind;

// A shape under the current clip and paint, through the memo.
void drawShape(render::DrawMemo::Shape shape) {
  State& s = state();
  shape.clip = render::currentClip();
  shape.paint = render::currentPaint();
  s.memo.shape(*s.framebuffer, shape);
}

// A rectangle or an ellipse of w x h at (x, y) under the whole drawing state.
void drawArea(ShapeKind kind, float x, float y, float w, float h) {
  const State& s = state();
  if (!s.framebuffer) return;
  render::DrawMemo::Shape shape;
  shape.kind = kind;
  shape.x1 = w;
  shape.y1 = h;
  shape.toScreen = render::placement(x, y, s.handleX, s.handleY, true);
  drawShape(shape);
}

}  // namespace

void drawRect(float x, float y, float w, float h) { drawArea(ShapeKind::Quad, x, y, w, h); }

void drawOval(float x, float y, float w, float h) { drawArea(ShapeKind::Oval, x, y, w, h); }

void drawLine(float x1, float y1, float x2, float y2, bool drawLastPixel) {
  const State& s = state();
  if (!s.framebuffer) return;
  const render::Affine m = render::placement(x1, y1, s.handleX, s.handleY, true);
  render::DrawMemo::Shape shape;
  shape.kind = ShapeKind::Line;
  m.apply(0, 0, shape.x0, shape.y0);
  m.apply(double{x2} - x1, double{y2} - y1, shape.x1, shape.y1);
  shape.lastPixel = drawLastPixel;
  drawShape(shape);
}

void drawPlot(float x, float y) {
  const State& s = state();
  if (!s.framebuffer) return;
  // A plot is one pixel at its position: the origin moves it, nothing turns it.
  const double px = std::floor((s.originX + double{x}) * factorX());
  const double py = std::floor((s.originY + double{y}) * factorY());
  if (!(std::fabs(px) < 1e9) || !(std::fabs(py) < 1e9)) return;
  render::DrawMemo::Shape shape;
  shape.kind = ShapeKind::Plot;
  shape.x0 = px;
  shape.y0 = py;
  drawShape(shape);
}

namespace {

// The screen box of a text's drawn pixels, in virtual units: what a player
// sees of it. Texts drawn into an image buffer or fully transparent are not
// on the screen.
void recordText(const std::string& text, float x, float y) {
  const State& s = state();
  if (!s.framebuffer || s.alpha <= 0) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!glyphRunInk(text, left, top, right, bottom)) return;
  const render::Affine m = render::placement(x, y, s.handleX, s.handleY, false);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (const auto& [u, v] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
    double px, py;
    m.apply(u, v, px, py);
    x0 = first ? px : std::min(x0, px);
    y0 = first ? py : std::min(y0, py);
    x1 = first ? px : std::max(x1, px);
    y1 = first ? py : std::max(y1, py);
    first = false;
  }
  textrec::record(text,
                  {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                   static_cast<float>(y1 - y0)},
                  s.r, s.g, s.b);
}

}  // namespace

void drawText(const std::string& text, float x, float y) {
  if (!state().framebuffer || text.empty()) return;
  if (textrec::enabled()) recordText(text, x, y);
  drawGlyphRun(text, x, y);
}

void drawTexels(const std::shared_ptr<const Image::Cache>& texels, float x, float y, float dx,
                float dy) {
  drawTexels(texelRun(x, y), texels, dx, dy);
}

TexelRun texelRun(float x, float y) {
  const State& s = state();
  TexelRun run;
  if (!s.framebuffer) return run;
  run.place = render::placement(x, y, s.handleX, s.handleY, true);
  run.paint = render::currentPaint();
  run.clip = render::currentClip();
  run.drawn = true;
  return run;
}

void drawTexels(const TexelRun& run, const std::shared_ptr<const Image::Cache>& texels, float dx,
                float dy) {
  State& s = state();
  if (!run.drawn || !s.framebuffer || !texels || texels->width <= 0 || texels->height <= 0) return;
  render::Affine offset;
  offset.tx = dx;
  offset.ty = dy;
  render::DrawMemo::TextureCall call;
  call.tex = texels;
  call.u1 = texels->width;
  call.v1 = texels->height;
  call.toScreen = offset.then(run.place);
  call.paint = run.paint;
  call.clip = run.clip;
  call.filtered = true;
  s.memo.texture(*s.framebuffer, std::move(call));
}

// ---- back buffer ----

PixmapPtr grabPixmap(float x, float y, float w, float h) {
  const State& s = state();
  const Pixmap* fb = readTarget();
  if (!fb || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
    return nullptr;
  const long ow = std::lround(w), oh = std::lround(h);
  if (ow <= 0 || oh <= 0 || ow > 16384 || oh > 16384) return nullptr;
  const double kx = factorX(), ky = factorY();
  const double px0 = (s.originX + double{x}) * kx, py0 = (s.originY + double{y}) * ky;
  if (!std::isfinite(px0) || !std::isfinite(py0)) return nullptr;
  PixmapPtr out;
  // A grab is a picture with its own alpha channel: masking never punches
  // holes into the black parts of a captured screen.
  if (kx == 1 && ky == 1 && px0 == std::floor(px0) && py0 == std::floor(py0) &&
      std::fabs(px0) < 1e9 && std::fabs(py0) < 1e9) {
    out = fb->window(static_cast<int>(px0), static_cast<int>(py0), static_cast<int>(ow),
                     static_cast<int>(oh));
  } else {
    // The virtual size differs from the physical one: resample bilinearly.
    out = std::make_shared<Pixmap>(static_cast<int>(ow), static_cast<int>(oh));
    const int fw = fb->width(), fh = fb->height();
    const uint32_t* src = fb->argb();
    for (int j = 0; j < oh; ++j) {
      const double cy = py0 + (j + 0.5) * ky;
      if (cy < 0 || cy >= fh) continue;
      const double sy = std::max(0.0, cy - 0.5);
      const int y0 = std::min(static_cast<int>(sy), fh - 1), y1 = std::min(y0 + 1, fh - 1);
      const double fy = std::min(1.0, sy - y0);
      for (int i = 0; i < ow; ++i) {
        const double cx = px0 + (i + 0.5) * kx;
        if (cx < 0 || cx >= fw) continue;
        const double sx = std::max(0.0, cx - 0.5);
        const int x0 = std::min(static_cast<int>(sx), fw - 1), x1 = std::min(x0 + 1, fw - 1);
        const double fx = std::min(1.0, sx - x0);
        const uint32_t c00 = src[static_cast<size_t>(y0) * fw + x0];
        const uint32_t c10 = src[static_cast<size_t>(y0) * fw + x1];
        const uint32_t c01 = src[static_cast<size_t>(y1) * fw + x0];
        const uint32_t c11 = src[static_cast<size_t>(y1) * fw + x1];
        uint32_t px = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          const double top = ((c00 >> shift) & 0xFF) * (1 - fx) + ((c10 >> shift) & 0xFF) * fx;
          const double bottom = ((c01 >> shift) & 0xFF) * (1 - fx) + ((c11 >> shift) & 0xFF) * fx;
          const auto v = static_cast<uint32_t>(std::lround(top * (1 - fy) + bottom * fy));
          px |= std::min(v, 255u) << shift;
        }
        out->writePixel(i, j, px);
      }
    }
  }
  out->setHasAlpha(true);
  return out;
}

ImagePtr grabImage(float x, float y, float w, float h, int flags) {
  return loadImage(grabPixmap(x, y, w, h), flags);
}

PixmapPtr grabFramebuffer() {
  const Pixmap* fb = readTarget();
  return fb ? fb->copy() : nullptr;
}

}  // namespace plat
