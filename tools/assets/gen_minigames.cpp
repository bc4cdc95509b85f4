// The mini-games' pictures: the faces of the find-the-ball and free-kick
// cards (a ball, a score card, two players, an empty card), the penalty
// kick's ball, goalkeeper and aiming arrow, and a stand-in of the event
// panel's picture (a pitch with the goal mouth where the penalty kick
// expects it) that the mini-games draw behind themselves.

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

constexpr int S = 4;  // supersampling
constexpr float kPi = 3.14159265f;
constexpr int kCardW = 72, kCardH = 100;  // the size of the table's card backs

float s(float v) { return v * S; }

plat::PixmapPtr big(const assets::Context& c, int w, int h, const std::function<void()>& draw) {
  return paint::smooth(c, S, w, h, [&](float) { draw(); });
}

// A football: white, a dark pentagon in the middle, five dark seams to the rim.
void football(float cx, float cy, float r) {
  color(0x1c2026);
  fillCircle(s(cx), s(cy), s(r));
  color(0xf4f6f8);
  fillCircle(s(cx), s(cy), s(r * 0.9f));
  color(0xffffff);
  fillCircle(s(cx - r * 0.25f), s(cy - r * 0.25f), s(r * 0.5f));
  color(0x1c2026);
  std::vector<Point> pent;
  for (int i = 0; i < 5; ++i) {
    const float a = (static_cast<float>(i) * 72 - 90) * kPi / 180;
    pent.push_back({s(cx + r * 0.34f * std::cos(a)), s(cy + r * 0.34f * std::sin(a))});
    thickLine(s(cx + r * 0.3f * std::cos(a)), s(cy + r * 0.3f * std::sin(a)),
              s(cx + r * 0.88f * std::cos(a)), s(cy + r * 0.88f * std::sin(a)), s(r * 0.1f));
  }
  fillPolygon(pent);
}

// A player seen from the front: head, shirt with sleeves, shorts, socks.
void player(float cx, float top, float scale, int shirt, int trim) {
  const auto P = [&](float x, float y) { return Point{s(cx + x * scale), s(top + y * scale)}; };
  const auto R = [&](float v) { return s(v * scale); };
  color(0x1d2330);  // boots
  fillRoundRect(P(-13, 76).first, P(-13, 76).second, R(10), R(6), R(3));
  fillRoundRect(P(3, 76).first, P(3, 76).second, R(10), R(6), R(3));
  color(trim);  // socks
  fillRect(P(-11, 60).first, P(-11, 60).second, R(7), R(17));
  fillRect(P(4, 60).first, P(4, 60).second, R(7), R(17));
  color(0xe9b98f);  // knees
  fillRect(P(-11, 52).first, P(-11, 52).second, R(7), R(9));
  fillRect(P(4, 52).first, P(4, 52).second, R(7), R(9));
  color(0xf2f2f2);  // shorts
  fillRoundRect(P(-13, 40).first, P(-13, 40).second, R(26), R(14), R(3));
  color(shirt);  // shirt and sleeves
  fillPolygon({P(-13, 16), P(13, 16), P(22, 28), P(16, 32), P(12, 26), P(12, 42), P(-12, 42),
               P(-12, 26), P(-16, 32), P(-22, 28)});
  color(0xe9b98f);  // arms and head
  fillRoundRect(P(-22, 30).first, P(-22, 30).second, R(6), R(12), R(3));
  fillRoundRect(P(16, 30).first, P(16, 30).second, R(6), R(12), R(3));
  fillCircle(P(0, 8).first, P(0, 8).second, R(8));
  color(0x4a3222);  // hair
  fillPolygon({P(-8, 5), P(-6, 0), P(0, -1), P(6, 0), P(8, 5), P(0, 2)});
  color(trim);  // collar
  fillPolygon({P(-5, 16), P(5, 16), P(0, 21)});
}

// A card face: a cream card with a thin gold frame and a coloured panel.
void cardFace(int panelTop, int panelBottom) {
  color(0x2a2a30);
  fillRoundRect(0, 0, s(kCardW), s(kCardH), s(6));
  color(0xfaf4e4);
  fillRoundRect(s(1.5f), s(1.5f), s(kCardW - 3), s(kCardH - 3), s(5));
  color(0xd2ad55);
  fillRoundRect(s(4), s(4), s(kCardW - 8), s(kCardH - 8), s(4));
  color(panelBottom);
  fillRoundRect(s(5.5f), s(5.5f), s(kCardW - 11), s(kCardH - 11), s(3));
  color(panelTop);
  fillRoundRect(s(5.5f), s(5.5f), s(kCardW - 11), s(kCardH - 30), s(3));
}

void footer(const std::string& text, int ink) {
  static const auto labelFont = font(11 * S, true);
  color(ink);
  centredText(labelFont, text, s(kCardW / 2.0f), s(kCardH - 14.0f));
}

// The empty card: a faded pitch corner, nothing found.
void failCard() {
  cardFace(0x5b6a78, 0x46525e);
  color(0x6d7c8a);
  for (int i = 0; i < 4; ++i)
    fillRect(s(5.5f + 15.25f * static_cast<float>(i)), s(5.5f), s(7.6f), s(59));
  color(0xc9d3dc);
  for (int k = 0; k < 40; ++k) {
    const float a0 = static_cast<float>(k) / 40 * 2 * kPi, a1 = a0 + 2 * kPi / 40;
    thickLine(s(36 + 16 * std::cos(a0)), s(36 + 16 * std::sin(a0)), s(36 + 16 * std::cos(a1)),
              s(36 + 16 * std::sin(a1)), s(2));
  }
  thickLine(s(26), s(26), s(46), s(46), s(4));
  thickLine(s(46), s(26), s(26), s(46), s(4));
  footer("EMPTY", 0xe8edf2);
}

void ballCard() {
  cardFace(0x2f8f49, 0x1f6a35);
  color(0x3aa457);
  for (int i = 0; i < 4; ++i)
    fillRect(s(5.5f + 15.25f * static_cast<float>(i)), s(5.5f), s(7.6f), s(59));
  football(36, 36, 18);
  footer("BALL", 0xffe27a);
}

void scoreCard() {
  cardFace(0xc98a16, 0x9a620c);
  color(0xf6c544);
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    const float a = (static_cast<float>(i) * 36 - 90) * kPi / 180, r = i % 2 ? 9.0f : 22.0f;
    star.push_back({s(36 + r * std::cos(a)), s(36 + r * std::sin(a))});
  }
  fillPolygon(star);
  color(0xfff1b8);
  fillCircle(s(33), s(31), s(4));
  footer("BONUS", 0xfff1b8);
}

void playerCard(int shirt, int trim, int top, int bottom, const std::string& label) {
  cardFace(top, bottom);
  player(36, 12, 0.62f, shirt, trim);
  footer(label, 0xffffff);
}

// The goalkeeper from the penalty spot: arms spread, gloves up, 60 x 40.
void keeper() {
  const auto P = [](float x, float y) { return Point{s(x), s(y)}; };
  color(0x1b1f27);  // legs
  fillRoundRect(s(23), s(28), s(6), s(11), s(2));
  fillRoundRect(s(31), s(28), s(6), s(11), s(2));
  color(0x2b2b33);  // shorts
  fillRoundRect(s(21), s(24), s(18), s(8), s(2));
  color(0xf08a1c);  // jersey and arms
  fillPolygon({P(21, 10), P(39, 10), P(39, 26), P(21, 26)});
  fillPolygon({P(21, 10), P(6, 5), P(4, 10), P(21, 17)});
  fillPolygon({P(39, 10), P(54, 5), P(56, 10), P(39, 17)});
  color(0xc9650f);
  fillRect(s(21), s(19), s(18), s(2));
  color(0xf5f5f0);  // gloves
  fillCircle(s(5), s(6), s(4));
  fillCircle(s(55), s(6), s(4));
  color(0xe3b088);  // head
  fillCircle(s(30), s(6), s(5.5f));
  color(0x3b2a1e);
  fillPolygon({P(24.5f, 5), P(26, 1), P(30, 0), P(34, 1), P(35.5f, 5), P(30, 3)});
}

// The aiming arrow, pointing up, its tail at (14, 125) where the ball turns it.
void aimArrow() {
  color(0x000000);
  plat::setAlpha(0.35f);
  fillPolygon({{s(14), s(2)},
               {s(27), s(30)},
               {s(19), s(30)},
               {s(19), s(127)},
               {s(9), s(127)},
               {s(9), s(30)},
               {s(1), s(30)}});
  plat::setAlpha(1);
  color(0xffd23a);
  fillPolygon({{s(14), s(4)},
               {s(25), s(28)},
               {s(17.5f), s(28)},
               {s(17.5f), s(125)},
               {s(10.5f), s(125)},
               {s(10.5f), s(28)},
               {s(3), s(28)}});
  color(0xfff3b0);
  fillPolygon({{s(14), s(8)}, {s(17), s(16)}, {s(14), s(24)}});
}

bool generate(const assets::Context& c) {
  const std::string fb = "gfx/gui/miniGames/findBall/", f3 = "gfx/gui/miniGames/find3cards/",
                    pk = "gfx/gui/miniGames/penaltyKick/";
  const auto card = [&](const std::function<void()>& draw) { return big(c, kCardW, kCardH, draw); };
  bool ok = c.savePNG(*card(failCard), fb + "fail-Card.png");
  ok &= c.savePNG(*card(ballCard), fb + "ball-Card.png");
  ok &= c.savePNG(*card(scoreCard), fb + "score-Card.png");
  ok &= c.savePNG(*card(failCard), f3 + "fail-Card.png");
  ok &= c.savePNG(*card(ballCard), f3 + "ball-Card.png");
  ok &= c.savePNG(*card([] { playerCard(0xc8202c, 0xffffff, 0x3e7fc4, 0x2a5d99, "PLAYER"); }),
                  f3 + "player-Card.png");
  ok &= c.savePNG(*card([] { playerCard(0xffffff, 0xc8202c, 0x3e7fc4, 0x2a5d99, "PLAYER"); }),
                  f3 + "player-Card-2.png");
  ok &= c.savePNG(*big(c, 36, 36, [] { football(18, 18, 17); }), pk + "ball.png");
  ok &= c.savePNG(*big(c, 60, 40, keeper), pk + "paletka.png");
  ok &= c.savePNG(*big(c, 28, 132, aimArrow), pk + "arrow.png");
  return ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(minigames, "minigames",
                         "find-the-ball and free-kick cards, penalty ball, keeper and arrow",
                         generate);
