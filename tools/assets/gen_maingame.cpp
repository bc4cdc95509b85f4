// The card table's layout and HUD pictures: the four buttons and their layout
// file, the panels, the darkening mask, the card frame, the deck holders, the
// pass gauge's ball and kicking player, and the screen's texts.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets.h"
#include "cardart.h"
#include "paint.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/pixmap.h"

namespace {

using namespace cardart;

constexpr int K = 3;  // drawn at three times the size, then smoothed

// The bonus buttons on the bottom panel's left end (centres): reshuffle and
// retry one above the other, undo to their right. The table writes their
// counts in black beside them, top-left anchored: "(n)" tilted up at (23, 712)
// and (33, 742) left of the reshuffle and retry buttons, the undo count
// upright at (170, 747) under its button, and the pairs in view at (230, 750),
// tilted down. Each count has a light well in the panel, tilted as its text.
struct BonusButton {
  int x, y;
  const char* label;
};
constexpr BonusButton kShuffleButton{80, 714, "SHUFFLE"}, kRetryButton{90, 749, "RETRY"},
    kUndoButton{180, 716, "UNDO"};
constexpr int kBonusW = 40, kBonusH = 30;

// A count's well: the text's anchor, its tilt in degrees and the well's
// size in the text's own frame (wide enough for two digits and their
// parentheses). The display font's letters start at the anchor: a well
// begins a little above it.
struct CountWell {
  double x, y, tilt, w, h;
};
constexpr CountWell kCountWells[] = {
    {23, 712, -10, 36, 21}, {33, 742, -10, 36, 21}, {170, 747, 0, 30, 21}, {230, 750, 9, 30, 30}};
constexpr double kWellTop = -2;  // from the anchor, in the text's frame

plat::PixmapPtr smooth(const assets::Context& c, int w, int h, const std::function<void()>& draw) {
  return paint::smoothInUnits(c, K, w, h, draw);
}

// Any shape given by its signed distance (negative inside), edges smoothed
// by coverage, blended over what is there.
void shape(plat::Pixmap& p, const std::function<double(double, double)>& distance, uint32_t rgb,
           double alpha = 1) {
  for (int py = 0; py < p.height(); ++py)
    for (int px = 0; px < p.width(); ++px) {
      const double cover = std::clamp(0.5 - distance(px + 0.5, py + 0.5), 0.0, 1.0) * alpha;
      paint::blendPixel(p, px, py, rgb, cover);
    }
}

// Signed distance to an ellipse (close to the true one near its edge).
double ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = x - cx, dy = y - cy;
  const double q = std::hypot(dx / rx, dy / ry);
  if (q < 1e-9) return -std::min(rx, ry);
  const double gx = dx / (rx * rx * q), gy = dy / (ry * ry * q);
  return (q - 1) / std::hypot(gx, gy);
}

double rounded(double x, double y, double bx, double by, double w, double h, double r) {
  return paint::roundedBox(x - bx, y - by, w, h, r);
}

plat::PixmapPtr canvas(int w, int h) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  return p;
}

// A four-cell button strip (normal, under the pointer, pressed, disabled)
// with a symbol drawn by `symbol` centred in each cell.
plat::PixmapPtr buttonStrip(const assets::Context& c, int w, int h,
                            const std::function<void(float cx, float cy)>& symbol) {
  const int faces[4][3] = {{0x2f7d3a, 0x1c5424, 0xffffff},
                           {0x4faa55, 0x2a7a34, 0xfff6c0},
                           {0x1a4d22, 0x2f7d3a, 0xd8e8d8},
                           {0x8a8a86, 0x5e5e5a, 0xc8c8c8}};
  auto strip = std::make_shared<plat::Pixmap>(4 * w, h);
  strip->clear(0);
  for (int i = 0; i < 4; ++i) {
    auto cell = smooth(c, w, h, [&] {
      float sink = i == 2 ? 1.5f : 0;
      color(0x0b2410);
      fillRoundRect(1, 1, w - 2.0f, h - 2.0f, h * 0.3f);
      color(faces[i][1]);
      fillRoundRect(3, 3 + sink, w - 6.0f, h - 6.0f, h * 0.25f);
      color(faces[i][0]);
      fillRoundRect(4, 4 + sink, w - 8.0f, (h - 8.0f) * 0.55f, h * 0.22f);
      color(faces[i][2]);
      symbol(w / 2.0f, h / 2.0f + sink);
    });
    paste(*strip, *cell, i * w, 0);
  }
  return strip;
}

// A left-pointing arrow (undo).
void backArrow(float cx, float cy) {
  thickLine(cx - 8, cy, cx + 9, cy, 4);
  fillPolygon({{cx - 13, cy}, {cx - 4, cy - 8}, {cx - 4, cy + 8}});
}

// Two crossing arrows (reshuffle).
void shuffleArrows(float cx, float cy) {
  thickLine(cx - 11, cy - 6, cx + 6, cy + 6, 3);
  thickLine(cx - 11, cy + 6, cx + 6, cy - 6, 3);
  fillPolygon({{cx + 12, cy + 7}, {cx + 3, cy + 11}, {cx + 6, cy + 2}});
  fillPolygon({{cx + 12, cy - 7}, {cx + 6, cy - 2}, {cx + 3, cy - 11}});
}

// A circular arrow (retry).
void retryArrow(float cx, float cy) {
  const float r = 8;
  for (int a = 40; a < 330; a += 10) {
    float a0 = a * 3.14159265f / 180, a1 = (a + 10) * 3.14159265f / 180;
    thickLine(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
              cy + r * std::sin(a1), 3);
  }
  fillPolygon({{cx + r + 5, cy - 1}, {cx + r - 5, cy - 1}, {cx + r, cy + 6}});
}

bool generate(const assets::Context& c) {
  bool ok = true;
  const std::string dir = "gfx/gui/mainGame/";

  // ---- buttons and the layout (a button's POSITION is its centre; each
  // bonus button stands left of the plate that shows its count, over the
  // label that names it: see the bottom panel) ----
  auto f = font(15 * K, true);  // drawn at K times the size like the button
  ok &= c.savePNG(
      *buttonStrip(c, 84, 34, [&](float cx, float cy) { centredText(f, "MENU", cx, cy); }),
      dir + "btn-menu.png");
  ok &= c.savePNG(*buttonStrip(c, kBonusW, kBonusH, shuffleArrows), dir + "btn-shuffle.png");
  ok &= c.savePNG(*buttonStrip(c, kBonusW, kBonusH, backArrow), dir + "btn-back.png");
  ok &= c.savePNG(*buttonStrip(c, kBonusW, kBonusH, retryArrow), dir + "btn-retry.png");
  auto at = [](const BonusButton& b) {
    return "\"" + std::to_string(b.x) + " " + std::to_string(b.y) + "\"";
  };
  ok &= c.saveText(
      "BUTTON MENU {\n"
      "\tTYP = FSTEP_BUTTON\n"
      "\tGFX = btn-menu.png\n"
      "\tPOSITION = \"250 24\"\n"
      "}\n\n"
      "BUTTON shuffle {\n"
      "\tTYP = FSTEP_BUTTON\n"
      "\tGFX = btn-shuffle.png\n"
      "\tPOSITION = " +
          at(kShuffleButton) +
          "\n"
          "}\n\n"
          "BUTTON retry {\n"
          "\tTYP = FSTEP_BUTTON\n"
          "\tGFX = btn-retry.png\n"
          "\tPOSITION = " +
          at(kRetryButton) +
          "\n"
          "}\n\n"
          "BUTTON back {\n"
          "\tTYP = FSTEP_BUTTON\n"
          "\tGFX = btn-back.png\n"
          "\tPOSITION = " +
          at(kUndoButton) +
          "\n"
          "}\n",
      dir + "game.gui");

  // ---- panels ----
  // Scoreboard panels: near-black plates with a green rim, so that the
  // bright green counters read like a stadium display.
  const uint32_t rim = 0x2f6b3c, plate = 0x0b1610, plateTop = 0x16271c;
  auto scoreboard = [&](plat::Pixmap& p, double x, double y, double w, double h, double r) {
    shape(
        p, [&](double px, double py) { return rounded(px, py, x, y, w, h, r); }, 0x050a06, 0.9);
    shape(
        p, [&](double px, double py) { return rounded(px, py, x + 2, y + 2, w - 4, h - 4, r - 2); },
        rim);
    shape(
        p,
        [&](double px, double py) { return rounded(px, py, x + 5, y + 5, w - 10, h - 10, r - 5); },
        plate);
    shape(
        p,
        [&](double px, double py) {
          return rounded(px, py, x + 7, y + 7, w - 14, (h - 14) * 0.45, r - 7);
        },
        plateTop, 0.8);
  };
  {
    // The bottom panel, drawn over the table's lower edge: a light plate
    // under the bonus buttons, each with a dark plate for its count and its
    // name beneath, rising into a dome under the pass gauge, whose ball runs
    // along a dark track from the kicker's foot over the top to the last mark.
    constexpr int H = 134, top = 768 - H;
    auto p = canvas(1024, H);
    const double cx = 528, cy = 744 - top, rx = 161, ry = 83;
    auto outline = [&](double px, double py, double grow) {
      const double base = rounded(px, py, -40, 682 - top - grow, 690 + grow, 130, 26 + grow);
      const double dome = ellipse(px, py, cx, cy, rx + 22 + grow, ry + 22 + grow);
      return std::min(base, dome);
    };
    shape(
        *p, [&](double x, double y) { return outline(x, y, 0) + 0; }, 0x0b2410, 0.9);
    shape(
        *p, [&](double x, double y) { return outline(x, y, -3); }, 0xd9cfa6);
    shape(
        *p, [&](double x, double y) { return outline(x, y, -5); }, 0xf3ecd2);
    // The track: along the gauge's ellipse from 12 to 165 degrees of the pass.
    auto track = [&](double x, double y, double half) {
      const double band = std::abs(ellipse(x, y, cx, cy, rx, ry)) - half;
      const double a = std::atan2((y - cy) / ry, (x - cx) / rx) * 180 / 3.14159265 + 180;
      const double outside = std::max(12 - a, a - 165) * 3.14159265 / 180 * 120;
      return std::max(band, outside);
    };
    shape(
        *p, [&](double x, double y) { return track(x, y, 15); }, 0x1c4f2a);
    shape(
        *p, [&](double x, double y) { return track(x, y, 12); }, 0x2a6e3c);
    shape(
        *p, [&](double x, double y) { return track(x, y, 1); }, 0x9fd19f, 0.6);
    // Two pockets along the lower edge hold the cards the table keeps there,
    // tucked in on purpose: the matched pairs (the erase pile, centred at
    // 485 and 565, y 755) in the dome under the gauge, and the wild-card fan
    // (its places run from (797, 781) to (1024, 734)) in a ledge of its own
    // below the deck tray. Each is a sunk slot with a light lip.
    auto pocket = [&](double x, double y, double w, double r) {
      const double h = H - y + 40;  // on past the lower edge
      shape(
          *p, [&](double px, double py) { return rounded(px, py, x - 2, y - 2, w + 4, h, r + 2); },
          0xb8ad84);
      shape(
          *p, [&](double px, double py) { return rounded(px, py, x, y, w, h, r); }, 0x1c5424);
      shape(
          *p, [&](double px, double py) { return rounded(px, py, x + 3, y + 4, w - 6, h, r - 2); },
          0x10351a);
    };
    pocket(436, 700 - top, 178, 12);
    auto ledge = [&](double px, double py, double grow) {
      return rounded(px, py, 728 - grow, 716 - top - grow, 340 + 2 * grow, 100, 24 + grow);
    };
    shape(
        *p, [&](double x, double y) { return ledge(x, y, 0); }, 0x0b2410, 0.9);
    shape(
        *p, [&](double x, double y) { return ledge(x, y, -3); }, 0xd9cfa6);
    shape(
        *p, [&](double x, double y) { return ledge(x, y, -5); }, 0xf3ecd2);
    pocket(744, 728 - top, 300, 12);
    // The count wells: a shade darker than the panel with a soft rim, each
    // turned with its text so that the count sits in it.
    for (const auto& well : kCountWells) {
      const double a = well.tilt * 3.14159265 / 180, ca = std::cos(a), sa = std::sin(a);
      auto local = [&](double px, double py, double grow) {
        const double dx = px - well.x, dy = py - (well.y - top);
        const double u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
        return rounded(u, v, -4 - grow, kWellTop - grow, well.w + 2 * grow, well.h + 2 * grow,
                       8 + grow);
      };
      shape(
          *p, [&](double x, double y) { return local(x, y, 1); }, 0xc9bd8e);
      shape(
          *p, [&](double x, double y) { return local(x, y, 0); }, 0xe6dcb6);
      shape(
          *p, [&](double x, double y) { return local(x, y, -2); }, 0xfffaea);
    }
    // The names: dark green small capitals beside the buttons, and over the
    // pairs' well.
    auto labels = smooth(c, 1024, H, [&] {
      auto small = font(11 * K, true);
      color(0x2a5a32);
      auto after = [&](const BonusButton& b, float dx, float dy) {
        plat::setImageFont(small);
        const float w = static_cast<float>(plat::textWidth(b.label)) / K;
        centredText(small, b.label, b.x + kBonusW / 2.0f + dx + w / 2, b.y + dy - top);
      };
      after(kShuffleButton, 6, 0);
      after(kRetryButton, 6, 0);
      after(kUndoButton, 6, 0);
      centredText(small, "PAIRS", 241, 741 - top);
    });
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < 1024; ++x) {
        const uint32_t v = labels->readPixel(x, y);
        if (v >> 24) paint::blendPixel(*p, x, y, v & 0xffffff, (v >> 24) / 255.0);
      }
    ok &= c.savePNG(*p, dir + "panel.png");
  }
  {
    // The top-right corner: "Cards left" and "Score" with their numbers.
    // Its top band tells the player that the match score comes down while
    // the pointer rests on the corner.
    auto p = canvas(224, 100);
    scoreboard(*p, 6, -30, 214, 124, 22);
    auto hint = smooth(c, 224, 100, [&] {
      auto small = font(11 * K, true);
      color(0x7fcf8a);
      centredText(small, "POINT HERE: MATCH SCORE", 106, 12);
      fillPolygon({{200, 9}, {210, 9}, {205, 15}});
    });
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 224; ++x) {
        const uint32_t v = hint->readPixel(x, y);
        if (v >> 24) paint::blendPixel(*p, x, y, v & 0xffffff, (v >> 24) / 255.0);
      }
    ok &= c.savePNG(*p, dir + "panel_gorny.png");
  }
  {
    auto p = canvas(140, 88);
    scoreboard(*p, 2, -30, 136, 114, 22);
    ok &= c.savePNG(*p, dir + "panel_czasu.png");
  }
  {
    auto p = canvas(420, 64);
    scoreboard(*p, 0, 0, 420, 64, 18);
    ok &= c.savePNG(*p, dir + "panel_Wynikow.png");
  }

  // ---- the darkening mask: clear in the middle, dark towards the edges ----
  {
    plat::Pixmap m(1024, 768);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        double dx = (x - 512) / 560.0, dy = (y - 384) / 440.0;
        double a = std::clamp(0.35 + 0.65 * (dx * dx + dy * dy), 0.0, 1.0);
        m.writePixel(x, y, static_cast<uint32_t>(std::lround(a * 255)) << 24);
      }
    ok &= c.savePNG(m, dir + "maska.png");
  }

  // ---- the card frame: a ring just outside a 72 x 100 card ----
  {
    auto full = smooth(c, 84, 112, [] {
      color(0xffffff);
      fillRoundRect(0, 0, 84, 112, 9);
    });
    auto inner = smooth(c, 84, 112, [] {
      color(0xffffff);
      fillRoundRect(5, 5, 74, 102, 6);
    });
    plat::Pixmap ring(84, 112);
    for (int y = 0; y < 112; ++y)
      for (int x = 0; x < 84; ++x) {
        int a = static_cast<int>(full->readPixel(x, y) >> 24);
        int b = static_cast<int>(inner->readPixel(x, y) >> 24);
        int v = std::max(0, a - b);
        ring.writePixel(x, y, (static_cast<uint32_t>(v) << 24) | 0xfff2a0);
      }
    ok &= c.savePNG(ring, dir + "ramka.png");
  }

  // ---- deck holders: a tray under the deck and the two help-deck spots ----
  // The tray's handle is (140, 57): the deck's top card lies there, the
  // restore count 120 px to its left and the spots 90 and 180 px to its right.
  for (int green = 0; green < 2; ++green) {
    auto tray = canvas(372, 124);
    const uint32_t edge = green ? 0x2f8a42 : 0x6b6b60, felt = green ? 0x163f22 : 0x22261f;
    shape(
        *tray, [](double x, double y) { return rounded(x, y, 4, 2, 366, 120, 18); }, 0x050805,
        0.75);
    shape(
        *tray, [](double x, double y) { return rounded(x, y, 6, 4, 362, 116, 16); }, edge);
    shape(
        *tray, [](double x, double y) { return rounded(x, y, 9, 7, 356, 110, 13); }, felt, 0.92);
    // The deck's own slot is open: the restore card lies under the tray and
    // shows through it once the deck is empty.
    auto slot = [](double x, double y) { return rounded(x, y, 102, 5, 76, 104, 8); };
    for (int y = 0; y < tray->height(); ++y)
      for (int x = 0; x < tray->width(); ++x) {
        const double open = std::clamp(0.5 - slot(x + 0.5, y + 0.5), 0.0, 1.0);
        const uint32_t v = tray->readPixel(x, y);
        const auto alpha = static_cast<uint32_t>(std::lround((v >> 24) * (1 - open)));
        tray->writePixel(x, y, (alpha << 24) | (v & 0xffffff));
      }
    shape(
        *tray, [&](double x, double y) { return std::abs(slot(x, y)) - 1.2; }, edge);
    // Left of the deck, where the deck's stack never reaches (at most 108 px
    // left of the handle), a sunk plate for the restore count under a
    // restore arrow that names it.
    const uint32_t plateFace = green ? 0x0a2411 : 0x0e100c;
    shape(
        *tray, [&](double px, double py) { return rounded(px, py, 7, 39, 28, 30, 8); }, edge, 0.8);
    shape(
        *tray, [&](double px, double py) { return rounded(px, py, 8, 40, 26, 28, 7); }, plateFace);
    auto icon = smooth(c, 372, 124, [&] {
      color(green ? 0x9fd8a8 : 0xc9c9b8);
      const float cx = 21, cy = 24, r = 7;
      for (int a = 40; a < 330; a += 10) {
        const float a0 = a * 3.14159265f / 180, a1 = (a + 10) * 3.14159265f / 180;
        thickLine(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                  cy + r * std::sin(a1), 2.5f);
      }
      fillPolygon({{cx + r + 4, cy - 1}, {cx + r - 4, cy - 1}, {cx + r, cy + 5}});
    });
    for (int y = 0; y < 124; ++y)
      for (int x = 0; x < 372; ++x) {
        const uint32_t v = icon->readPixel(x, y);
        if (v >> 24) paint::blendPixel(*tray, x, y, v & 0xffffff, (v >> 24) / 255.0);
      }
    ok &= c.savePNG(*tray, dir + (green ? "deck-holder-green.png" : "deck-holder.png"));
    auto single = canvas(80, 108);
    shape(
        *single, [](double x, double y) { return rounded(x, y, 0, 0, 80, 108, 9); },
        green ? 0x3fa055 : 0x77776c, 0.9);
    shape(
        *single, [](double x, double y) { return rounded(x, y, 3, 3, 74, 102, 7); },
        green ? 0x12351c : 0x151812, 0.9);
    ok &= c.savePNG(*single, dir + (green ? "deck-2.png" : "deck-1.png"));
  }

  // ---- the pass gauge: the ball and the kicking player ----
  {
    // A classic ball: white panels, a black pentagon in the middle and five
    // cut by the edge, a soft shade towards the lower right.
    auto ball = smooth(c, 30, 30, [] {
      color(0xb9bfc2);
      fillCircle(15, 15, 14);
      color(0xffffff);
      fillCircle(14, 14, 12.5f);
      auto pentagon = [](float x, float y, float r, float turn) {
        std::vector<Point> pts;
        for (int k = 0; k < 5; ++k) {
          const float a = (turn + 72.0f * k - 90) * 3.14159265f / 180;
          pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
        }
        fillPolygon(pts);
      };
      color(0x1d1f22);
      pentagon(15, 15, 5.2f, 0);
      for (int k = 0; k < 5; ++k) {
        const float a = (72.0f * k + 90) * 3.14159265f / 180;
        pentagon(15 + 14 * std::cos(a), 15 + 14 * std::sin(a), 5.2f, 180);
      }
    });
    // Only what lies inside the ball stays; then its dark rim.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const double inside = std::clamp(14.2 - std::hypot(x + 0.5 - 15, y + 0.5 - 15), 0.0, 1.0);
        const uint32_t v = ball->readPixel(x, y);
        const auto alpha = static_cast<uint32_t>(std::lround((v >> 24) * inside));
        ball->writePixel(x, y, (alpha << 24) | (v & 0xffffff));
      }
    shape(
        *ball, [](double x, double y) { return std::abs(std::hypot(x - 15, y - 15) - 13.6) - 0.8; },
        0x26292c);
    ok &= c.savePNG(*ball, dir + "pilka.png");
  }
  {
    // The kicker, side on, facing the ball on his right; his standing foot
    // is the picture's handle (23, 88). Each part gets a dark outline first.
    auto strip = std::make_shared<plat::Pixmap>(620, 93);
    strip->clear(0);
    for (int i = 0; i < 10; ++i) {
      // The kicking leg swings back, then through and up, and returns.
      const float swing = std::sin(i / 9.0f * 3.14159265f) * 95.0f - 25.0f;
      auto cell = smooth(c, 62, 93, [swing] {
        const float a = swing * 3.14159265f / 180;
        const float kneeX = 27 + 14 * std::sin(a), kneeY = 58 + 14 * std::cos(a);
        const float footX = kneeX + 14 * std::sin(a + 0.35f),
                    footY = kneeY + 14 * std::cos(a + 0.35f);
        for (int pass = 0; pass < 2; ++pass) {
          const float o = pass == 0 ? 1.6f : 0;  // the outline is the part, a little larger
          auto tone = [pass](int rgb) { color(pass == 0 ? 0x0c120e : rgb); };
          tone(0xe6b48a);  // standing leg: thigh, then the sock
          thickLine(22, 56, 22, 70, 6 + 2 * o);
          tone(0x1f4fbf);
          thickLine(22, 68, 22, 86, 5.5f + 2 * o);
          tone(0x111111);  // boot
          fillRoundRect(18 - o, 83 - o, 12 + 2 * o, 6 + 2 * o, 3);
          tone(0xe6b48a);  // kicking leg
          thickLine(27, 56, kneeX, kneeY, 6 + 2 * o);
          tone(0x1f4fbf);
          thickLine(kneeX, kneeY, footX, footY, 5.5f + 2 * o);
          tone(0x111111);
          fillCircle(footX + 2 * std::cos(a), footY, 3.6f + o);
          tone(0xf4f4f4);  // shorts
          fillRoundRect(16 - o, 46 - o, 17 + 2 * o, 13 + 2 * o, 3);
          tone(0x1f4fbf);  // shirt, arms
          fillRoundRect(15 - o, 22 - o, 19 + 2 * o, 27 + 2 * o, 6);
          thickLine(18, 27, 9, 42, 5 + 2 * o);
          thickLine(31, 27, 40, 38, 5 + 2 * o);
          tone(0xe6b48a);  // hands, neck, head
          fillCircle(9, 43, 2.6f + o);
          fillCircle(40, 39, 2.6f + o);
          fillCircle(25, 13, 7.5f + o);
          tone(0x3b2615);  // hair
          fillRoundRect(18 - o, 4 - o, 14 + 2 * o, 6 + 2 * o, 3);
        }
        color(0xffffff);  // the shirt's stripe
        fillRect(23, 24, 3, 23);
      });
      paste(*strip, *cell, i * 62, 0);
    }
    ok &= c.savePNG(*strip, dir + "kick-anim.png");
  }
  ok &= c.savePNG(*smooth(c, 64, 64,
                          [] {
                            color(0x3a7d44);
                            fillRoundRect(0, 0, 64, 64, 10);
                          }),
                  dir + "driveGFX.png");
  ok &= c.savePNG(*smooth(c, 54, 46,
                          [] {
                            color(0x505050);
                            fillRect(25, 4, 3, 42);
                            color(0xd83030);
                            fillPolygon({{28, 4}, {52, 12}, {28, 20}});
                          }),
                  dir + "flag.png");

  // ---- texts (the restore hints wrap at 120 px in the deck tray: two lines at most) ----
  ok &= c.saveText(
      // The gauge's label counts the pairs of the running sequence, as the
      // level summary's "Longest run" does; it is no multiplier.
      "Run \n"
      "Score\n"
      "Sequence card\n"
      "none\n"
      "Cards left\n"
      "Time\n"
      "Pairs\n"
      "Points for a match\n"
      "Colour match\n"
      "Perfect match\n"
      "Do you want to retry this level?\n"
      "Level complete!\n"
      "Restore deck\n"
      "No restores left\n",
      "txt/mainGame.txt");
  return ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(maingame, "maingame",
                         "card table layout, buttons, panels, mask, frame, holders, gauge, texts",
                         generate);
