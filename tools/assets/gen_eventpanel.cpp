// The match-event panel and its cards: the panel (a pitch board with a goal at
// its top, also the mini-games' backdrop), its two buttons and layout file,
// the fifteen event cards and the opponent's-attack cards.

#include <cmath>
#include <functional>
#include <string>

#include "assets.h"
#include "cardart.h"
#include "paint.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"

namespace {

using namespace cardart;

constexpr int K = 3;  // drawn at three times the size, then smoothed

plat::PixmapPtr smooth(const assets::Context& c, int w, int h, const std::function<void()>& draw) {
  return paint::smoothInUnits(c, K, w, h, draw);
}

void alpha(float a) { plat::setAlpha(a); }

// The panel is drawn centred on the screen; these are its screen corners, so
// the goal mouth lands on x 412 to 623 with its line at y 206. It is also the
// backdrop of the penalty shoot-out's kicks, whose texts stay in view around
// it: the side counters end at x 218 on the left and start at x 805 on the
// right, the whose-kick line ends at y 93 and the tip starts at y 684. The
// event card, drawn from x 245, still lies on the pitch.
constexpr float kPanelW = 572, kPanelH = 568;
constexpr float kLeft = 512 - kPanelW / 2, kTop = 384 - kPanelH / 2;

void panel() {
  const float w = kPanelW, h = kPanelH;
  alpha(0.45f);
  color(0x000000);
  fillRoundRect(6, 10, w - 10, h - 12, 34);
  alpha(1);
  color(0x0c1a34);
  fillRoundRect(0, 0, w - 8, h - 8, 32);
  color(0xe6b84e);
  fillRoundRect(5, 5, w - 18, h - 18, 28);
  color(0x7a5a1c);
  fillRoundRect(9, 9, w - 26, h - 26, 25);
  // The pitch: mown bands of two greens.
  const float px = 12, py = 12, pw = w - 32, ph = h - 32;
  color(0x2f7d3a);
  fillRoundRect(px, py, pw, ph, 22);
  color(0x38904a);
  for (float y = py + 40; y + 40 < py + ph; y += 80) fillRect(px, y, pw, 40);
  // Light from above, shade at the foot.
  for (int i = 0; i < 30; ++i) {
    alpha(0.012f * static_cast<float>(30 - i));
    color(0xffffff);
    fillRect(px, py + 22 + static_cast<float>(i) * 4, pw, 4);
    color(0x000000);
    fillRect(px, py + ph - 26 - static_cast<float>(i) * 4, pw, 4);
  }
  // Field lines, faint so texts read over them.
  const float gl = 206 - kTop;  // goal line
  const float l = 412 - kLeft, r = 623 - kLeft;
  alpha(0.55f);
  color(0xf4f8ee);
  fillRect(px + 14, gl - 2, pw - 28, 3);  // goal line
  fillRect(l - 60, gl, 3, 70);            // six-yard box
  fillRect(r + 57, gl, 3, 70);
  fillRect(l - 60, gl + 67, r - l + 120, 3);
  alpha(0.3f);
  fillRect(l - 120, gl, 3, 190);  // penalty area
  fillRect(r + 117, gl, 3, 190);
  fillRect(l - 120, gl + 187, r - l + 240, 3);
  fillCircle((l + r) / 2, gl + 130, 5);  // spot
  // The net, behind the goal line: dark ground, white mesh.
  const float back = 161 - kTop;
  alpha(0.55f);
  color(0x183f22);
  fillRect(l, back, r - l, gl - back);
  alpha(0.65f);
  color(0xffffff);
  for (float x = l + 10; x < r; x += 10) thickLine(x, back, x, gl, 1);
  for (float y = back + 9; y < gl; y += 9) thickLine(l, y, r, y, 1);
  alpha(1);
  color(0xe8ecf0);
  thickLine(l, back, r, back, 3);
  thickLine(l, back, l, gl, 3);
  thickLine(r, back, r, gl, 3);
  color(0xffffff);
  fillRoundRect(l - 4, gl - 4, r - l + 8, 8, 4);  // crossbar
  color(0xb8c0c8);
  fillCircle(l, gl, 6);
  fillCircle(r, gl, 6);
  color(0xffffff);
  fillCircle(l - 1, gl - 1, 4);
  fillCircle(r - 1, gl - 1, 4);
}

// A four-cell plate strip (normal, under the pointer, pressed, disabled) with
// its caption.
plat::PixmapPtr plate(const assets::Context& c, int face, const std::string& caption) {
  const int w = 170, h = 56;
  plat::ImageFontPtr f = font(26 * K);
  auto strip = std::make_shared<plat::Pixmap>(4 * w, h);
  strip->clear(0);
  for (int i = 0; i < 4; ++i) {
    auto cell = smooth(c, w, h, [&] {
      const float sink = i == 2 ? 2.0f : 0;
      int body = face;
      if (i == 1) body = ((face >> 1) & 0x7f7f7f) + 0x404040;
      if (i == 2) body = (face >> 1) & 0x7f7f7f;
      if (i == 3) body = 0x8a8a8a;
      color(0x0a1226);
      fillRoundRect(2, 3, w - 4, h - 4, 24);
      color(i == 3 ? 0x9a9a9a : 0xe6b84e);
      fillRoundRect(2, 1 + sink, w - 4, h - 6, 24);
      color(body);
      fillRoundRect(6, 5 + sink, w - 12, h - 14, 20);
      alpha(0.25f);
      color(0xffffff);
      fillRoundRect(10, 7 + sink, w - 20, (h - 14) * 0.45f, 14);
      alpha(0.6f);
      color(0x000000);
      centredText(f, caption, w / 2.0f + 1.5f, (h - 4) / 2.0f + sink + 1.5f);
      alpha(1);
      color(i == 3 ? 0xdddddd : 0xffffff);
      centredText(f, caption, w / 2.0f, (h - 4) / 2.0f + sink);
    });
    if (!cell) return nullptr;
    paste(*strip, *cell, i * w, 0);
  }
  return strip;
}

// ---- the card pictures: a framed card with a scene in its window ----

constexpr float CW = 170, CH = 236;

void ball(float cx, float cy, float r) {
  color(0x202020);
  fillCircle(cx, cy, r + 1.5f);
  color(0xffffff);
  fillCircle(cx, cy, r);
  color(0x1c1c1c);
  const float s = r * 0.38f;
  std::vector<Point> pent;
  for (int i = 0; i < 5; ++i) {
    const float a = -1.5708f + static_cast<float>(i) * 1.2566f;
    pent.push_back({cx + s * std::cos(a), cy + s * std::sin(a)});
  }
  fillPolygon(pent);
  for (int i = 0; i < 5; ++i) {
    const float a = -1.5708f + static_cast<float>(i) * 1.2566f;
    thickLine(cx + s * std::cos(a), cy + s * std::sin(a), cx + r * 0.9f * std::cos(a),
              cy + r * 0.9f * std::sin(a), r * 0.12f);
    const float b = a + 0.6283f;
    fillCircle(cx + r * 0.86f * std::cos(b), cy + r * 0.86f * std::sin(b), r * 0.2f);
  }
  alpha(0.35f);
  color(0xffffff);
  fillCircle(cx - r * 0.35f, cy - r * 0.4f, r * 0.25f);
  alpha(1);
}

// A player: head, body and legs, facing the viewer, in a shirt colour.
void player(float cx, float feet, float s, int shirt, bool armsUp = false) {
  color(0x3a2418);
  fillRect(cx - 7 * s, feet - 28 * s, 5 * s, 28 * s);
  fillRect(cx + 2 * s, feet - 28 * s, 5 * s, 28 * s);
  color(0xffffff);
  fillRect(cx - 9 * s, feet - 36 * s, 18 * s, 10 * s);  // shorts
  color(shirt);
  fillRoundRect(cx - 11 * s, feet - 62 * s, 22 * s, 28 * s, 5 * s);
  if (armsUp) {
    thickLine(cx - 9 * s, feet - 58 * s, cx - 19 * s, feet - 80 * s, 5 * s);
    thickLine(cx + 9 * s, feet - 58 * s, cx + 19 * s, feet - 80 * s, 5 * s);
  } else {
    thickLine(cx - 10 * s, feet - 58 * s, cx - 15 * s, feet - 38 * s, 5 * s);
    thickLine(cx + 10 * s, feet - 58 * s, cx + 15 * s, feet - 38 * s, 5 * s);
  }
  color(0xe0a878);
  fillCircle(cx, feet - 70 * s, 8 * s);
  color(0x3a2418);
  fillRoundRect(cx - 8 * s, feet - 79 * s, 16 * s, 6 * s, 3 * s);
}

void goalFrame(float x, float y, float w, float h) {
  alpha(0.5f);
  color(0xffffff);
  for (float gx = x + 7; gx < x + w; gx += 7) thickLine(gx, y, gx, y + h, 0.8f);
  for (float gy = y + 7; gy < y + h; gy += 7) thickLine(x, gy, x + w, gy, 0.8f);
  alpha(1);
  color(0xf4f4f4);
  fillRect(x - 3, y - 3, w + 6, 5);
  fillRect(x - 3, y - 3, 5, h + 3);
  fillRect(x + w - 2, y - 3, 5, h + 3);
}

void refCard(float cx, float cy, int rgb, float tilt) {
  const float w = 34, h = 48;
  const float c = std::cos(tilt), s = std::sin(tilt);
  auto at = [&](float x, float y) { return Point{cx + x * c - y * s, cy + x * s + y * c}; };
  color(0x101010);
  fillPolygon({at(-w / 2 - 2, -h / 2 - 2), at(w / 2 + 2, -h / 2 - 2), at(w / 2 + 2, h / 2 + 2),
               at(-w / 2 - 2, h / 2 + 2)});
  color(rgb);
  fillPolygon({at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)});
  alpha(0.3f);
  color(0xffffff);
  fillPolygon({at(-w / 2, -h / 2), at(w / 2, -h / 2), at(-w / 2, 0)});
  alpha(1);
  // the referee's hand
  color(0xe0a878);
  fillCircle(at(0, h / 2 + 6).first, at(0, h / 2 + 6).second, 9);
}

void badge(const plat::ImageFontPtr& f, const std::string& text, int rgb) {
  color(0x0c1a34);
  fillRoundRect(CW - 62, 16, 48, 30, 14);
  color(rgb);
  fillRoundRect(CW - 60, 18, 44, 26, 12);
  color(0xffffff);
  centredText(f, text, CW - 38, 31);
}

void miniCard(float x, float y, float tilt) {
  const float c = std::cos(tilt), s = std::sin(tilt);
  auto at = [&](float px, float py) { return Point{x + px * c - py * s, y + px * s + py * c}; };
  color(0x1c2c50);
  fillPolygon({at(-15, -21), at(15, -21), at(15, 21), at(-15, 21)});
  color(0xf8f4ea);
  fillPolygon({at(-13, -19), at(13, -19), at(13, 19), at(-13, 19)});
  color(0xc02828);
  fillPolygon({at(-4, -6), at(4, -6), at(4, 6), at(-4, 6)});
}

// Four staggered rows of fans, kept inside the card's scene window (x 14 to
// 153) with a few pixels to spare: eight fans in the full rows, seven in the
// rows set half a place to the right.
void crowd(float top, int seed, bool wild) {
  const int shirts[] = {0xd83a30, 0xf0c030, 0x3060d0, 0xf4f4f4, 0x30a050};
  const float first = 28, step = 16.2f;
  for (int row = 0; row < 4; ++row) {
    const bool shifted = row % 2 == 1;
    const int fans = shifted ? 7 : 8;
    for (int i = 0; i < fans; ++i) {
      const float x = first + static_cast<float>(i) * step + (shifted ? step / 2 : 0.0f);
      const float y = top + static_cast<float>(row) * 22;
      color(shirts[(i * 3 + row + seed) % 5]);
      fillRoundRect(x - 7, y + 6, 14, 18, 6);
      if (wild && (i + row) % 2 == 0) {
        thickLine(x - 5, y + 9, x - 9, y - 6, 3);
        thickLine(x + 5, y + 9, x + 9, y - 6, 3);
      }
      color(0xe0a878);
      fillCircle(x, y + 2, 5.5f);
    }
  }
}

void arrow(float x1, float y1, float x2, float y2, int rgb) {
  color(rgb);
  thickLine(x1, y1, x2, y2, 7);
  const float dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  const float ux = dx / len, uy = dy / len;
  fillPolygon(
      {{x2 + ux * 12, y2 + uy * 12}, {x2 - uy * 11, y2 + ux * 11}, {x2 + uy * 11, y2 - ux * 11}});
}

// The card: a rim in the card's tone, a scene window, drawn by `scene` in card
// coordinates.
plat::PixmapPtr card(const assets::Context& c, int rim, int sky, int ground,
                     const std::function<void()>& scene) {
  return smooth(c, static_cast<int>(CW), static_cast<int>(CH), [&] {
    alpha(0.4f);
    color(0x000000);
    fillRoundRect(3, 4, CW - 4, CH - 4, 14);
    alpha(1);
    color(0x0c1a34);
    fillRoundRect(0, 0, CW - 3, CH - 3, 14);
    color(rim);
    fillRoundRect(3, 3, CW - 9, CH - 9, 12);
    color(0xf8f4ea);
    fillRoundRect(10, 10, CW - 23, CH - 23, 8);
    // the scene window: sky over ground
    color(sky);
    fillRoundRect(14, 14, CW - 31, CH - 31, 6);
    color(ground);
    fillRoundRect(14, 120, CW - 31, CH - 137, 6);
    fillRect(14, 120, CW - 31, 10);
    alpha(0.18f);
    color(0xffffff);
    for (float y = 130; y < CH - 24; y += 20) fillRect(14, y, CW - 31, 10);
    alpha(1);
    scene();
    // A gloss over the window's top, in pieces that do not overlap: a rounded
    // box drawn see-through shows its corner circles. The window's rounded
    // corners themselves stay unglossed.
    alpha(0.12f);
    color(0xffffff);
    fillRect(20, 14, CW - 43, 6);
    fillRect(14, 20, CW - 31, 34);
    alpha(1);
  });
}

constexpr int kGood = 0x2f9a48, kBad = 0xc0382e, kGame = 0xe0a020, kSky = 0x6fb4e8,
              kPitch = 0x2f8a3c;

bool generate(const assets::Context& c) {
  auto board = smooth(c, static_cast<int>(kPanelW), static_cast<int>(kPanelH), panel);
  auto stop = plate(c, 0xc0382e, "STOP");
  auto ok = plate(c, 0x2f8a3e, "OK");
  if (!board || !stop || !ok) return false;
  bool done = c.savePNG(*board, "gfx/gui/eventPanel/panel.png") &&
              c.savePNG(*stop, "gfx/gui/eventPanel/stop.png") &&
              c.savePNG(*ok, "gfx/gui/eventPanel/ok.png");

  const auto f = font(18 * K);
  struct Card {
    const char* file;
    int rim;
    std::function<void()> scene;
  };
  const float mx = CW / 2 - 1;  // the window's middle
  const Card events[] = {
      {"goal", kGood,
       [&] {
         goalFrame(30, 60, 108, 62);
         ball(mx + 16, 100, 14);
         player(mx - 34, 200, 0.9f, 0x2050c0, true);
       }},
      {"red-card", kBad,
       [&] {
         for (int i = 0; i < 4; ++i) miniCard(44 + static_cast<float>(i) * 6, 172 - i * 4, 0);
         refCard(mx + 18, 90, 0xd82020, 0.15f);
         badge(f, "-4", kBad);
       }},
      {"yellow-card", kBad,
       [&] {
         for (int i = 0; i < 2; ++i) miniCard(44 + static_cast<float>(i) * 6, 172 - i * 4, 0);
         refCard(mx + 18, 90, 0xf0c820, 0.15f);
         badge(f, "-2", kBad);
       }},
      {"free-kick", kGame,
       [&] {
         goalFrame(40, 44, 88, 44);
         for (int i = 0; i < 3; ++i) player(60 + static_cast<float>(i) * 24, 150, 0.7f, 0xd02828);
         ball(mx + 30, 196, 11);
       }},
      {"penalty-kick", kGame,
       [&] {
         goalFrame(30, 50, 108, 62);
         player(mx, 112, 0.75f, 0xf0c020, true);
         color(0xffffff);
         fillCircle(mx, 190, 4);
         ball(mx, 176, 13);
       }},
      {"audience", kGood, [&] { crowd(40, 0, false); }},
      {"red-card-2", kBad,
       [&] {
         miniCard(40, 176, -0.4f);
         miniCard(70, 188, 0.2f);
         miniCard(104, 178, -0.1f);
         miniCard(130, 190, 0.45f);
         refCard(mx + 18, 84, 0xd82020, -0.12f);
         badge(f, "-4", kBad);
       }},
      {"yellow-card-2", kBad,
       [&] {
         miniCard(52, 180, -0.3f);
         miniCard(112, 186, 0.35f);
         refCard(mx + 18, 84, 0xf0c820, -0.12f);
         badge(f, "-2", kBad);
       }},
      {"find-ball", kGame,
       [&] {
         for (int i = 0; i < 3; ++i) miniCard(45 + static_cast<float>(i) * 40, 120, 0);
         ball(mx, 186, 14);
         color(0x0c1a34);
         centredText(f, "?", mx, 66);
       }},
      {"turnover", kBad,
       [&] {
         arrow(40, 90, 122, 90, 0x2050c0);
         arrow(128, 160, 46, 160, 0xd02828);
         ball(mx, 125, 12);
       }},
      {"coaching", kGood,
       [&] {
         color(0x6a4a24);
         fillRoundRect(36, 40, 96, 150, 8);
         color(0xf4f4f4);
         fillRect(44, 54, 80, 128);
         color(0xc0c8c0);
         fillRect(66, 34, 36, 14);
         color(0xd02828);
         thickLine(56, 80, 70, 94, 4);
         thickLine(70, 80, 56, 94, 4);
         color(0x2050c0);
         fillCircle(104, 140, 9);
         color(0xf4f4f4);
         fillCircle(104, 140, 5);
         arrow(66, 110, 94, 128, 0x202020);
       }},
      {"fan-on-field", kBad,
       [&] {
         player(mx - 10, 200, 1.0f, 0xf06020, true);
         color(0x5a3a1a);
         thickLine(mx + 9, 122, mx + 30, 50, 3);
         color(0xf0c020);
         fillPolygon({{mx + 29, 50}, {mx + 64, 60}, {mx + 25, 76}});
       }},
      {"own-goal", kBad,
       [&] {
         goalFrame(30, 60, 108, 62);
         ball(mx - 20, 100, 14);
         player(mx + 34, 200, 0.9f, 0x2050c0);
         badge(f, "!", kBad);
       }},
      {"audience-frenzy", kGood,
       [&] {
         crowd(48, 2, true);
         const int bits[] = {0xf0c020, 0xd02828, 0x2050c0, 0xffffff};
         for (int i = 0; i < 18; ++i) {
           color(bits[i % 4]);
           const float x = 24 + static_cast<float>((i * 37) % 120);
           const float y = 22 + static_cast<float>((i * 23) % 40);
           fillRect(x, y, 5, 8);
         }
         badge(f, "+5", kGood);
       }},
      {"teamwork", kGood,
       [&] {
         player(mx - 36, 196, 0.85f, 0x2050c0, true);
         player(mx, 196, 0.85f, 0x2050c0, true);
         player(mx + 36, 196, 0.85f, 0x2050c0, true);
         color(0xf0c020);
         fillPolygon({{mx, 40},
                      {mx + 8, 58},
                      {mx + 27, 58},
                      {mx + 12, 70},
                      {mx + 18, 90},
                      {mx, 78},
                      {mx - 18, 90},
                      {mx - 12, 70},
                      {mx - 27, 58},
                      {mx - 8, 58}});
       }},
  };
  for (const auto& e : events) {
    auto p = card(c, e.rim, kSky, kPitch, e.scene);
    done = done && p && c.savePNG(*p, std::string("gfx/events/") + e.file + ".png");
  }

  // The opponent's attack: two ways it ends in the net, two ways it does not.
  const Card attacks[] = {
      {"attack-goal", kBad,
       [&] {
         goalFrame(30, 60, 108, 62);
         ball(mx + 30, 80, 13);
         player(mx - 30, 200, 0.9f, 0xd02828, true);
       }},
      {"attack-corner", kBad,
       [&] {
         goalFrame(30, 60, 108, 62);
         ball(44, 74, 12);
         player(mx + 20, 200, 0.9f, 0xd02828, true);
       }},
      {"attack-save", kGood,
       [&] {
         goalFrame(30, 60, 108, 62);
         player(mx, 190, 0.95f, 0x30b040, true);
         ball(mx - 18, 96, 12);
       }},
      {"attack-wide", kGood,
       [&] {
         goalFrame(40, 70, 88, 50);
         ball(139, 52, 11);  // past the post, still inside the window
         arrow(mx, 180, 128, 86, 0xffffff);
       }},
  };
  for (const auto& a : attacks) {
    auto p = card(c, a.rim, kSky, kPitch, a.scene);
    done = done && p && c.savePNG(*p, std::string("gfx/enemyGoal/") + a.file + ".png");
  }
  return done;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(eventpanel, "eventpanel",
                         "match-event panel, its buttons, event and attack cards", generate);
