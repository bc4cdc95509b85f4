// The deck: card faces (ids 1..52), the special cards (101..105), the wild-card
// faces, three card backs, the collision mask, the bonus marks, the restore
// pictures, the hover point and the two card catalogues.

#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "cardart.h"
#include "platform/graphics.h"

namespace {

using namespace cardart;

// Paints the card pictures with the platform's drawing calls and saves them as PNG files, then
// writes two text catalogues that point into them. Pictures are drawn on a canvas K times too
// large and shrunk by downsample, so the drawing helpers take canvas pixels, mostly written as
// finished pixels times K. The generate function drives it all: it passes drawing lambdas to
// render and gathers success in one flag. Colour, font, handle, rotation and viewport are shared
// drawing state, so the order of calls matters. The frame numbers in the catalogues must match the
// cell order of the painted strips.
constexpr int K = 4;  // drawn at four times the size, then shrunk
constexpr int W = 72, H = 100;
// One card on the canvas is 288 by 400 pixels and ends up as 72 by 100.
constexpr int BW = W * K, BH = H * K;
constexpr float kRadius = 7.0f * K;

const char* const kRanks[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr int kBlack = 0x1a1a22, kRed = 0xc0182a;

int suitColor(int suit) { return redSuit(suit) ? kRed : kBlack; }

// The border is a full card in the border colour with a smaller cream one on top. The inner radius
// shrinks by the same width, so the border stays even round the corners. The width is in canvas
// pixels: 4 gives one finished pixel, and it must stay below kRadius.
void cardBase(float ox, float oy, int border, float borderWidth) {
  color(border);
  fillRoundRect(ox, oy, BW, BH, kRadius);
  color(0xfbfaf5);
  fillRoundRect(ox + borderWidth, oy + borderWidth, BW - 2 * borderWidth, BH - 2 * borderWidth,
                kRadius - borderWidth);
}

// Ten corners, 36 degrees apart, alternate between the full radius and 0.42 of it. The first is at
// -90 degrees, which is straight up because y grows downward. It fills in the colour the caller
// has set.
void star(float cx, float cy, float r) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>((i * 36 - 90) * M_PI / 180.0);
    float rr = i % 2 ? r * 0.42f : r;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  fillPolygon(pts);
}

// Pip places of the number cards in a 0..1 box.
std::vector<Point> pipLayout(int n) {
  std::vector<Point> p;
  // Adds one pip in the left column and one in the right at the same height.
  auto pair = [&](float y) {
    p.push_back({0.22f, y});
    p.push_back({0.78f, y});
  };
  switch (n) {
    case 2:
      p = {{0.5f, 0.05f}, {0.5f, 0.95f}};
      break;
    case 3:
      p = {{0.5f, 0.05f}, {0.5f, 0.5f}, {0.5f, 0.95f}};
      break;
    case 4:
      pair(0.05f);
      pair(0.95f);
      break;
    case 5:
      pair(0.05f);
      pair(0.95f);
      p.push_back({0.5f, 0.5f});
      break;
    case 6:
      pair(0.05f);
      pair(0.5f);
      pair(0.95f);
      break;
    case 7:
      pair(0.05f);
      pair(0.5f);
      pair(0.95f);
      // The odd pip sits about midway between the rows at 0.05 and 0.5.
      p.push_back({0.5f, 0.27f});
      break;
    case 8:
      pair(0.05f);
      pair(0.5f);
      pair(0.95f);
      p.push_back({0.5f, 0.27f});
      p.push_back({0.5f, 0.73f});
      break;
    case 9:
      pair(0.05f);
      pair(0.35f);
      pair(0.65f);
      pair(0.95f);
      p.push_back({0.5f, 0.5f});
      break;
    // Reached for ten, the largest count drawFace asks for.
    default:
      pair(0.05f);
      pair(0.35f);
      pair(0.65f);
      pair(0.95f);
      p.push_back({0.5f, 0.2f});
      p.push_back({0.5f, 0.8f});
      break;
  }
  return p;
}

// The rank is an index 0..12 into kRanks, while suits count from 1. The origin is the card's top
// left corner on the canvas.
void drawFace(float ox, float oy, int rank, int suit, bool wild) {
  if (wild) {
    cardBase(ox, oy, 0xd4a017, 10.0f);
  } else {
    cardBase(ox, oy, 0x7a7a80, 4.0f);
  }
  const int ink = suitColor(suit);
  // Corner index: rank over a small pip, and the rank again upside down.
  static const auto rankFont = font(17 * K, true);
  color(ink);
  centredText(rankFont, kRanks[rank], ox + 13 * K, oy + 13 * K);
  pip(suit, ox + 13 * K, oy + 29 * K, 10.0f * K);
  {
    // textWidth takes no font, so the rank font has to be current before measuring.
    plat::setImageFont(rankFont);
    float tw = static_cast<float>(plat::textWidth(kRanks[rank]));
    float th = static_cast<float>(plat::fontHeight(rankFont));
    // With the handle at the text's middle, the half turn leaves the text centred on the given
    // point. That point, 59 and 87, is the first index's 13 and 13 mirrored through the card's
    // centre: 72 - 13 and 100 - 13.
    plat::setHandle(tw / 2, th / 2);
    plat::setRotation(180);
    plat::drawText(kRanks[rank], ox + 59 * K, oy + 87 * K);
    // Rotation and handle stay in force until changed, so they are put back before anything else
    // is drawn.
    plat::setRotation(0);
    plat::setHandle(0, 0);
  }
  float bx = ox + 23 * K, by = oy + 14 * K, bw = 36.0f * K, bh = 70.0f * K;
  if (rank <= 8) {
    // Ranks 0..8 carry rank + 2 pips. The 0..1 box is inset by 5 units above and below: a pip at
    // 0.5, 0.5 lands at x = 23 + 18 = 41 and y = 14 + 5 + 30 = 49.
    for (const auto& [u, v] : pipLayout(rank + 2))
      pip(suit, bx + u * bw, by + 5 * K + v * (bh - 10 * K), 13.0f * K);
  } else if (rank == 12) {
    pip(suit, ox + 40 * K, oy + 50 * K, 34.0f * K);
  } else {
    // Court cards: a framed panel with the letter and the suit.
    static const int panel[3] = {0x2f5fa8, 0x7d3c98, 0xb8860b};
    // Only ranks 9..11 get here, since the ace was taken above, so the index stays within 0..2.
    color(panel[rank - 9]);
    fillRoundRect(bx - 2 * K, by, bw + 4 * K, bh, 5.0f * K);
    color(0xfbfaf5);
    // The outer panel spans x 21..61 and this one 24..58, which leaves a frame 3 units wide on
    // every side.
    fillRoundRect(bx + 1 * K, by + 3 * K, bw - 2 * K, bh - 6 * K, 3.0f * K);
    static const auto bigFont = font(30 * K);
    color(panel[rank - 9]);
    centredText(bigFont, kRanks[rank], ox + 41 * K, oy + 40 * K);
    color(ink);
    pip(suit, ox + 41 * K, oy + 66 * K, 14.0f * K);
  }
  if (wild) {
    color(0xd4a017);
    star(ox + 60 * K, oy + 13 * K, 7.0f * K);
  }
}

// The point x, y is the middle of the head's base; the tip lies s further along dx, dy, and the
// base corners 0.8 s to either side. The direction should have a length of about one, as it scales
// the head too.
void arrowHead(float x, float y, float dx, float dy, float s) {
  float nx = -dy, ny = dx;
  fillPolygon({{x + dx * s, y + dy * s},
               {x + nx * s * 0.8f, y + ny * s * 0.8f},
               {x - nx * s * 0.8f, y - ny * s * 0.8f}});
}

// The hole is painted, not left open: pass the background colour as the inside, and expect
// whatever lay beneath to be covered.
void ring(float cx, float cy, float r, float width, int ink, int inside) {
  color(ink);
  fillCircle(cx, cy, r);
  color(inside);
  fillCircle(cx, cy, r - width);
}

void ball(float cx, float cy, float r) {
  color(0x111111);
  fillCircle(cx, cy, r);
  color(0xffffff);
  fillCircle(cx, cy, r * 0.92f);
  color(0x111111);
  std::vector<Point> pent;
  for (int i = 0; i < 5; ++i) {
    float a = static_cast<float>((i * 72 - 90) * M_PI / 180.0);
    pent.push_back({cx + r * 0.32f * std::cos(a), cy + r * 0.32f * std::sin(a)});
  }
  fillPolygon(pent);
  for (int i = 0; i < 5; ++i) {
    float a = static_cast<float>((i * 72 - 90) * M_PI / 180.0);
    // The seams start at 0.3 r, just inside the pentagon's corners at 0.32 r, so no gap shows
    // between them.
    thickLine(cx + r * 0.3f * std::cos(a), cy + r * 0.3f * std::sin(a), cx + r * 0.9f * std::cos(a),
              cy + r * 0.9f * std::sin(a), r * 0.08f);
  }
}

// The id must be 101..105, because it indexes both tables before the switch is reached.
void drawSpecial(float ox, float oy, int id) {
  static const int panels[5] = {0x2e8b57, 0xe0a800, 0xc62828, 0x546e7a, 0xb8860b};
  static const char* const labels[5] = {"SUB", "EVENT", "ATTACK", "LOCK", "KEY"};
  cardBase(ox, oy, 0x3a3a40, 4.0f);
  const int panel = panels[id - 101];
  color(panel);
  fillRoundRect(ox + 7 * K, oy + 7 * K, 58.0f * K, 86.0f * K, 5.0f * K);
  static const auto labelFont = font(11 * K, true);
  color(0xffffff);
  centredText(labelFont, labels[id - 101], ox + 36 * K, oy + 82 * K);
  float cx = ox + 36 * K, cy = oy + 42 * K;
  switch (id) {
    case 101:  // substitute: one player off, one on
      color(0xffffff);
      thickLine(cx - 10 * K, cy + 18 * K, cx - 10 * K, cy - 12 * K, 5.0f * K);
      arrowHead(cx - 10 * K, cy - 14 * K, 0, -1, 8.0f * K);
      color(0xffd54f);
      thickLine(cx + 10 * K, cy - 18 * K, cx + 10 * K, cy + 12 * K, 5.0f * K);
      arrowHead(cx + 10 * K, cy + 14 * K, 0, 1, 8.0f * K);
      break;
    case 102:  // event: a star with an exclamation mark
      color(0xffffff);
      star(cx, cy, 22.0f * K);
      // Drawn in the panel's colour, the mark looks cut out of the star.
      color(panel);
      centredText(font(22 * K), "!", cx, cy + 1 * K);
      break;
    case 103:  // opponent's attack: the ball
      ball(cx, cy, 18.0f * K);
      break;
    case 104: {  // padlock
      // The whole ring is drawn first; the body then covers it from 6 units above the centre
      // downward, leaving the upper arc as the shackle.
      ring(cx, cy - 8 * K, 12.0f * K, 4.0f * K, 0xeceff1, panel);
      color(0xeceff1);
      fillRoundRect(cx - 16 * K, cy - 6 * K, 32.0f * K, 26.0f * K, 4.0f * K);
      color(panel);
      fillCircle(cx, cy + 4 * K, 3.5f * K);
      fillRect(cx - 1.5f * K, cy + 4 * K, 3.0f * K, 9.0f * K);
      break;
    }
    default: {  // key
      ring(cx - 12 * K, cy, 10.0f * K, 4.0f * K, 0xfff3c4, panel);
      color(0xfff3c4);
      // The shaft starts one unit inside the ring's right edge so that the two join.
      fillRect(cx - 3 * K, cy - 2.5f * K, 24.0f * K, 5.0f * K);
      fillRect(cx + 12 * K, cy, 4.0f * K, 9.0f * K);
      fillRect(cx + 18 * K, cy, 3.0f * K, 7.0f * K);
      break;
    }
  }
}

void drawBack(float ox, float oy, int design) {
  static const int panels[3] = {0x1f4e9a, 0xa51d2d, 0x1e7b3a};
  const int panel = panels[design];
  cardBase(ox, oy, 0xdcdcdc, 4.0f);
  color(panel);
  float px = ox + 6 * K, py = oy + 6 * K, pw = 60.0f * K, ph = 88.0f * K;
  fillRoundRect(px, py, pw, ph, 4.0f * K);
  // The patterns run past the panel, so drawing is clipped to its rectangle. Positions still count
  // from the canvas corner.
  plat::setViewport(static_cast<int>(px), static_cast<int>(py), static_cast<int>(pw),
                    static_cast<int>(ph));
  if (design == 0) {  // a lattice of light diagonals
    color(0x5b86c9);
    // A diagonal shifts 88 units sideways on its way down, so the starts must reach far left of
    // the panel: i = -8 begins 80 units outside and ends 8 units inside.
    for (int i = -12; i < 14; ++i) {
      float x = px + static_cast<float>(i) * 10 * K;
      thickLine(x, py, x + ph, py + ph, 1.5f * K);
      thickLine(x + ph, py, x, py + ph, 1.5f * K);
    }
  } else if (design == 1) {  // rows of dots
    color(0xd9545f);
    // Odd rows move half a step, 4.5 units, to stagger the dots.
    for (int j = 0; j < 10; ++j)
      for (int i = 0; i < 7; ++i)
        fillCircle(px + (static_cast<float>(i) + (j % 2 ? 0.5f : 0.0f)) * 9 * K + 4 * K,
                   py + static_cast<float>(j) * 9 * K + 4 * K, 2.2f * K);
  } else {  // a mown pitch
    color(0x2a9a4c);
    // Only even stripes are painted; the panel's darker green shows between them.
    for (int i = 0; i < 6; i += 2) fillRect(px + static_cast<float>(i) * 10 * K, py, 10.0f * K, ph);
    color(0xe8f5e9);
    thickLine(px, py + ph / 2, px + pw, py + ph / 2, 1.2f * K);
  }
  // Lifts the clipping again, for the emblem and for whatever is drawn next.
  plat::setViewport(0, 0, plat::graphicsWidth(), plat::graphicsHeight());
  // The inside takes the panel colour to hide the pattern behind the ball, with 3 units left clear
  // around it.
  ring(ox + 36 * K, oy + 50 * K, 17.0f * K, 3.0f * K, 0xf5f5f5, panel);
  ball(ox + 36 * K, oy + 50 * K, 11.0f * K);
}

// The kind picks the symbol: 1 to 3 have their own cases and anything else draws restore. The
// white disc is 2 units larger than the coloured one and forms the rim.
void badge(float cx, float cy, int fill, int kind) {
  color(0xffffff);
  fillCircle(cx, cy, 15.0f * K);
  color(fill);
  fillCircle(cx, cy, 13.0f * K);
  color(0xffffff);
  float s = 7.0f * K;
  switch (kind) {
    case 1:  // reshuffle: two crossing arrows
      thickLine(cx - s, cy + s * 0.8f, cx + s * 0.7f, cy - s * 0.7f, 2.4f * K);
      arrowHead(cx + s * 0.8f, cy - s * 0.8f, 0.707f, -0.707f, 4.5f * K);
      thickLine(cx - s, cy - s * 0.8f, cx + s * 0.7f, cy + s * 0.7f, 2.4f * K);
      arrowHead(cx + s * 0.8f, cy + s * 0.8f, 0.707f, 0.707f, 4.5f * K);
      break;
    case 2:  // retry: a turning arrow
      ring(cx, cy, s, 2.4f * K, 0xffffff, fill);
      color(fill);
      // A wedge in the badge's colour wipes out part of the ring, and the white arrow head then
      // goes at the gap.
      fillPolygon({{cx, cy}, {cx + s * 1.4f, cy - s * 0.2f}, {cx + s * 1.4f, cy - s * 1.4f}});
      color(0xffffff);
      arrowHead(cx + s * 0.75f, cy - s * 0.55f, 0.1f, 1.0f, 4.5f * K);
      break;
    case 3:  // undo: back arrow
      thickLine(cx + s, cy + s * 0.2f, cx - s * 0.4f, cy + s * 0.2f, 2.6f * K);
      arrowHead(cx - s * 0.6f, cy + s * 0.2f, -1, 0, 5.0f * K);
      thickLine(cx + s, cy + s * 0.2f, cx + s, cy - s * 0.7f, 2.6f * K);
      break;
    default:  // restore: the cards go back up to the deck
      fillRect(cx - s, cy + s * 0.4f, 2 * s, 2.4f * K);
      thickLine(cx, cy + s * 0.2f, cx, cy - s * 0.5f, 2.6f * K);
      arrowHead(cx, cy - s * 0.7f, 0, -1, 5.0f * K);
      break;
  }
}

// Gives a finished picture of one card's size, or null when render yields nothing, so callers test
// it before saving.
plat::PixmapPtr single(const assets::Context& c, const std::function<void()>& draw) {
  auto big = c.render(BW, BH, draw);
  return big ? downsample(*big, K) : nullptr;
}

// Image strings are written as they come, so they must bring their own quotes. Images are numbered
// from 1, the number cardEntry takes as img.
bool catalogue(const assets::Context& c, const std::vector<std::string>& images,
               const std::vector<std::string>& cards, const std::string& relative) {
  std::string t = "cards {\n\timgs = " + std::to_string(images.size()) + "\n";
  for (size_t i = 0; i < images.size(); ++i)
    t += "\timg" + std::to_string(i + 1) + " = " + images[i] + "\n";
  t += "\ti = " + std::to_string(cards.size()) + "\n";
  for (const auto& card : cards) t += card;
  t += "}\n";
  return c.saveText(t, relative);
}

// The number n forms the entry's key and must run on from 1 without gaps to agree with the count
// in the catalogue. The name is quoted but not escaped.
std::string cardEntry(int n, int id, int img, int frame, const std::string& nazwa, int kolor) {
  return "\tc" + std::to_string(n) + " {\n\t\tid = " + std::to_string(id) +
         "\n\t\timg = " + std::to_string(img) + "\n\t\tframe = " + std::to_string(frame) +
         "\n\t\tnazwa = \"" + nazwa + "\"\n\t\tkolor = " + std::to_string(kolor) + "\n\t}\n";
}

// Once a step fails, ok stays false and the short circuit skips the later saves, though pictures
// are still rendered.
bool generate(const assets::Context& c) {
  bool ok = true;
  for (int wild = 0; wild < 2; ++wild) {
    // Ranks run across and suits down, so cells read row by row follow the card ids.
    auto strip = c.render(13 * BW, 4 * BH, [wild] {
      for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r)
          drawFace(static_cast<float>(r * BW), static_cast<float>(s * BH), r, s + 1, wild != 0);
    });
    ok = ok && strip &&
         c.savePNG(*downsample(*strip, K), wild ? "gfx/cards/wild.png" : "gfx/cards/deck.png");
  }
  auto specials = c.render(5 * BW, BH, [] {
    for (int i = 0; i < 5; ++i) drawSpecial(static_cast<float>(i * BW), 0, 101 + i);
  });
  ok = ok && specials && c.savePNG(*downsample(*specials, K), "gfx/cards/special.png");

  for (int d = 0; d < 3; ++d) {
    auto back = single(c, [d] { drawBack(0, 0, d); });
    ok = ok && back && c.savePNG(*back, "gfx/cards/card-revers-" + std::to_string(d + 1) + ".png");
  }
  auto mask = single(c, [] {
    // Same size and radius as cardBase, so the mask's corners match the cards'.
    color(0xffffff);
    fillRoundRect(0, 0, BW, BH, kRadius);
  });
  ok = ok && mask && c.savePNG(*mask, "gfx/cards/mask.png");

  static const char* const kBonus[4] = {"shuffle", "retry", "undo", "restore"};
  static const int kBadge[4] = {0x1e88e5, 0x43a047, 0xfb8c00, 0x8e24aa};
  for (int b = 0; b < 4; ++b) {
    // The badge sits in the lower left corner, and b + 1 ties the order of kBonus to the kinds in
    // badge.
    auto mark = single(c, [b] { badge(17.0f * K, 82.0f * K, kBadge[b], b + 1); });
    ok = ok && mark && c.savePNG(*mark, std::string("gfx/cards/") + kBonus[b] + "-card.png");
  }
  for (int end = 0; end < 2; ++end) {
    auto pic = single(c, [end] {
      cardBase(0, 0, 0x9e9e9e, 4.0f);
      color(end ? 0x757575 : 0x6a1b9a);
      fillRoundRect(6 * K, 6 * K, 60.0f * K, 88.0f * K, 4.0f * K);
      badge(36.0f * K, 44.0f * K, end ? 0x9e9e9e : 0x8e24aa, 4);
      if (end) {
        color(0xe53935);
        // Both strokes cross at 36, 44, the badge's centre.
        thickLine(16 * K, 24 * K, 56 * K, 64 * K, 5.0f * K);
        thickLine(56 * K, 24 * K, 16 * K, 64 * K, 5.0f * K);
      }
      // No words: the table writes its restore hint over the picture.
    });
    ok = ok && pic &&
         c.savePNG(*pic, end ? "gfx/cards/restore_end.png" : "gfx/cards/restore_card.png");
  }
  plat::Pixmap point(1, 1);
  point.writePixel(0, 0, 0xffffffffu);
  ok = ok && c.savePNG(point, "gfx/point.png");

  // The catalogues. The first thirteen definitions are one card of each rank.
  std::vector<std::string> cards, wild;
  int n = 0;
  for (int s = 1; s <= 4; ++s)
    for (int r = 0; r < 13; ++r) {
      // Suit 2 with rank index 0 gives id 14 and frame 13, the first cell of the strip's second
      // row.
      int id = (s - 1) * 13 + r + 1;
      ++n;
      cards.push_back(cardEntry(n, id, 1, id - 1, kRanks[r], s));
      // Ids and frames equal the plain card's; image 1 means the wild strip in that catalogue.
      wild.push_back(cardEntry(n, id, 1, id - 1, kRanks[r], s));
    }
  // Special cards: action cards have ranks of their own; padlock and key share one, so the key
  // frees the padlock.
  static const char* const kSpecialRank[5] = {"S", "E", "X", "0", "0"};
  // Numbering continues at 53 while frames restart at 0, because image 2 is a strip of its own.
  // Colour 0 lies outside the suits 1..4.
  for (int i = 0; i < 5; ++i) cards.push_back(cardEntry(++n, 101 + i, 2, i, kSpecialRank[i], 0));
  // The numbers after each path repeat W, H and the strip's cell count, so they have to change
  // together with the pictures.
  ok = ok &&
       catalogue(
           c, {"\"gfx/cards/deck.png\", \"72 100 52\"", "\"gfx/cards/special.png\", \"72 100 5\""},
           cards, "data/cards.dat");
  ok = ok && catalogue(c, {"\"gfx/cards/wild.png\", \"72 100 52\""}, wild, "data/specCards.dat");
  return ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(cards, "cards", "card faces, backs, mask, bonus marks and card catalogues",
                         generate);
