// The 32 national teams: simplified flags (large and small, with alpha), the
// team table, the names text file and the group names.

#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "cardart.h"
#include "platform/graphics.h"

namespace {

using namespace cardart;

constexpr int K = 4;
constexpr int FW = 96, FH = 64;

enum Layout { HStripes, VStripes, Nordic, Cross, Disc, Canton, Diamond, Hoist };

struct Team {
  const char* name;
  const char* code;
  Layout layout;
  std::vector<int> colors;  // stripes, then the emblem colours
  int procent;
};

const std::vector<Team>& teams() {
  static const std::vector<Team> list = {
      {"Poland", "POL", HStripes, {0xffffff, 0xdc143c}, 62},
      {"Germany", "GER", HStripes, {0x111111, 0xdd0000, 0xffce00}, 86},
      {"France", "FRA", VStripes, {0x0055a4, 0xffffff, 0xef4135}, 88},
      {"Italy", "ITA", VStripes, {0x009246, 0xffffff, 0xce2b37}, 80},
      {"Spain", "ESP", HStripes, {0xc60b1e, 0xffc400, 0xffc400, 0xc60b1e}, 85},
      {"England", "ENG", Cross, {0xffffff, 0xce1124}, 82},
      {"Netherlands", "NED", HStripes, {0xae1c28, 0xffffff, 0x21468b}, 79},
      {"Belgium", "BEL", VStripes, {0x111111, 0xfdda24, 0xef3340}, 78},
      {"Portugal", "POR", Hoist, {0x006600, 0xff0000, 0xffcc00}, 81},
      {"Brazil", "BRA", Diamond, {0x009c3b, 0xffdf00, 0x002776}, 90},
      {"Argentina", "ARG", HStripes, {0x74acdf, 0xffffff, 0x74acdf, 0xf6b40e}, 89},
      {"Uruguay", "URU", HStripes, {0xffffff, 0x0038a8, 0xffffff, 0x0038a8, 0xffffff}, 66},
      {"Mexico", "MEX", VStripes, {0x006847, 0xffffff, 0xce1126, 0x8b5a2b}, 64},
      // The short form: the long one is wider than a plate of the knockout
      // bracket, where the rounds stand side by side.
      {"USA", "USA", Canton, {0xb22234, 0xffffff, 0x3c3b6e}, 68},
      {"Japan", "JPN", Disc, {0xffffff, 0xbc002d}, 63},
      {"South Korea", "KOR", Disc, {0xffffff, 0xcd2e3a, 0x0047a0}, 58},
      {"Sweden", "SWE", Nordic, {0x006aa7, 0xfecc00}, 60},
      {"Denmark", "DEN", Nordic, {0xc8102e, 0xffffff}, 65},
      {"Norway", "NOR", Nordic, {0xba0c2f, 0xffffff, 0x00205b}, 55},
      {"Switzerland", "SUI", Cross, {0xda291c, 0xffffff}, 61},
      {"Croatia", "CRO", HStripes, {0xff0000, 0xffffff, 0x171796}, 74},
      {"Serbia", "SRB", HStripes, {0xc6363c, 0x0c4076, 0xffffff}, 57},
      {"Czechia", "CZE", Hoist, {0xffffff, 0xd7141a, 0x11457e}, 54},
      {"Austria", "AUT", HStripes, {0xed2939, 0xffffff, 0xed2939}, 52},
      {"Ireland", "IRL", VStripes, {0x169b62, 0xffffff, 0xff883e}, 48},
      {"Nigeria", "NGA", VStripes, {0x008751, 0xffffff, 0x008751}, 50},
      {"Cameroon", "CMR", VStripes, {0x007a5e, 0xce1126, 0xfcd116}, 47},
      {"Ghana", "GHA", HStripes, {0xce1126, 0xfcd116, 0x006b3f, 0x111111}, 45},
      {"Senegal", "SEN", VStripes, {0x00853f, 0xfdef42, 0xe31b23}, 56},
      {"Colombia", "COL", HStripes, {0xfcd116, 0xfcd116, 0x003893, 0xce1126}, 59},
      {"Chile", "CHI", Hoist, {0xffffff, 0xd52b1e, 0x0039a6}, 53},
      {"Australia", "AUS", Canton, {0x012169, 0x012169, 0xffffff}, 49},
  };
  return list;
}

void star5(float cx, float cy, float r) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>((i * 36 - 90) * M_PI / 180.0);
    float rr = i % 2 ? r * 0.4f : r;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  fillPolygon(pts);
}

void drawFlag(const Team& t, float w, float h) {
  const auto& c = t.colors;
  const float r = h * 0.08f;
  plat::setViewport(0, 0, static_cast<int>(w), static_cast<int>(h));
  color(c[0]);
  fillRoundRect(0, 0, w, h, r);
  switch (t.layout) {
    case HStripes: {
      // The last colour is an emblem when the flag names one more colour than stripes.
      size_t stripes = c.size();
      if (std::string(t.code) == "ARG" || std::string(t.code) == "GHA") stripes = c.size() - 1;
      float sh = h / static_cast<float>(stripes);
      for (size_t i = 0; i < stripes; ++i) {
        color(c[i]);
        fillRect(0, sh * static_cast<float>(i), w, sh + 1);
      }
      if (stripes < c.size()) {
        color(c.back());
        star5(w / 2, h / 2, sh * 0.45f);
      }
      break;
    }
    case VStripes: {
      size_t stripes = std::min<size_t>(3, c.size());
      float sw = w / static_cast<float>(stripes);
      for (size_t i = 0; i < stripes; ++i) {
        color(c[i]);
        fillRect(sw * static_cast<float>(i), 0, sw + 1, h);
      }
      if (c.size() > 3) {
        color(c[3]);
        fillCircle(w / 2, h / 2, h * 0.14f);
      }
      if (std::string(t.code) == "CMR" || std::string(t.code) == "SEN") {
        color(std::string(t.code) == "CMR" ? 0xfcd116 : 0x00853f);
        star5(w / 2, h / 2, h * 0.16f);
      }
      break;
    }
    case Nordic: {
      float bar = h * 0.2f, x = w * 0.32f;
      if (c.size() > 2) {
        color(c[1]);
        fillRect(x - bar * 0.8f, 0, bar * 2.6f, h);
        fillRect(0, h / 2 - bar * 1.3f, w, bar * 2.6f);
        color(c[2]);
      } else {
        color(c[1]);
      }
      fillRect(x, 0, bar, h);
      fillRect(0, h / 2 - bar / 2, w, bar);
      break;
    }
    case Cross: {
      color(c[1]);
      if (std::string(t.code) == "SUI") {
        fillRect(w / 2 - h * 0.09f, h * 0.2f, h * 0.18f, h * 0.6f);
        fillRect(w / 2 - h * 0.3f, h / 2 - h * 0.09f, h * 0.6f, h * 0.18f);
      } else {
        fillRect(w / 2 - h * 0.1f, 0, h * 0.2f, h);
        fillRect(0, h / 2 - h * 0.1f, w, h * 0.2f);
      }
      break;
    }
    case Disc: {
      if (c.size() > 2) {
        color(c[1]);
        fillCircle(w / 2, h / 2, h * 0.26f);
        color(c[2]);
        plat::setViewport(0, static_cast<int>(h / 2), static_cast<int>(w), static_cast<int>(h / 2));
        fillCircle(w / 2, h / 2, h * 0.26f);
        plat::setViewport(0, 0, static_cast<int>(w), static_cast<int>(h));
      } else {
        color(c[1]);
        fillCircle(w / 2, h / 2, h * 0.3f);
      }
      break;
    }
    case Canton: {
      float sh = h / 7;
      for (int i = 0; i < 7; ++i) {
        color(i % 2 ? c[1] : c[0]);
        if (c[0] != c[1]) fillRect(0, sh * static_cast<float>(i), w, sh + 1);
      }
      color(c[0] == c[1] ? 0x012169 : c[2]);
      fillRect(0, 0, w * 0.42f, sh * 4);
      color(0xffffff);
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
          star5(w * 0.06f + static_cast<float>(i) * w * 0.1f,
                sh * (0.6f + static_cast<float>(j) * 1.3f), sh * 0.35f);
      if (c[0] == c[1]) {
        star5(w * 0.72f, h * 0.7f, h * 0.12f);
        star5(w * 0.85f, h * 0.35f, h * 0.07f);
      }
      break;
    }
    case Diamond:
      color(c[1]);
      fillPolygon({{w * 0.08f, h / 2}, {w / 2, h * 0.1f}, {w * 0.92f, h / 2}, {w / 2, h * 0.9f}});
      color(c[2]);
      fillCircle(w / 2, h / 2, h * 0.2f);
      break;
    case Hoist: {
      if (std::string(t.code) == "POR") {
        color(c[1]);
        fillRect(w * 0.4f, 0, w * 0.6f, h);
        color(c[2]);
        fillCircle(w * 0.4f, h / 2, h * 0.2f);
      } else if (std::string(t.code) == "CZE") {
        color(c[1]);
        fillRect(0, h / 2, w, h / 2);
        color(c[2]);
        fillPolygon({{0, 0}, {w * 0.5f, h / 2}, {0, h}});
      } else {  // a square canton with a star over two stripes
        color(c[1]);
        fillRect(0, h / 2, w, h / 2);
        color(c[2]);
        fillRect(0, 0, h / 2, h / 2);
        color(0xffffff);
        star5(h / 4, h / 4, h * 0.14f);
      }
      break;
    }
  }
  // A soft shine and the rounded corners.
  plat::setAlpha(0.12f);
  color(0xffffff);
  fillRect(0, 0, w, h * 0.35f);
  plat::setAlpha(1);
}

// Cuts the corners round: everything outside the rounded rectangle goes clear.
void roundCorners(plat::Pixmap& p, float r) {
  int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float cx = std::min(std::max(x + 0.5f, r), w - r),
            cy = std::min(std::max(y + 0.5f, r), h - r);
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy > r * r) p.writePixel(x, y, 0);
    }
}

bool generate(const assets::Context& c) {
  bool ok = true;
  std::string names, table;
  int n = 0;
  table =
      "teams {\n\ttxt = \"txt/teams.txt\"\n\tmaxGoalScore = 4000\n\tminGoalScore = 1500\n\ti = "
      "32\n";
  for (const auto& t : teams()) {
    ++n;
    std::string base = std::string("gfx/flags/") + t.code;
    for (int small = 0; small < 2; ++small) {
      int w = small ? 36 : FW, h = small ? 24 : FH;
      auto big = c.render(w * K, h * K, [&t, w, h] {
        drawFlag(t, static_cast<float>(w * K), static_cast<float>(h * K));
      });
      if (!big) return false;
      roundCorners(*big, static_cast<float>(h * K) * 0.1f);
      ok = ok && c.savePNG(*downsample(*big, K), base + (small ? "_small.png" : ".png"));
    }
    names += std::string(t.name) + "\n" + t.code + "\n";
    // Stronger teams are harder to score against.
    int goal = 1800 + t.procent * 20;
    table += "\tteam" + std::to_string(n) + " {\n\t\tflag = \"" + base +
             "\"\n\t\tgoal = " + std::to_string(goal) + "\n\t\tid = " + std::to_string(n) +
             "\n\t\tname = " + std::to_string(2 * n - 1) +
             "\n\t\tprocent = " + std::to_string(t.procent) + "\n\t}\n";
  }
  table += "}\n";
  std::string groups;
  // A group is named by its letter alone: its tab on the tables screen has
  // room for one letter, under the screen's GROUP STAGE title.
  for (char g = 'A'; g <= 'H'; ++g) groups += std::string(1, g) + "\n";
  return ok && c.saveText(table, "data/teams.dat") && c.saveText(names, "txt/teams.txt") &&
         c.saveText(groups, "txt/grupy.txt");
}

}  // namespace

VANTORRA_ASSET_GENERATOR(flags, "flags", "team flags, the team table and the group names",
                         generate);
