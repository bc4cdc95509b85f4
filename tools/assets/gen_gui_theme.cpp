// The start-up GUI theme: the nine pieces of a window frame, the menu bar's
// two ends and middle, the nine pieces of a menu's drop-down box and the
// scroll bar's pieces, with the theme file gfx/gui/window/temat1.txt naming
// them. Every frame is drawn whole and cut into its pieces, so corners and
// edges meet; the pieces that are stretched (edges, middles) are one pixel
// wide or high, so any stretch keeps their look.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets.h"
#include "paint.h"
#include "platform/pixmap.h"

namespace {

using paint::argb;
using paint::mix;
using paint::Rgb;
using paint::roundedBox;

const Rgb kGoldLight{255, 226, 128};
const Rgb kGoldDark{176, 120, 30};
const Rgb kPitchDark{16, 54, 30};
const Rgb kPitch{40, 104, 52};
const Rgb kPitchLight{96, 170, 92};
const Rgb kInk{14, 40, 20};

// A framed panel: a gold border `border` pixels wide with a light inner
// rim, and a dark green fill of opacity `fill`.
plat::Pixmap panel(int w, int h, double radius, double border, double fill) {
  plat::Pixmap p(w, h);
  p.clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = roundedBox(x + 0.5, y + 0.5, w, h, radius);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      // Inside the border the gold turns lighter toward the panel.
      const double depth = std::clamp(-d / border, 0.0, 1.0);
      const Rgb gold = mix(kGoldDark, kGoldLight, depth);
      const double inFill = std::clamp(-d - border + 0.5, 0.0, 1.0);
      const double rim = std::clamp(1 - std::abs(-d - border - 1), 0.0, 1.0) * 0.5;
      const Rgb inside = mix(kPitchDark, kPitch, rim);
      const Rgb c = mix(gold, inside, inFill);
      const double alpha = cover * (1 - inFill + inFill * std::max(fill, rim));
      p.writePixel(x, y, argb(c, alpha));
    }
  return p;
}

// The menu bar strip: a rounded bar with a light top half.
plat::Pixmap barStrip(int w, int h) {
  plat::Pixmap p(w, h);
  p.clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = roundedBox(x + 0.5, y + 0.5, w, h, h * 0.3);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = (y + 0.5) / h;
      Rgb c = mix(kPitchLight, kPitchDark, t);
      if (t < 0.45) c = mix(c, Rgb{255, 255, 255}, 0.22 * (1 - t / 0.45));
      c = mix(c, kGoldDark, std::clamp(d + 2, 0.0, 1.0));
      p.writePixel(x, y, argb(c, cover));
    }
  return p;
}

// One arrow button cell: a rounded square with a triangle pointing up or down.
void arrowCell(plat::Pixmap& p, int x0, int w, int h, bool up, int state) {
  // normal, under the pointer, pressed, disabled
  const Rgb faces[4] = {kPitch, kPitchLight, kPitchDark, Rgb{120, 120, 116}};
  const Rgb marks[4] = {kGoldLight, Rgb{255, 250, 210}, kGoldDark, Rgb{200, 200, 196}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5, py = y + 0.5 + (state == 2 ? 1 : 0);
      const double d = roundedBox(px, py, w, h, 4);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      Rgb c = mix(faces[state], kGoldDark, std::clamp(d + 1.5, 0.0, 1.0));
      // The triangle: apex at a third of the height, base at two thirds.
      const double ty = up ? (py - h / 3.0) / (h / 3.0) : (h * 2 / 3.0 - py) / (h / 3.0);
      const double half = std::clamp(ty, 0.0, 1.0) * w * 0.3;
      const double inside = std::min(
          {ty * h / 3.0 + 0.5, (1 - ty) * h / 3.0 + 0.5, half - std::abs(px - w / 2.0) + 0.5});
      c = mix(c, marks[state], std::clamp(inside, 0.0, 1.0));
      p.writePixel(x0 + x, y, argb(c, cover));
    }
}

// A vertical capsule w x h: the track (dark) or the knob (light, so the
// widget's tint shows on it).
plat::Pixmap capsule(int w, int h, bool knob) {
  plat::Pixmap p(w, h);
  p.clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = roundedBox(x + 0.5, y + 0.5, w, h, w / 2.0);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = (x + 0.5) / w;
      Rgb c = knob ? mix(Rgb{255, 250, 235}, Rgb{214, 200, 160}, t) : mix(kInk, kPitchDark, t);
      c = mix(c, knob ? kGoldDark : kGoldDark, std::clamp(d + 1.5, 0.0, 1.0));
      p.writePixel(x, y, argb(c, cover * (knob ? 1.0 : 0.85)));
    }
  return p;
}

struct Piece {
  const char* file;
  int x, y, w, h;
};

// Cuts a (2c+1) x (2c+1) frame into its nine pieces, in the theme's order:
// top-left, top, top-right, right, bottom-right, bottom, bottom-left, left,
// middle.
bool saveNine(const assets::Context& context, const plat::Pixmap& whole, int c,
              const char* const files[9]) {
  const int m = c + 1;
  const Piece pieces[9] = {{files[0], 0, 0, c, c}, {files[1], c, 0, 1, c}, {files[2], m, 0, c, c},
                           {files[3], m, c, c, 1}, {files[4], m, m, c, c}, {files[5], c, m, 1, c},
                           {files[6], 0, m, c, c}, {files[7], 0, c, c, 1}, {files[8], c, c, 1, 1}};
  for (const auto& p : pieces)
    if (!context.savePNG(*whole.window(p.x, p.y, p.w, p.h),
                         std::string("gfx/gui/window/") + p.file))
      return false;
  return true;
}

bool saveCut(const assets::Context& context, const plat::Pixmap& whole, const Piece& p) {
  return context.savePNG(*whole.window(p.x, p.y, p.w, p.h),
                         std::string("gfx/gui/window/") + p.file);
}

const char* const kThemeFile =
    "TEMAT {\n"
    "\tOKNO {\n"
    "\t\tleftUp = \"frame-lu.png\"\n"
    "\t\tUp = \"frame-u.png\"\n"
    "\t\trightUp = \"frame-ru.png\"\n"
    "\t\tright = \"frame-r.png\"\n"
    "\t\trightdown = \"frame-rd.png\"\n"
    "\t\tdown = \"frame-d.png\"\n"
    "\t\tleftdown = \"frame-ld.png\"\n"
    "\t\tleft = \"frame-l.png\"\n"
    "\t\tsrodek = \"frame-m.png\"\n"
    "\t}\n"
    "\tBELKA {\n"
    "\t\tlewo = \"bar-l.png\"\n"
    "\t\tsrodek = \"bar-m.png\"\n"
    "\t\tprawo = \"bar-r.png\"\n"
    "\t\ttextRGB = 255, 244, 214\n"
    "\t\toutLineRGB = 14, 40, 20\n"
    "\t\tbackRGB = 255, 206, 84\n"
    "\t\tLU = \"box-lu.png\"\n"
    "\t\tU = \"box-u.png\"\n"
    "\t\tRU = \"box-ru.png\"\n"
    "\t\tR = \"box-r.png\"\n"
    "\t\tRD = \"box-rd.png\"\n"
    "\t\tD = \"box-d.png\"\n"
    "\t\tLD = \"box-ld.png\"\n"
    "\t\tL = \"box-l.png\"\n"
    "\t\tMiddle = \"box-m.png\"\n"
    "\t}\n"
    "\tSUWAK {\n"
    "\t\tprzyciskGora = \"scroll-up.png\"\n"
    "\t\tprzyciskDol = \"scroll-down.png\"\n"
    "\t\tpasekGora = \"track-top.png\"\n"
    "\t\tpasekSrodek = \"track-mid.png\"\n"
    "\t\tpasekDol = \"track-bottom.png\"\n"
    "\t\tsuwakGora = \"knob-top.png\"\n"
    "\t\tsuwakSrodek = \"knob-mid.png\"\n"
    "\t\tsuwakDol = \"knob-bottom.png\"\n"
    "\t}\n"
    "}\n";

bool generate(const assets::Context& context) {
  // Window frame: 16 px corners, a 3 px border.
  const int frame = 16;
  const char* const frameFiles[9] = {"frame-lu.png", "frame-u.png",  "frame-ru.png",
                                     "frame-r.png",  "frame-rd.png", "frame-d.png",
                                     "frame-ld.png", "frame-l.png",  "frame-m.png"};
  if (!saveNine(context, panel(2 * frame + 1, 2 * frame + 1, 10, 3, 0.92), frame, frameFiles))
    return false;

  // Drop-down box: 8 px corners, a thin border, nearly opaque.
  const int box = 8;
  const char* const boxFiles[9] = {"box-lu.png", "box-u.png",  "box-ru.png",
                                   "box-r.png",  "box-rd.png", "box-d.png",
                                   "box-ld.png", "box-l.png",  "box-m.png"};
  if (!saveNine(context, panel(2 * box + 1, 2 * box + 1, 5, 1.5, 0.96), box, boxFiles))
    return false;

  // Menu bar: 12 px ends around a one-pixel middle, 28 px high.
  const int end = 12, barH = 28;
  const plat::Pixmap strip = barStrip(2 * end + 1, barH);
  if (!saveCut(context, strip, {"bar-l.png", 0, 0, end, barH}) ||
      !saveCut(context, strip, {"bar-m.png", end, 0, 1, barH}) ||
      !saveCut(context, strip, {"bar-r.png", end + 1, 0, end, barH}))
    return false;

  // Scroll bar: arrow strips of four 20 x 16 cells, a 12 px track and a
  // 16 px knob, each cut into top, one-pixel middle and bottom.
  const int cellW = 20, cellH = 16;
  for (bool up : {true, false}) {
    plat::Pixmap arrows(4 * cellW, cellH);
    arrows.clear(0);
    for (int state = 0; state < 4; ++state)
      arrowCell(arrows, state * cellW, cellW, cellH, up, state);
    if (!context.savePNG(arrows,
                         up ? "gfx/gui/window/scroll-up.png" : "gfx/gui/window/scroll-down.png"))
      return false;
  }
  const int trackW = 12, trackEnd = 6, knobW = 16, knobEnd = 5;
  const plat::Pixmap track = capsule(trackW, 2 * trackEnd + 1, false);
  const plat::Pixmap knob = capsule(knobW, 2 * knobEnd + 1, true);
  if (!saveCut(context, track, {"track-top.png", 0, 0, trackW, trackEnd}) ||
      !saveCut(context, track, {"track-mid.png", 0, trackEnd, trackW, 1}) ||
      !saveCut(context, track, {"track-bottom.png", 0, trackEnd + 1, trackW, trackEnd}) ||
      !saveCut(context, knob, {"knob-top.png", 0, 0, knobW, knobEnd}) ||
      !saveCut(context, knob, {"knob-mid.png", 0, knobEnd, knobW, 1}) ||
      !saveCut(context, knob, {"knob-bottom.png", 0, knobEnd + 1, knobW, knobEnd}))
    return false;

  return context.saveText(kThemeFile, "gfx/gui/window/temat1.txt");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(gui_theme, "gui_theme",
                         "GUI theme temat1: window frame, menu bar, drop-down box, scroll bar",
                         generate);
