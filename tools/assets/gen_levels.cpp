// The shipped levels: hand-designed layouts placed by script, with card faces
// dealt so that every layout can be cleared, and the match catalogue with the
// seven match templates that name them.
//
// Faces are given by playing the layout backwards: while cards remain, two of
// the cards that nothing above them covers get one rank and leave. The cover
// test here is a little wider than the game's (whole rectangles, one pixel
// bigger on every side, where the game's card shape has round corners), so
// every pair it frees is free in the game too.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "assets.h"

namespace {

struct Slot {
  float x, y, rot;
};
using Layout = std::vector<Slot>;

constexpr float kHalfW = 37, kHalfH = 51;  // a 72 x 100 card, one pixel wider each side

// ---- layouts (listed back to front: a later card lies above) ----

void row(Layout& l, float cx, float y, int n, float step, float rot = 0) {
  for (int i = 0; i < n; ++i)
    l.push_back({cx + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step, y, rot});
}

Layout pyramid(float cx, float top, int rows, float dx = 78, float dy = 52) {
  Layout l;
  for (int r = 0; r < rows; ++r) row(l, cx, top + static_cast<float>(r) * dy, r + 1, dx);
  return l;
}

Layout join(std::initializer_list<Layout> parts) {
  Layout l;
  for (const auto& p : parts) l.insert(l.end(), p.begin(), p.end());
  return l;
}

Layout arc(float cx, float cy, float r, float from, float to, int n, bool tangent) {
  Layout l;
  for (int i = 0; i < n; ++i) {
    float a =
        n == 1 ? from : from + (to - from) * static_cast<float>(i) / static_cast<float>(n - 1);
    float rad = a * static_cast<float>(M_PI) / 180;
    l.push_back({cx + r * std::cos(rad), cy + r * std::sin(rad), tangent ? a + 90 : 0});
  }
  return l;
}

Layout rowOf(float cx, float y, int n, float step, float rot = 0) {
  Layout l;
  row(l, cx, y, n, step, rot);
  return l;
}

Layout grid(float cx, float cy, int cols, int rows, float dx, float dy) {
  Layout l;
  for (int r = 0; r < rows; ++r)
    row(l, cx, cy + (static_cast<float>(r) - static_cast<float>(rows - 1) / 2) * dy, cols, dx);
  return l;
}

struct Design {
  const char* name;
  Layout cards;
  bool lockAndKey;
};

std::vector<Design> designs() {
  std::vector<Design> d;
  d.push_back({"pyramid", pyramid(512, 140, 7), false});
  d.push_back({"twin peaks", join({pyramid(300, 170, 5), pyramid(724, 170, 5)}), false});
  {
    Layout l = pyramid(512, 100, 5);
    for (int r = 3; r >= 0; --r) row(l, 512, 100 + 52.0f * static_cast<float>(8 - r), r + 1, 78);
    l.push_back({512, 308, 45});
    d.push_back({"diamond", l, true});
  }
  d.push_back({"wall",
               join({grid(512, 320, 6, 3, 104, 130), grid(512, 320, 5, 2, 104, 130),
                     grid(512, 320, 4, 1, 104, 130)}),
               false});
  d.push_back({"ring",
               join({arc(512, 330, 215, -90, 247.5f, 16, true), arc(512, 330, 100, 0, 315, 8, true),
                     Layout{{486, 330, -8}, {538, 330, 8}}}),
               false});
  d.push_back({"fans",
               join({arc(250, 560, 300, -122, -58, 8, true), arc(512, 560, 300, -122, -58, 8, true),
                     arc(774, 560, 300, -122, -58, 8, true), Layout{{381, 200, 0}, {643, 200, 0}}}),
               false});
  {
    Layout l;
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 7; ++i)
        l.push_back({140 + 210.0f * static_cast<float>(s) + 28.0f * static_cast<float>(i),
                     140 + 62.0f * static_cast<float>(i), -12});
    d.push_back({"stairs", l, false});
  }
  {
    Layout l;
    for (int layer = 0; layer < 2; ++layer) {
      float o = static_cast<float>(layer) * 22;
      for (int i = 0; i < 7; ++i)
        l.push_back({512 + o, 120 + 68.0f * static_cast<float>(i) + o, 0});
      for (int i = 0; i < 6; ++i)
        l.push_back(
            {512 + o +
                 (i < 3 ? -95.0f * static_cast<float>(3 - i) : 95.0f * static_cast<float>(i - 2)),
             324 + o, 90});
    }
    d.push_back({"cross", l, true});
  }
  d.push_back({"pitch",
               join({rowOf(512, 150, 8, 112), rowOf(512, 520, 8, 112),
                     Layout{{120, 270, 90}, {120, 400, 90}, {904, 270, 90}, {904, 400, 90}},
                     arc(512, 335, 95, -90, 210, 6, true), Layout{{512, 335, 0}, {512, 335, 45}}}),
               false});
  {
    Layout net = grid(512, 250, 6, 2, 92, 110);
    Layout posts;
    for (int i = 0; i < 4; ++i) {
      posts.push_back({250, 220 + 80.0f * static_cast<float>(i), 0});
      posts.push_back({774, 220 + 80.0f * static_cast<float>(i), 0});
    }
    d.push_back({"goal", join({net, posts, rowOf(512, 150, 8, 75, 90)}), false});
  }
  {
    Layout l;
    for (int i = 0; i < 18; ++i) {
      float t = static_cast<float>(i) / 18 * 2 * static_cast<float>(M_PI);
      float x = 16 * std::pow(std::sin(t), 3.0f);
      float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      l.push_back({512 + x * 17, 320 - y * 15, static_cast<float>(i % 3 - 1) * 10});
    }
    Layout inner = grid(512, 300, 4, 2, 80, 100);
    d.push_back({"heart", join({inner, l}), true});
  }
  {
    Layout l;
    for (int i = 0; i < 30; ++i) {
      float a = static_cast<float>(i) * 30;
      float r = 250 - static_cast<float>(i) * 7.5f;
      float rad = a * static_cast<float>(M_PI) / 180;
      l.push_back({512 + r * std::cos(rad) * 1.4f, 330 + r * std::sin(rad), a + 90});
    }
    d.push_back({"spiral", l, false});
  }
  {
    Layout l;
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < 8; ++i) {
        float x = 512 + (static_cast<float>(i) - 3.5f) * 105;
        float y = 150 + 110.0f * static_cast<float>(r) +
                  30 * std::sin(static_cast<float>(i) * 0.9f + static_cast<float>(r));
        l.push_back({x, y, 12 * std::cos(static_cast<float>(i) * 0.9f + static_cast<float>(r))});
      }
    d.push_back({"waves", l, false});
  }
  {
    Layout l;
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i < 7; ++i)
        l.push_back({200 + 208.0f * static_cast<float>(c), 140 + 58.0f * static_cast<float>(i),
                     static_cast<float>((i % 2) * 2 - 1) * 4});
    d.push_back({"towers", l, false});
  }
  {
    Layout l = {{512, 330, 0}};  // the centre lies under the arms
    for (int arm = 0; arm < 5; ++arm)
      for (int i = 4; i >= 0; --i) {
        float a = -90 + 72.0f * static_cast<float>(arm);
        float rad = a * static_cast<float>(M_PI) / 180;
        float r = 100 + 46.0f * static_cast<float>(i);
        l.push_back({512 + r * std::cos(rad) * 1.15f, 330 + r * std::sin(rad) * 0.95f, a + 90});
      }
    d.push_back({"star", l, false});
  }
  {
    Layout l = arc(512, 330, 230, -90, 240, 12, true);
    Layout mid = arc(512, 330, 125, -60, 240, 6, true);
    Layout top = {{512, 330, 0}};
    Layout second = arc(512, 330, 175, -75, 255, 7, true);
    d.push_back({"ball", join({l, mid, second, top}), false});
  }
  {
    Layout l;
    for (int layer = 0; layer < 2; ++layer)
      for (int i = 0; i < 6; ++i) {
        float o = static_cast<float>(layer) * 30;
        l.push_back(
            {170 + 50.0f * static_cast<float>(i) + o, 140 + 62.0f * static_cast<float>(i), -20});
        l.push_back(
            {854 - 50.0f * static_cast<float>(i) - o, 140 + 62.0f * static_cast<float>(i), 20});
      }
    d.push_back({"valley", l, true});
  }
  d.push_back(
      {"chequers", join({grid(512, 330, 6, 4, 120, 125), grid(512, 330, 5, 3, 120, 125)}), false});
  {
    Layout l;
    for (int s = 0; s < 6; ++s) {
      float x = 180 + 132.0f * static_cast<float>(s);
      for (int i = 0; i < 5; ++i)
        l.push_back({x + static_cast<float>(i % 2) * 6, 160 + 70.0f * static_cast<float>(i),
                     static_cast<float>(i - 2) * 3});
    }
    d.push_back({"columns", l, false});
  }
  return d;
}

// ---- covering, as a slightly generous separating-axis test ----

bool overlap(const Slot& a, const Slot& b) {
  float ax[4], ay[4], bx[4], by[4];
  auto corners = [](const Slot& s, float* xs, float* ys) {
    float rad = s.rot * static_cast<float>(M_PI) / 180, c = std::cos(rad), n = std::sin(rad);
    const float u[4] = {-kHalfW, kHalfW, kHalfW, -kHalfW},
                v[4] = {-kHalfH, -kHalfH, kHalfH, kHalfH};
    for (int i = 0; i < 4; ++i) {
      xs[i] = s.x + u[i] * c - v[i] * n;
      ys[i] = s.y + u[i] * n + v[i] * c;
    }
  };
  corners(a, ax, ay);
  corners(b, bx, by);
  const float* px[2] = {ax, bx};
  const float* py[2] = {ay, by};
  for (int shape = 0; shape < 2; ++shape)
    for (int e = 0; e < 2; ++e) {
      float nx = -(py[shape][e + 1] - py[shape][e]), ny = px[shape][e + 1] - px[shape][e];
      float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
      for (int i = 0; i < 4; ++i) {
        float pa = ax[i] * nx + ay[i] * ny, pb = bx[i] * nx + by[i] * ny;
        amin = std::min(amin, pa);
        amax = std::max(amax, pa);
        bmin = std::min(bmin, pb);
        bmax = std::max(bmax, pb);
      }
      if (amax < bmin || bmax < amin) return false;
    }
  return true;
}

// The backward play: pairs of places in the order they leave the layout.
// When only one uncovered card is left (a pyramid's top is always last) it
// leaves with a card of the deck instead; its partner is then -1.
std::vector<std::pair<int, int>> planPairs(const Layout& l, std::mt19937& rng) {
  int n = static_cast<int>(l.size());
  std::vector<std::vector<bool>> covers(n, std::vector<bool>(n, false));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) covers[i][j] = overlap(l[i], l[j]);
  std::vector<bool> gone(n, false);
  std::vector<std::pair<int, int>> steps;
  for (int left = n; left > 0;) {
    std::vector<int> free;
    for (int i = 0; i < n; ++i) {
      if (gone[i]) continue;
      bool covered = false;
      for (int j = i + 1; j < n && !covered; ++j) covered = !gone[j] && covers[i][j];
      if (!covered) free.push_back(i);
    }
    std::shuffle(free.begin(), free.end(), rng);
    if (free.size() >= 2) {
      steps.push_back({free[0], free[1]});
      gone[free[0]] = gone[free[1]] = true;
      left -= 2;
    } else {
      steps.push_back({free[0], -1});
      gone[free[0]] = true;
      left -= 1;
    }
  }
  return steps;
}

std::string num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

bool generate(const assets::Context& c) {
  auto rng = c.random();
  auto list = designs();
  bool ok = true;
  std::vector<std::string> files;
  int index = 0;
  for (const auto& design : list) {
    ++index;
    const Layout& l = design.cards;
    auto pairs = planPairs(l, rng);
    std::vector<int> ids(l.size(), 0);
    std::vector<int> needed;  // deck partners, in backward order
    std::uniform_int_distribution<int> rank(0, 12), suit(0, 3);
    size_t lockPair = pairs.size();
    if (design.lockAndKey)
      for (size_t p = pairs.size() / 3; p < pairs.size() && lockPair == pairs.size(); ++p)
        if (pairs[p].second >= 0) lockPair = p;
    for (size_t p = 0; p < pairs.size(); ++p) {
      if (p == lockPair) {
        ids[pairs[p].first] = 104;
        ids[pairs[p].second] = 105;
        continue;
      }
      // Two suits of one rank: never the very same card twice.
      int r = rank(rng), s1 = suit(rng), s2 = (s1 + 1 + suit(rng) % 3) % 4;
      ids[pairs[p].first] = s1 * 13 + r + 1;
      if (pairs[p].second >= 0)
        ids[pairs[p].second] = s2 * 13 + r + 1;
      else
        needed.push_back(s2 * 13 + r + 1);
    }
    // The deck: loose cards at the bottom, and on top the partners in the
    // order play needs them (the last entry is dealt first).
    std::uniform_int_distribution<int> deckSize(12, 18), anyCard(1, 52);
    std::vector<int> deck(static_cast<size_t>(deckSize(rng)));
    for (auto& d : deck) d = anyCard(rng);
    deck.insert(deck.end(), needed.begin(), needed.end());

    static const int kBackground[4] = {1, 2, 4, 1};
    std::string t = "Level {\n\tid = " + std::to_string(index) + "\n\tsettings {\n";
    // The deck and its two help-deck spots sit in the bottom-right corner,
    // above the wild-card fan: the middle of the bottom edge belongs to the
    // pass gauge and the erase pile, the left to the bonus buttons.
    t += "\t\tdeckX = 790\n\t\tdeckY = 650\n\t\tdeckC = 2\n";
    t += "\t\tbackGround = " + std::to_string(kBackground[index % 4]) + "\n";
    t += "\t\tdeckImg = " + std::to_string(index % 2) + "\n";
    t += "\t\twildShot = " + std::to_string(index > 6 ? 1 : 0) + ", 2\n";
    t += "\t\twildCards = 0, " + std::to_string(1 + index % 2) + "\n";
    t += "\t\tbonusshuffle = 0, 1\n\t\tbonusundo = 0, 1\n\t\tbonusretry = 0, 1\n\t\tbonusrestore = "
         "0, 1\n";
    t += "\t\tcardsCount = 0, 0\n\t}\n\trezerwowi {\n\t\ti = 0\n\t}\n";
    t += "\tcards {\n\t\ti = " + std::to_string(l.size()) + "\n";
    for (size_t i = 0; i < l.size(); ++i) {
      t += "\t\tcard" + std::to_string(i + 1) + " {\n\t\t\tid = " + std::to_string(ids[i]) + "\n";
      t += "\t\t\tdim = " + num(l[i].x) + ", " + num(l[i].y) + ", " + num(l[i].rot) + "\n";
      t += "\t\t\thelpDeck = 0\n\t\t\tspec = 0\n\t\t}\n";
    }
    t += "\t}\n\tdeck {\n\t\ti = " + std::to_string(deck.size()) + "\n";
    for (size_t i = 0; i < deck.size(); ++i)
      t += "\t\td" + std::to_string(i + 1) + " = " + std::to_string(deck[i]) + "\n";
    t += "\t}\n}\n";
    char name[64];
    std::snprintf(name, sizeof name, "data/levels/level-%02d.lvl", index);
    files.push_back(name);
    ok = ok && c.saveText(t, name);
  }

  // Group matches play six levels, knockout matches nine (the match clock
  // counts on it); each match walks the layouts from its own starting point.
  std::string catalogue = "mecze {\n\ti = 7\n";
  for (int m = 1; m <= 7; ++m) {
    int levels = m <= 3 ? 6 : 9;
    std::string t =
        "mecz {\n\tid = " + std::to_string(m) + "\n\ti = " + std::to_string(levels) + "\n";
    for (int k = 1; k <= levels; ++k) {
      size_t f = static_cast<size_t>((m <= 3 ? (m - 1) * 6 + k - 1 : (m - 4) * 4 + (k - 1) * 2)) %
                 files.size();
      t += "\tlevel" + std::to_string(k) + " {\n\t\tid = " + std::to_string(k) + "\n\t\turl = \"" +
           files[f] + "\"\n\t\tdogrywka = 0\n\t}\n";
    }
    t += "}\n";
    std::string rel = "data/matches/mecz" + std::to_string(m) + ".dat";
    ok = ok && c.saveText(t, rel);
    catalogue += "\tm" + std::to_string(m) + " = \"" + rel + "\"\n";
  }
  catalogue += "}\n";
  return ok && c.saveText(catalogue, "data/mecze.dat");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(levels, "levels", "level layouts, match files and the match catalogue",
                         generate);
