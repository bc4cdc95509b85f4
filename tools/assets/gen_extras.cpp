// The extras' pictures: the level editor's key legend, deck marker, line
// handle icons and buttons; the start-up logo (plate, arc, frame, the
// wordmark's letters and the motto); the more-games carousel's background,
// labels, buttons and game pictures; the free-play panel and its button.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets.h"
#include "cardart.h"
#include "extras/freeplaylayout.h"
#include "paint.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/pixmap.h"

namespace {

using namespace cardart;
using paint::blendPixel;

constexpr int S = 4;  // supersampling: drawn four times as large, then shrunk
constexpr float kPi = 3.14159265f;

// A w x h picture drawn at S times the size in big coordinates (so `draw`
// multiplies its own numbers by S) and shrunk, which smooths every edge.
plat::PixmapPtr big(const assets::Context& c, int w, int h, const std::function<void()>& draw) {
  return paint::smooth(c, S, w, h, [&](float) { draw(); });
}

float s(float v) { return v * S; }

void alpha(float a) { plat::setAlpha(a); }

// Every pixel of `src` laid over `dst`.
void over(plat::Pixmap& dst, const plat::Pixmap& src) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const uint32_t c = src.readPixel(x, y);
      blendPixel(dst, x, y, c & 0xFFFFFF, (c >> 24) / 255.0);
    }
}

// A see-through rounded box painted pixel by pixel (drawn shapes would
// overlap at the corners and show seams); `soft` widens the edge into a
// shadow's blur.
void glassBox(plat::Pixmap& p, double x, double y, double w, double h, double r, uint32_t rgb,
              double a, double soft = 0) {
  for (int py = 0; py < p.height(); ++py)
    for (int px = 0; px < p.width(); ++px) {
      const double d = paint::roundedBox(px + 0.5 - x, py + 0.5 - y, w, h, r);
      const double cover = std::clamp((soft > 0 ? -d / soft : 0.5 - d), 0.0, 1.0);
      blendPixel(p, px, py, rgb, cover * a);
    }
}

// A rounded outline of line width `line`, its outer edge on the box.
void ringOutline(plat::Pixmap& p, double x, double y, double w, double h, double r, double line,
                 uint32_t rgb) {
  for (int py = 0; py < p.height(); ++py)
    for (int px = 0; px < p.width(); ++px) {
      const double d = paint::roundedBox(px + 0.5 - x, py + 0.5 - y, w, h, r);
      const double cover = std::clamp(0.5 - (std::abs(d + line / 2) - line / 2), 0.0, 1.0);
      blendPixel(p, px, py, rgb, cover);
    }
}

plat::PixmapPtr clearCanvas(int w, int h) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  return p;
}

// An outlined rounded frame of the given line width.
void ring(float x, float y, float w, float h, float r, float width, int rgb, int inside) {
  color(rgb);
  fillRoundRect(s(x), s(y), s(w), s(h), s(r));
  color(inside);
  fillRoundRect(s(x + width), s(y + width), s(w - 2 * width), s(h - 2 * width),
                s(std::max(0.0f, r - width)));
}

// Text centred on a point, drawn unscaled in big coordinates.
void label(const plat::ImageFontPtr& f, const std::string& text, float cx, float cy, int rgb) {
  color(rgb);
  centredText(f, text, s(cx), s(cy));
}

void shadowedLabel(const plat::ImageFontPtr& f, const std::string& text, float cx, float cy,
                   int rgb) {
  alpha(0.55f);
  label(f, text, cx + 2, cy + 2, 0x000000);
  alpha(1);
  label(f, text, cx, cy, rgb);
}

// A four-cell button strip (normal, under the pointer, pressed, disabled):
// a rounded gold-rimmed face with its caption.
plat::PixmapPtr buttonStrip(const assets::Context& c, int w, int h, const std::string& caption,
                            int size) {
  const int faces[4][3] = {{0x254f8a, 0x173463, 0xffffff},
                           {0x3b6fb8, 0x22498a, 0xfff3b8},
                           {0x173463, 0x254f8a, 0xd8e0f0},
                           {0x7a7d84, 0x55585e, 0xc8c8c8}};
  auto f = font(size * S, true);
  auto strip = std::make_shared<plat::Pixmap>(4 * w, h);
  strip->clear(0);
  for (int i = 0; i < 4; ++i) {
    const float sink = i == 2 ? 1.5f : 0;
    auto cell = big(c, w, h, [&] {
      color(0xd9b45a);
      fillRoundRect(s(1), s(1), s(w - 2.0f), s(h - 2.0f), s(h * 0.35f));
      color(faces[i][1]);
      fillRoundRect(s(3), s(3 + sink), s(w - 6.0f), s(h - 6.0f), s(h * 0.28f));
      color(faces[i][0]);
      fillRoundRect(s(4), s(4 + sink), s(w - 8.0f), s((h - 8.0f) * 0.55f), s(h * 0.24f));
      label(f, caption, w / 2.0f, h / 2.0f + sink, faces[i][2]);
    });
    paste(*strip, *cell, i * w, 0);
  }
  return strip;
}

std::string button(const std::string& id, const std::string& gfx, int x, int y) {
  return "BUTTON " + id + " {\n\tTYP = FSTEP_BUTTON\n\tGFX = " + gfx + "\n\tPOSITION = \"" +
         std::to_string(x) + " " + std::to_string(y) + "\"\n}\n\n";
}

// ---- the level editor ----

// The key legend along the bottom edge, see-through so the deck shows under it.
plat::PixmapPtr editorLegend(const assets::Context& c) {
  const int w = 800, h = 68;
  auto f = font(10 * S, true);
  auto p = clearCanvas(w, h);
  glassBox(*p, 0, 44, w, 24, 8, 0x10141c, 0.72);
  over(*p, *big(c, w, h, [&] {
    color(0xd9b45a);
    fillRect(s(8), s(45), s(w - 16.0f), s(1));
    label(f,
          "LEFT place, hold+drag: line   RIGHT remove   WHEEL turn   G grid   K wild/padlock   "
          "M key   J event   SPACE reserve   +/\xE2\x88\x92 spots   1-4 \xE2\x86\x90\xE2\x86\x92 "
          "background   T test",
          w / 2.0f, 57, 0xf0ead8);
  }));
  return p;
}

// The deck marker: a dashed card outline around a small stack of backs.
plat::PixmapPtr deckMarker(const assets::Context& c) {
  const int w = 84, h = 112;
  auto p = clearCanvas(w, h);
  glassBox(*p, 2, 2, w - 4.0, h - 4.0, 9, 0x0c2a14, 0.28);
  over(*p, *big(c, w, h, [&] {
    color(0xf4e7b0);
    const float dash = 9, gap = 6;
    for (float x = 12; x < w - 12; x += dash + gap) {
      fillRect(s(x), s(2), s(std::min(dash, w - 12 - x)), s(2.5f));
      fillRect(s(x), s(h - 4.5f), s(std::min(dash, w - 12 - x)), s(2.5f));
    }
    for (float y = 12; y < h - 12; y += dash + gap) {
      fillRect(s(2), s(y), s(2.5f), s(std::min(dash, h - 12 - y)));
      fillRect(s(w - 4.5f), s(y), s(2.5f), s(std::min(dash, h - 12 - y)));
    }
    for (int k = 2; k >= 0; --k) {
      const float o = static_cast<float>(k) * 3;
      color(0x1b3f8c);
      fillRoundRect(s(28 + o), s(38 - o), s(28), s(38), s(4));
      color(0xf4e7b0);
      fillRoundRect(s(30 + o), s(40 - o), s(24), s(34), s(3));
      color(0x2c5cc5);
      fillRoundRect(s(32 + o), s(42 - o), s(20), s(30), s(2));
    }
  }));
  return p;
}

// A round handle icon with a symbol: 0 four arrows (move), 1 minus, 2 plus.
plat::PixmapPtr handleIcon(const assets::Context& c, int kind) {
  const int n = 30;
  const int faces[3][2] = {{0xf2c14e, 0xa47414}, {0xe0534a, 0x8e2320}, {0x4fb35a, 0x23702c}};
  return big(c, n, n, [&] {
    const float m = n / 2.0f;
    alpha(0.35f);
    color(0x000000);
    fillCircle(s(m + 1), s(m + 1.5f), s(13.5f));
    alpha(1);
    color(0xffffff);
    fillCircle(s(m), s(m), s(13.5f));
    color(faces[kind][1]);
    fillCircle(s(m), s(m), s(11.5f));
    color(faces[kind][0]);
    fillCircle(s(m), s(m - 1), s(10));
    color(0xffffff);
    if (kind == 0) {
      thickLine(s(m - 7), s(m), s(m + 7), s(m), s(2.2f));
      thickLine(s(m), s(m - 7), s(m), s(m + 7), s(2.2f));
      for (int d = 0; d < 4; ++d) {
        const float a = static_cast<float>(d) * kPi / 2, ca = std::cos(a), sa = std::sin(a);
        const auto at = [&](float along, float across) {
          return Point{s(m + ca * along - sa * across), s(m + sa * along + ca * across)};
        };
        fillPolygon({at(9.5f, 0), at(5, -3.5f), at(5, 3.5f)});
      }
    } else {
      fillRoundRect(s(m - 6.5f), s(m - 1.6f), s(13), s(3.2f), s(1.2f));
      if (kind == 2) fillRoundRect(s(m - 1.6f), s(m - 6.5f), s(3.2f), s(13), s(1.2f));
    }
  });
}

bool editorData(const assets::Context& c) {
  bool ok = true;
  const std::string dir = "gfx/gui/editor/";
  ok &= c.savePNG(*editorLegend(c), dir + "panel.png");
  ok &= c.savePNG(*deckMarker(c), dir + "deck_img.png");
  ok &= c.savePNG(*handleIcon(c, 0), dir + "move_point.png");
  ok &= c.savePNG(*handleIcon(c, 1), dir + "move_point_minus.png");
  ok &= c.savePNG(*handleIcon(c, 2), dir + "move_point_plus.png");
  const std::pair<const char*, const char*> buttons[] = {
      {"new", "NEW"}, {"load", "LOAD"}, {"save", "SAVE"}, {"exit", "EXIT"}};
  std::string gui;
  int x = 620;
  for (const auto& [id, caption] : buttons) {
    ok &= c.savePNG(*buttonStrip(c, 84, 30, caption, 14), dir + "btn-" + id + ".png");
    gui += button(id, "btn-" + std::string(id) + ".png", x, 47);
    x += 92;
  }
  ok &= c.saveText(gui, dir + "editor.gui");
  return ok;
}

// ---- the logo ----

constexpr int kPlateW = 560, kPlateH = 112;

// The red plate with its shadow: the logo's ground, 540 wide and 100 high.
plat::PixmapPtr logoPlate(const assets::Context& c) {
  auto p = clearCanvas(kPlateW, kPlateH);
  glassBox(*p, 4, 6, 538, 100, 10, 0x000000, 0.45, 6);
  over(*p, *big(c, kPlateW, kPlateH, [&] {
    color(0x8e1b22);
    fillRoundRect(s(0), s(0), s(540), s(100), s(8));
    for (int i = 0; i < 24; ++i) {
      const float t = static_cast<float>(i) / 24;
      const int r = static_cast<int>(212 - 50 * t), g = static_cast<int>(52 - 20 * t),
                b = static_cast<int>(58 - 18 * t);
      color(r << 16 | g << 8 | b);
      fillRoundRect(s(2), s(2 + 94 * t), s(536), s(96 - 94 * t),
                    s(std::min(6.0f, (96 - 94 * t) / 2)));
    }
  }));
  glassBox(*p, 6, 4, 528, 38, 12, 0xffffff, 0.16);
  return p;
}

// The arc: the white trail of a kicked ball, rising over the first word.
plat::PixmapPtr logoArc(const assets::Context& c) {
  return big(c, 529, 100, [&] {
    color(0xffffff);
    for (int i = 0; i <= 240; ++i) {
      const float t = static_cast<float>(i) / 240;
      const float x = 14 + 290 * t;
      const float y = 90 - 56 * std::sin(t * kPi / 2);
      fillCircle(s(x), s(y), s(1.2f + 2.2f * t));
    }
    // The ball at the trail's end.
    color(0xffffff);
    fillCircle(s(314), s(32), s(8));
    color(0x22262e);
    fillPolygon({{s(314), s(27)},
                 {s(318.5f), s(30.5f)},
                 {s(317), s(35.5f)},
                 {s(311), s(35.5f)},
                 {s(309.5f), s(30.5f)}});
  });
}

// The white frame around the whole logo.
plat::PixmapPtr logoFrame(const assets::Context&) {
  auto p = clearCanvas(529, 100);
  ringOutline(*p, 4, 4, 521, 92, 12, 3.5, 0xffffff);
  return p;
}

// One letter of the wordmark: white with a dark rim and a soft shadow.
plat::PixmapPtr logoLetter(const assets::Context& c, const std::string& letter, int w, int h,
                           int size) {
  auto f = font(size * S, false);
  return big(c, w, h, [&] {
    const float cx = w / 2.0f, cy = h / 2.0f;
    alpha(0.35f);
    label(f, letter, cx + 3, cy + 3, 0x000000);
    alpha(1);
    for (const auto& [dx, dy] : {std::pair{-1.5f, 0.0f}, {1.5f, 0.0f}, {0.0f, -1.5f}, {0.0f, 1.5f}})
      label(f, letter, cx + dx, cy + dy, 0x2a1216);
    label(f, letter, cx, cy, 0xffffff);
  });
}

plat::PixmapPtr logoMotto(const assets::Context& c) {
  auto f = font(17 * S, true);
  return big(c, 529, 30, [&] {
    alpha(0.5f);
    label(f, "CARDS  \xC2\xB7  FOOTBALL  \xC2\xB7  GOOD DAYS", 265.5f, 16.5f, 0x000000);
    alpha(1);
    label(f, "CARDS  \xC2\xB7  FOOTBALL  \xC2\xB7  GOOD DAYS", 264.5f, 15, 0x1d2a6a);
  });
}

bool logoData(const assets::Context& c) {
  bool ok = true;
  const std::string dir = "gfx/logo/";
  ok &= c.savePNG(*logoPlate(c), dir + "czerw z cieniem.png");
  ok &= c.savePNG(*logoArc(c), dir + "luk.png");
  ok &= c.savePNG(*logoFrame(c), dir + "biala ramka.png");
  // The wordmark "NONA IWI": N, O, A on the plate, I and W on the blue bar.
  ok &= c.savePNG(*logoLetter(c, "N", 72, 66, 62), dir + "letter-1.png");
  ok &= c.savePNG(*logoLetter(c, "O", 72, 66, 62), dir + "letter-2.png");
  ok &= c.savePNG(*logoLetter(c, "A", 72, 66, 62), dir + "letter-3.png");
  ok &= c.savePNG(*logoLetter(c, "I", 36, 80, 74), dir + "letter-4.png");
  ok &= c.savePNG(*logoLetter(c, "W", 80, 80, 74), dir + "letter-5.png");
  ok &= c.savePNG(*logoMotto(c), dir + "motto.png");
  return ok;
}

// ---- the more-games carousel ----

// A night stadium: a dark blue sky with floodlight glows over a strip of pitch.
bool moreBack(const assets::Context& c) {
  auto title = font(44, true);
  auto p = c.renderOpaque(1024, 768, 0x0b1630, [&] {
    for (int i = 0; i < 32; ++i) {
      const float t = static_cast<float>(i) / 32;
      color(static_cast<int>(11 + 16 * t) << 16 | static_cast<int>(22 + 30 * t) << 8 |
            static_cast<int>(48 + 30 * t));
      fillRect(0, 560 * t, 1024, 560 / 32.0f + 1);
    }
    for (float lx : {130.0f, 894.0f}) {
      for (int ring = 0; ring < 60; ++ring) {
        alpha(0.009f);
        color(0xfff4c8);
        fillCircle(lx, 70, 230 - 3.6f * static_cast<float>(ring));
      }
    }
    alpha(1);
    for (int i = 0; i < 10; ++i) {
      color(i % 2 ? 0x1f6b33 : 0x237a3a);
      fillRect(102.4f * static_cast<float>(i), 560, 102.4f, 208);
    }
    alpha(0.5f);
    color(0xe8f0e8);
    fillRect(0, 596, 1024, 3);
    alpha(0.55f);
    color(0x000000);
    fillRect(0, 0, 1024, 86);
    alpha(1);
    color(0xd9b45a);
    fillRect(0, 86, 1024, 3);
    // The floodlight banks go over the header's shade: under it they read as grey boxes.
    for (float lx : {130.0f, 894.0f}) {
      color(0x262b36);
      fillRoundRect(lx - 38, 54, 76, 30, 6);
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) {
          const float x = lx - 26 + 13 * static_cast<float>(col);
          const float y = 62 + 13 * static_cast<float>(row);
          alpha(0.35f);
          color(0xfff4c8);
          fillCircle(x, y, 7);
          alpha(1);
          color(0xfffbea);
          fillCircle(x, y, 4.5f);
        }
    }
    color(0x000000);
    centredText(title, "MORE TO PLAY", 514, 45);
    color(0xffd65a);
    centredText(title, "MORE TO PLAY", 512, 43);
  });
  return p && c.saveJPEG(*p, "gfx/gui/more/back.jpg", 90);
}

// The "VISIT PAGE" label looks like a button, and the carousel draws it this far below the
// centre of a game's picture (at the picture's scale) but opens the page only on a click on the
// picture. So the picture is made tall enough to hold the label in a footer of its own: a click
// on the label is a click on the picture.
constexpr float kLabelBelowCentre = 160;
constexpr int kLabelW = 170, kLabelH = 36;
constexpr int kPictureW = 360;
constexpr int kPictureH = 2 * (static_cast<int>(kLabelBelowCentre) + kLabelH / 2 + 16);
// The scene fills the picture down to here; the caption and the label lie below it.
constexpr float kSceneBottom = 266;
// The scenes are laid out for a strip from y 6 to 212: they are lowered to the middle of theirs.
constexpr float kSceneLowered = (kSceneBottom - 212) / 2;

plat::PixmapPtr readLabel(const assets::Context& c, bool lit) {
  auto f = font(16 * S, true);
  return big(c, kLabelW, kLabelH, [&] {
    color(lit ? 0xffe9a0 : 0xd9b45a);
    fillRoundRect(s(1), s(1), s(kLabelW - 2.0f), s(kLabelH - 2.0f), s(kLabelH / 2 - 1.0f));
    color(lit ? 0xc2402f : 0x173463);
    fillRoundRect(s(3), s(3), s(kLabelW - 6.0f), s(kLabelH - 6.0f), s(kLabelH / 2 - 3.0f));
    label(f, "VISIT PAGE", kLabelW / 2.0f, kLabelH / 2.0f, lit ? 0xffffff : 0xf0ead8);
  });
}

// The figures of a scene, drawn `down` pixels lower than their own numbers say.
void lowered(float down, const std::function<void()>& figures) {
  plat::setOrigin(0, s(down));
  figures();
  plat::setOrigin(0, 0);
}

// A game picture: a framed scene above a footer with the game's name and room for the label.
plat::PixmapPtr gamePicture(const assets::Context& c, const std::string& caption,
                            const std::function<void()>& scene) {
  const int w = kPictureW, h = kPictureH;
  auto f = font(24 * S, true);
  return big(c, w, h, [&] {
    color(0xf4e7b0);
    fillRoundRect(s(0), s(0), s(w), s(h), s(14));
    color(0x12203e);
    fillRoundRect(s(6), s(6), s(w - 12.0f), s(h - 12.0f), s(10));
    scene();
    // The footer, square where it meets the scene, round at the frame.
    color(0x12203e);
    fillRect(s(6), s(kSceneBottom), s(w - 12.0f), s(20));
    fillRoundRect(s(6), s(kSceneBottom), s(w - 12.0f), s(h - 6 - kSceneBottom), s(10));
    alpha(0.8f);
    color(0xd9b45a);
    fillRect(s(6), s(kSceneBottom), s(w - 12.0f), s(2));
    alpha(1);
    const float labelTop = h / 2.0f + kLabelBelowCentre - kLabelH / 2.0f;
    shadowedLabel(f, caption, w / 2.0f, (kSceneBottom + labelTop) / 2 + 1, 0xffffff);
  });
}

// A card's outline in big coordinates: a w x h rectangle with corners rounded by r, turned by
// `angle` about its centre (cx, cy).
std::vector<Point> turnedCard(float cx, float cy, float w, float h, float r, float angle) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  const float hx = w / 2 - r, hy = h / 2 - r;
  const float corners[4][2] = {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
  std::vector<Point> outline;
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k <= 6; ++k) {
      const float t = (static_cast<float>(c) - 1 + static_cast<float>(k) / 6) * kPi / 2;
      const float x = corners[c][0] + r * std::cos(t), y = corners[c][1] + r * std::sin(t);
      outline.push_back({s(cx + x * ca - y * sa), s(cy + x * sa + y * ca)});
    }
  return outline;
}

// A hand of four cards on green baize, one of each suit, black and red in turn, fanned about a
// point below them. Each card shows its suit in the strip that the next card leaves open, so
// every sign is whole; the front card shows it large in its middle.
void cardFan() {
  // A soft pool of light under the hand.
  color(0x2f8a48);
  for (int i = 0; i < 16; ++i) {
    alpha(0.035f);
    fillCircle(s(180), s(112), s(110 - 5 * static_cast<float>(i)));
  }
  alpha(1);
  const int suits[] = {1, 2, 4, 3};  // spade, heart, club, diamond
  const float pivotX = 180, pivotY = 246, radius = 150, w = 84, h = 118;
  for (int k = 0; k < 4; ++k) {
    const float a = (static_cast<float>(k) - 1.5f) * 0.28f;
    const float cx = pivotX + radius * std::sin(a), cy = pivotY - radius * std::cos(a);
    const float ca = std::cos(a), sa = std::sin(a);
    const auto at = [&](float x, float y) {
      return Point{s(cx + x * ca - y * sa), s(cy + x * sa + y * ca)};
    };
    alpha(0.35f);
    color(0x000000);
    fillPolygon(turnedCard(cx + 2, cy + 3, w, h, 8, a));
    alpha(1);
    color(0xb4a88a);
    fillPolygon(turnedCard(cx, cy, w, h, 8, a));
    color(0xfdfaf0);
    fillPolygon(turnedCard(cx, cy, w - 3, h - 3, 6.5f, a));
    color(redSuit(suits[k]) ? 0xc8202c : 0x141414);
    const auto [ix, iy] = at(-29, -43);
    pip(suits[k], ix, iy, s(15));
    const bool front = k == 3;
    const auto [bx, by] = front ? at(0, 6) : at(-17, -12);
    pip(suits[k], bx, by, s(front ? 50.0f : 28.0f));
  }
}

void cardFanScene() {
  color(0x1f6b33);
  fillRoundRect(s(6), s(6), s(348), s(kSceneBottom), s(10));
  lowered(kSceneLowered, cardFan);
}

// A golden cup under stars.
void cup() {
  color(0x8a6212);
  fillRoundRect(s(140), s(180), s(80), s(24), s(4));
  color(0xd9a531);
  fillRoundRect(s(150), s(160), s(60), s(24), s(4));
  fillRoundRect(s(172), s(120), s(16), s(44), s(4));
  fillPolygon({{s(120), s(36)}, {s(240), s(36)}, {s(214), s(112)}, {s(146), s(112)}});
  fillCircle(s(180), s(112), s(34));
  color(0xf7d774);
  fillPolygon({{s(132), s(40)}, {s(160), s(40)}, {s(162), s(110)}, {s(150), s(104)}});
  for (float side : {-1.0f, 1.0f}) {
    color(0xd9a531);
    for (int i = 0; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20 * kPi;
      fillCircle(s(180 + side * (62 + 22 * std::sin(t))), s(50 + 40 * t / kPi), s(4));
    }
  }
}

void cupScene() {
  for (int i = 0; i < 36; ++i) {
    alpha(0.6f);
    color(0xfff4c8);
    fillCircle(s(20 + static_cast<float>((i * 73) % 320)),
               s(16 + static_cast<float>((i * 41) % 170)),
               s(1.2f + static_cast<float>(i % 3) * 0.6f));
  }
  alpha(1);
  lowered(kSceneLowered, cup);
}

// A ball flying into a goal past a diving keeper.
void goal() {
  color(0xeef2f6);
  fillRect(s(60), s(40), s(240), s(8));
  fillRect(s(60), s(40), s(8), s(120));
  fillRect(s(292), s(40), s(8), s(120));
  alpha(0.35f);
  for (int i = 0; i < 12; ++i)
    fillRect(s(68 + 19.5f * static_cast<float>(i)), s(48), s(1.5f), s(112));
  for (int j = 0; j < 6; ++j) fillRect(s(68), s(48 + 19 * static_cast<float>(j)), s(224), s(1.5f));
  alpha(1);
  // The keeper, stretched out in a dive.
  color(0xf2a03a);
  const float ka = -0.5f, kc = std::cos(ka), ks = std::sin(ka);
  const auto k = [&](float x, float y) {
    return Point{s(150 + x * kc - y * ks), s(112 + x * ks + y * kc)};
  };
  fillPolygon({k(-30, -12), k(30, -12), k(30, 12), k(-30, 12)});
  fillPolygon({k(30, -6), k(62, -10), k(62, -2), k(30, 4)});
  fillPolygon({k(-30, -8), k(-64, -14), k(-64, -4), k(-30, 6)});
  color(0xe8b890);
  const auto [hx, hy] = k(-44, -22);
  fillCircle(hx, hy, s(9));
  // The ball with its shadow.
  alpha(0.35f);
  color(0x000000);
  fillCircle(s(244), s(176), s(12));
  alpha(1);
  color(0xffffff);
  fillCircle(s(236), s(84), s(15));
  color(0x20242c);
  fillPolygon(
      {{s(236), s(76)}, {s(243), s(81)}, {s(240.5f), s(89)}, {s(231.5f), s(89)}, {s(229), s(81)}});
}

void goalScene() {
  color(0x2a8a44);
  fillRect(s(6), s(150 + kSceneLowered), s(348), s(kSceneBottom - 150 - kSceneLowered));
  lowered(kSceneLowered, goal);
}

bool moreData(const assets::Context& c) {
  bool ok = moreBack(c);
  const std::string dir = "gfx/gui/more/";
  ok &= c.savePNG(*readLabel(c, false), dir + "read.png");
  ok &= c.savePNG(*readLabel(c, true), dir + "read2.png");
  ok &= c.savePNG(*gamePicture(c, "VANTORRA: THE QUEST", cupScene), dir + "game-1.png");
  ok &= c.savePNG(*gamePicture(c, "VANTORRA: THE CARDS", cardFanScene), dir + "game-2.png");
  ok &= c.savePNG(*gamePicture(c, "VANTORRA: PENALTIES", goalScene), dir + "game-3.png");
  ok &= c.savePNG(*buttonStrip(c, 84, 34, "\xE2\x97\x80", 18), dir + "btn-prev.png");
  ok &= c.savePNG(*buttonStrip(c, 84, 34, "\xE2\x96\xB6", 18), dir + "btn-next.png");
  ok &= c.savePNG(*buttonStrip(c, 104, 34, "BACK", 16), dir + "btn-exit.png");
  ok &= c.saveText(button("PREV", "btn-prev.png", 640, 600) +
                       button("NEXT", "btn-next.png", 740, 600) +
                       button("EXIT", "btn-exit.png", 890, 712),
                   dir + "more.gui");
  return ok;
}

// ---- the free-play panel ----

bool freePlayData(const assets::Context& c) {
  using namespace freeplaylayout;
  const int w = kPanelW, h = kPanelH;
  auto title = font(40 * S, true);
  auto body = font(20 * S, false);
  auto panel = clearCanvas(w, h);
  glassBox(*panel, 10, 14, w - 16.0, h - 20.0, 30, 0x000000, 0.5, 10);
  over(*panel, *big(c, w, h, [&] {
    ring(4, 4, w - 16.0f, h - 20.0f, 28, 4, 0xd9b45a, 0x123a22);
    color(0x1a4f2e);
    fillRoundRect(s(10), s(10), s(w - 28.0f), s(90), s(24));
    shadowedLabel(title, "FREE PLAY", w / 2.0f - 4, 56, 0xffd65a);
    // A pitch seen from above, to show what is played here.
    color(0x237a3a);
    fillRoundRect(s(150), s(140), s(508), s(300), s(10));
    color(0x1f6b33);
    for (int i = 1; i < 9; i += 2)
      fillRect(s(150 + 508 / 9.0f * static_cast<float>(i)), s(140), s(508 / 9.0f), s(300));
    color(0xe8f0e8);
    alpha(0.8f);
    fillRect(s(402), s(140), s(3), s(300));
    for (int k = 0; k < 120; ++k) {
      const float a0 = static_cast<float>(k) / 120 * 2 * kPi, a1 = a0 + 2 * kPi / 120;
      thickLine(s(403.5f + 48 * std::cos(a0)), s(290 + 48 * std::sin(a0)),
                s(403.5f + 48 * std::cos(a1)), s(290 + 48 * std::sin(a1)), s(3));
    }
    alpha(1);
    label(body, "Play any level you like, without a tournament at stake.", w / 2.0f - 4, 472,
          0xf0ead8);
    label(body, "Back to the menu whenever you want.", w / 2.0f - 4, 500, 0xc8d8c8);
  }));
  bool ok = c.savePNG(*panel, "gfx/gui/freePlay/panel.png");
  ok &= c.savePNG(*buttonStrip(c, 120, 38, "MENU", 18), "gfx/gui/freePlay/btn-menu.png");
  ok &= c.saveText(button("MENU", "btn-menu.png", kPanelX + kMenuX, kPanelY + kMenuY),
                   "gfx/gui/freePlay/freeplay.gui");
  return ok;
}

bool generate(const assets::Context& c) {
  bool ok = editorData(c);
  ok &= logoData(c);
  ok &= moreData(c);
  ok &= freePlayData(c);
  return ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(extras, "extras",
                         "level editor panels, logo wordmark, more-games and free-play art",
                         generate);
