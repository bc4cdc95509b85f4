// The bitmap font gfx/fonts/whitesmall_22.fnt (BMFont binary, version 3, one
// page, not packed) and its page gfx/fonts/whitesmall_22_0.png, made from
// DejaVu Sans Condensed Bold (the display font's source face) at 22 pixels:
// white glyphs with a thin dark outline, coverage in the page's alpha channel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assets.h"
#include "cardart.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/utf8.h"

namespace {

constexpr int kSize = 22;
constexpr const char* kOut = "gfx/fonts/whitesmall_22.fnt";
constexpr const char* kPageName = "whitesmall_22_0.png";
constexpr int kPageWidth = 512;
constexpr int kPad = 4;      // room around each glyph in the drawing grid
constexpr int kGap = 2;      // between glyphs on the page, so filtering stays inside
constexpr int kOutline = 1;  // outline thickness in pixels
constexpr float kOutlineShade = 24.0f / 255.0f;

// Latin-1, Latin Extended-A and the typographic marks texts use.
std::vector<char32_t> characterSet() {
  std::vector<char32_t> codes;
  for (char32_t c = 32; c < 127; ++c) codes.push_back(c);
  for (char32_t c = 160; c < 0x180; ++c) codes.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC})
    codes.push_back(c);
  return codes;
}

struct Glyph {
  char32_t code = 0;
  int advance = 0;
  int x = 0, y = 0, w = 0, h = 0;  // on the page
  int xoff = 0, yoff = 0;
  std::vector<uint32_t> pixels;  // w * h, 0xAARRGGBB
};

// Coverage (0..1) of a glyph cell with its outline added: white where the
// glyph is, dark where only the grown outline is.
void outlineCell(const plat::Pixmap& picture, int cx, int cy, int cw, int ch, Glyph& glyph) {
  const auto cover = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= cw || y >= ch) return 0;
    return static_cast<float>(picture.readPixel(cx + x, cy + y) >> 24) / 255.0f;
  };
  std::vector<uint32_t> cell(static_cast<size_t>(cw) * ch, 0);
  int left = cw, top = ch, right = -1, bottom = -1;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      const float a = cover(x, y);
      float grown = a;
      for (int dy = -kOutline; dy <= kOutline; ++dy)
        for (int dx = -kOutline; dx <= kOutline; ++dx) {
          const float weight = (dx != 0 && dy != 0) ? 0.7f : 1.0f;
          grown = std::max(grown, weight * cover(x + dx, y + dy));
        }
      // The glyph over its outline, premultiplied.
      const float alpha = a + grown * (1 - a);
      if (alpha <= 0.002f) continue;
      const float premultiplied = a + kOutlineShade * grown * (1 - a);
      const int value = std::clamp(static_cast<int>(premultiplied / alpha * 255 + 0.5f), 0, 255);
      const int alpha8 = std::clamp(static_cast<int>(alpha * 255 + 0.5f), 0, 255);
      cell[static_cast<size_t>(y) * cw + x] =
          (uint32_t(alpha8) << 24) | (uint32_t(value) << 16) | (uint32_t(value) << 8) | value;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return;  // nothing to draw (a space)
  glyph.w = right - left + 1;
  glyph.h = bottom - top + 1;
  glyph.xoff = left - kPad;
  glyph.yoff = top - kPad;
  glyph.pixels.resize(static_cast<size_t>(glyph.w) * glyph.h);
  for (int y = 0; y < glyph.h; ++y)
    for (int x = 0; x < glyph.w; ++x)
      glyph.pixels[static_cast<size_t>(y) * glyph.w + x] =
          cell[static_cast<size_t>(top + y) * cw + left + x];
}

void put8(std::vector<uint8_t>& b, int v) { b.push_back(static_cast<uint8_t>(v)); }
void put16(std::vector<uint8_t>& b, int v) {
  put8(b, v & 0xFF);
  put8(b, (v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& b, int64_t v) {
  put16(b, static_cast<int>(v & 0xFFFF));
  put16(b, static_cast<int>((v >> 16) & 0xFFFF));
}
void block(std::vector<uint8_t>& file, int type, const std::vector<uint8_t>& content) {
  put8(file, type);
  put32(file, static_cast<int64_t>(content.size()));
  file.insert(file.end(), content.begin(), content.end());
}

bool generate(const assets::Context& context) {
  // Drawn from the face the display font is made from, with its own metrics.
  const plat::ImageFontPtr font = cardart::font(kSize, true);
  if (!font) {
    std::fprintf(stderr, "cannot load DejaVu Sans Condensed Bold (fonts-dejavu-core)\n");
    return false;
  }

  std::vector<Glyph> glyphs;
  int widest = 0;
  for (char32_t code : characterSet()) {
    Glyph g;
    g.code = code;
    std::string text;
    plat::utf8::append(text, code);
    g.advance = plat::fontTextWidth(font, text) + kOutline;
    widest = std::max(widest, g.advance);
    glyphs.push_back(g);
  }

  // Every glyph drawn once, in a grid of cells, then cut out and outlined.
  const int lineHeight = plat::fontHeight(font);
  const int cellW = widest + 2 * kPad;
  const int cellH = lineHeight + 2 * kPad;
  const int columns = 24;
  const int rows = (static_cast<int>(glyphs.size()) + columns - 1) / columns;
  const auto picture = context.render(columns * cellW, rows * cellH, [&] {
    plat::setImageFont(font);
    for (size_t i = 0; i < glyphs.size(); ++i) {
      std::string text;
      plat::utf8::append(text, glyphs[i].code);
      plat::drawText(text, static_cast<float>(i % columns * cellW + kPad),
                     static_cast<float>(i / columns * cellH + kPad));
    }
    plat::setImageFont(nullptr);
  });
  if (!picture) return false;
  int base = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    outlineCell(*picture, static_cast<int>(i % columns) * cellW,
                static_cast<int>(i / columns) * cellH, cellW, cellH, glyphs[i]);
    if (glyphs[i].code == 'H') base = glyphs[i].yoff + glyphs[i].h - kOutline;
  }

  // Shelves across the page, in character order.
  int penX = kGap, penY = kGap, shelf = 0;
  for (auto& g : glyphs) {
    if (g.w == 0) continue;
    if (penX + g.w + kGap > kPageWidth) {
      penX = kGap;
      penY += shelf + kGap;
      shelf = 0;
    }
    g.x = penX;
    g.y = penY;
    penX += g.w + kGap;
    shelf = std::max(shelf, g.h);
  }
  int pageHeight = 1;
  while (pageHeight < penY + shelf + kGap) pageHeight *= 2;

  plat::Pixmap page(kPageWidth, pageHeight);
  page.clear(0);
  for (const auto& g : glyphs)
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        page.writePixel(g.x + x, g.y + y, g.pixels[static_cast<size_t>(y) * g.w + x]);

  std::vector<uint8_t> file{'B', 'M', 'F', 3};
  std::vector<uint8_t> info;
  put16(info, kSize);
  put8(info, 0x80 | 0x40 | 0x10);             // smooth, unicode, bold
  put8(info, 0);                              // character set (unused with unicode)
  put16(info, 100);                           // height stretch
  put8(info, 1);                              // supersampling
  for (int i = 0; i < 4; ++i) put8(info, 0);  // padding up, right, down, left
  put8(info, 0);                              // spacing horizontal
  put8(info, 0);                              // spacing vertical
  put8(info, kOutline);
  for (char c : std::string("whitesmall")) put8(info, c);
  put8(info, 0);
  block(file, 1, info);

  std::vector<uint8_t> common;
  put16(common, lineHeight);
  put16(common, base);
  put16(common, kPageWidth);
  put16(common, pageHeight);
  put16(common, 1);  // pages
  put8(common, 0);   // not packed
  put8(common, 2);   // alpha: glyph and outline
  put8(common, 0);   // red, green, blue: the glyph's colour
  put8(common, 0);
  put8(common, 0);
  block(file, 2, common);

  std::vector<uint8_t> pages;
  for (const char* c = kPageName; *c; ++c) put8(pages, *c);
  put8(pages, 0);
  block(file, 3, pages);

  std::vector<uint8_t> chars;
  for (const auto& g : glyphs) {
    put32(chars, static_cast<int64_t>(g.code));
    put16(chars, g.x);
    put16(chars, g.y);
    put16(chars, g.w);
    put16(chars, g.h);
    put16(chars, g.xoff);
    put16(chars, g.yoff);
    put16(chars, g.advance);
    put8(chars, 0);   // page
    put8(chars, 15);  // all channels
  }
  block(file, 4, chars);
  put8(file, 0);

  const std::string fnt = context.path(kOut);
  const bool wrote = plat::saveBytes(file, fnt);
  std::printf(wrote ? "wrote %s\n" : "FAILED to write %s\n", kOut);
  return wrote && context.savePNG(page, std::string("gfx/fonts/") + kPageName);
}

}  // namespace

VANTORRA_ASSET_GENERATOR(bmfont, "bmfont", "the bitmap font whitesmall_22 and its page", generate);
