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
#include "platform/pixmap.h"

namespace {

using namespace cardart;

constexpr int K = 3;  // drawn at three times the size, then smoothed

plat::PixmapPtr smooth(const assets::Context& c, int w, int h, const std::function<void()>& draw) {
  auto big = c.render(w * K, h * K, [&] {
    plat::setScale(K, K);
    draw();
  });
  return downsample(*big, K);
}

// A rounded box drawn straight into the pixels, edges smoothed by coverage.
void box(plat::Pixmap& p, double x, double y, double w, double h, double r, uint32_t rgb,
         double alpha = 1) {
  for (int py = std::max(0, static_cast<int>(y));
       py < std::min(p.height(), static_cast<int>(y + h) + 1); ++py)
    for (int px = std::max(0, static_cast<int>(x));
         px < std::min(p.width(), static_cast<int>(x + w) + 1); ++px) {
      const double d = paint::roundedBox(px + 0.5 - x, py + 0.5 - y, w, h, r);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0) * alpha;
      if (cover <= 0) continue;
      const uint32_t under = p.readPixel(px, py);
      const double ua = (under >> 24) / 255.0;
      const double oa = cover + ua * (1 - cover);
      auto mixc = [&](int shift) {
        double a = ((rgb >> shift) & 255) * cover, b = ((under >> shift) & 255) * ua * (1 - cover);
        return static_cast<uint32_t>(std::lround(oa > 0 ? (a + b) / oa : 0)) & 255;
      };
      p.writePixel(px, py,
                   (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | (mixc(16) << 16) |
                       (mixc(8) << 8) | mixc(0));
    }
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

  // ---- buttons and the layout ----
  auto f = font(15, true);
  ok &= c.savePNG(
      *buttonStrip(c, 84, 34, [&](float cx, float cy) { centredText(f, "MENU", cx, cy); }),
      dir + "btn-menu.png");
  ok &= c.savePNG(*buttonStrip(c, 44, 34, shuffleArrows), dir + "btn-shuffle.png");
  ok &= c.savePNG(*buttonStrip(c, 44, 34, backArrow), dir + "btn-back.png");
  ok &= c.savePNG(*buttonStrip(c, 44, 34, retryArrow), dir + "btn-retry.png");
  ok &= c.saveText(
      "BUTTON MENU {\n"
      "\tTYP = FSTEP_BUTTON\n"
      "\tGFX = btn-menu.png\n"
      "\tPOSITION = \"250 24\"\n"
      "}\n\n"
      "BUTTON shuffle {\n"
      "\tTYP = FSTEP_BUTTON\n"
      "\tGFX = btn-shuffle.png\n"
      "\tPOSITION = \"30 690\"\n"
      "}\n\n"
      "BUTTON retry {\n"
      "\tTYP = FSTEP_BUTTON\n"
      "\tGFX = btn-retry.png\n"
      "\tPOSITION = \"30 727\"\n"
      "}\n\n"
      "BUTTON back {\n"
      "\tTYP = FSTEP_BUTTON\n"
      "\tGFX = btn-back.png\n"
      "\tPOSITION = \"130 727\"\n"
      "}\n",
      dir + "game.gui");

  // ---- panels ----
  {
    // The bottom panel: two corner pieces under the bonus counters and the
    // pair count; open in the middle, where the deck and the erase pile lie.
    auto p = canvas(1024, 96);
    box(*p, -30, 40, 300, 90, 26, 0x0e2a14);
    box(*p, -30, 44, 296, 86, 24, 0x1d4a26);
    box(*p, 824, 60, 240, 70, 26, 0x0e2a14);
    box(*p, 828, 64, 236, 66, 24, 0x1d4a26);
    ok &= c.savePNG(*p, dir + "panel.png");
  }
  {
    auto p = canvas(224, 96);
    box(*p, 0, -30, 240, 120, 26, 0x0e2a14);
    box(*p, 4, -30, 236, 116, 24, 0x1d4a26);
    ok &= c.savePNG(*p, dir + "panel_gorny.png");
  }
  {
    auto p = canvas(140, 84);
    box(*p, 0, -30, 140, 112, 24, 0x0e2a14);
    box(*p, 4, -30, 132, 108, 22, 0x1d4a26);
    ok &= c.savePNG(*p, dir + "panel_czasu.png");
  }
  {
    auto p = canvas(420, 64);
    box(*p, 0, 0, 420, 64, 18, 0x0b1d0f);
    box(*p, 3, 3, 414, 58, 16, 0x225a2e);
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
  for (int green = 0; green < 2; ++green) {
    auto tray = canvas(390, 124);
    box(*tray, 0, 0, 390, 124, 16, 0x000000, 0.8);
    box(*tray, 3, 3, 384, 118, 14, green ? 0x1f6a30 : 0x3a3a36);
    ok &= c.savePNG(*tray, dir + (green ? "deck-holder-green.png" : "deck-holder.png"));
    auto single = canvas(80, 108);
    box(*single, 0, 0, 80, 108, 8, green ? 0x2f8a42 : 0x55554f);
    box(*single, 3, 3, 74, 102, 6, green ? 0x17512a : 0x2a2a26);
    ok &= c.savePNG(*single, dir + (green ? "deck-2.png" : "deck-1.png"));
  }

  // ---- the pass gauge: the ball and the kicking player ----
  ok &= c.savePNG(*smooth(c, 30, 30,
                          [] {
                            color(0x202020);
                            fillCircle(15, 15, 14);
                            color(0xffffff);
                            fillCircle(15, 15, 12.5f);
                            color(0x202020);
                            fillPolygon({{15, 9}, {20, 13}, {18, 19}, {12, 19}, {10, 13}});
                          }),
                  dir + "pilka.png");
  {
    auto strip = std::make_shared<plat::Pixmap>(620, 93);
    strip->clear(0);
    for (int i = 0; i < 10; ++i) {
      // The kicking leg swings forward over the first half and back.
      float swing = std::sin(i / 9.0f * 3.14159265f) * 70.0f - 20.0f;
      auto cell = smooth(c, 62, 93, [swing] {
        color(0x1c3f9e);  // shirt
        fillRoundRect(14, 22, 18, 30, 5);
        color(0xf0c8a0);  // head
        fillCircle(23, 13, 8);
        color(0xffffff);  // shorts
        fillRect(14, 50, 18, 10);
        color(0x202020);  // standing leg
        thickLine(18, 60, 16, 88, 5);
        float a = swing * 3.14159265f / 180;
        thickLine(28, 60, 28 + 28 * std::sin(a), 60 + 28 * std::cos(a), 5);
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

  // ---- texts ----
  ok &= c.saveText(
      "Pass x\n"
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
      "Click to restore the deck\n"
      "No restores left\n",
      "txt/mainGame.txt");
  return ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(maingame, "maingame",
                         "card table layout, buttons, panels, mask, frame, holders, gauge, texts",
                         generate);
