#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "gui/theme.h"
#include "guitest.h"
#include "platform/pixmap.h"

// Solid theme pieces written into the test's folder, and the theme registry
// emptied around every test (it is global and lives for the whole run).
class ThemeTest : public GuiTest {
 public:
  // Window pieces in theme order (top-left, top, top-right, right,
  // bottom-right, bottom, bottom-left, left, middle), each its own colour.
  static constexpr uint32_t kPiece[9] = {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C000, 0xFFC000C0,
                                         0xFF00C0C0, 0xFF804000, 0xFF408000, 0xFF606060};
  static constexpr int kCorner = 10;  // window corners; edges and middle are 1 px across
  static constexpr int kBarEnd = 6;
  static constexpr int kBarHeight = 20;
  static constexpr int kBoxCorner = 4;

 protected:
  void SetUp() override {
    GuiTest::SetUp();
    resetThemes();
    blend_ = plat::getBlend();
  }
  void TearDown() override {
    // Menus leave alpha blending selected; later tests expect the blend they had.
    plat::setBlend(blend_);
    resetThemes();
    GuiTest::TearDown();
  }
  static void resetThemes() {
    VGM_ThemesList.clear();
    TTheme::_theme = nullptr;
    windowTheme = nullptr;
  }

  void solid(const std::string& name, int w, int h, uint32_t argb) {
    plat::Pixmap p(w, h);
    p.clear(argb);
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    ASSERT_TRUE(plat::savePixmapPNG(p, path(name)));
  }

  // folder/theme.txt naming solid pieces in folder/gfx/; the keys in `skip`
  // ("OKNO::rightUp", "BELKA::srodek", ...) are left out of the file, and `colours` replaces the
  // three colour lines.
  std::string writeTheme(const std::string& folder, const std::set<std::string>& skip = {},
                         const std::string& colours =
                             "textRGB = 255, 200, 0\n"
                             "outLineRGB = 1, 2, 3\n"
                             "backRGB = 12.7, -4, 300\n") {
    const int c = kCorner;
    const struct {
      const char* key;
      int w, h;
      uint32_t colour;
    } window[9] = {
        {"leftUp", c, c, kPiece[0]},   {"Up", 1, c, kPiece[1]},        {"rightUp", c, c, kPiece[2]},
        {"right", c, 1, kPiece[3]},    {"rightdown", c, c, kPiece[4]}, {"down", 1, c, kPiece[5]},
        {"leftdown", c, c, kPiece[6]}, {"left", c, 1, kPiece[7]},      {"srodek", 1, 1, kPiece[8]}};
    std::string text = "TEMAT {\n OKNO {\n";
    for (const auto& p : window) {
      solid(folder + "/gfx/" + p.key + ".png", p.w, p.h, p.colour);
      if (!skip.count(std::string("OKNO::") + p.key))
        text += std::string("  ") + p.key + " = \"gfx/" + p.key + ".png\"\n";
    }
    text += " }\n BELKA {\n" + colours;
    const int b = kBoxCorner;
    const struct {
      const char* key;
      int w, h;
    } bar[12] = {{"lewo", kBarEnd, kBarHeight},
                 {"srodek", 1, kBarHeight},
                 {"prawo", kBarEnd, kBarHeight},
                 {"LU", b, b},
                 {"U", 1, b},
                 {"RU", b, b},
                 {"R", b, 1},
                 {"RD", b, b},
                 {"D", 1, b},
                 {"LD", b, b},
                 {"L", b, 1},
                 {"Middle", 1, 1}};
    for (const auto& p : bar) {
      const std::string file = std::string("gfx/bar-") + p.key + ".png";
      solid(folder + "/" + file, p.w, p.h, 0xFF3060A0);
      if (!skip.count(std::string("BELKA::") + p.key))
        text += std::string("  ") + p.key + " = \"" + file + "\"\n";
    }
    text += " }\n}\n";
    return write(folder + "/theme.txt", text);
  }

 private:
  plat::Blend blend_ = plat::Blend::Mask;
};
