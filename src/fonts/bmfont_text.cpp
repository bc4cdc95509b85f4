// Measuring and drawing text with a loaded bitmap font, its shadow pages and
// the custom texture.
#include <algorithm>
#include <cmath>

#include "fonts/bmfont.h"
#include "platform/blend.h"
#include "platform/drawstate.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "platform/system.h"
#include "platform/utf8.h"

namespace {

constexpr char32_t kLineBreak = 10;
// Shadow pages are composed on the back buffer and grabbed in squares of this side, so a page may
// be larger than one grab.
constexpr int kTile = 256;

std::u32string codesOf(const std::string& text) {
  std::u32string codes;
  // A code point takes at least one byte, so the byte count is enough room.
  codes.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) codes.push_back(plat::utf8::next(text, pos));
  return codes;
}

bool contains(const std::u32string& set, char32_t code) {
  return set.find(code) != std::u32string::npos;
}

}  // namespace

int TBMFont::ClipByte(int v) { return std::clamp(v, 0, 255); }

// `previous` is a record index, not a character code, and must not be negative. The two kerning
// lists run in parallel, so the position found in one reads the other; the first of duplicate
// pairs wins. `amount` is left alone when there is no pair.
bool TBMFont::kerningAmount(int previous, char32_t code, int& amount) const {
  // Without this test the cast would drop the high bits and 0x10041 would match the pair for 0x41.
  if (code > 0xFFFF) return false;
  const std::u16string& seconds = KerningChars[previous];
  const size_t at = seconds.find(static_cast<char16_t>(code));
  if (at == std::u16string::npos) return false;
  amount = SignedByte(static_cast<unsigned char>(KerningValue[previous][at]));
  return true;
}

// Adds up advances, kerning and spacing unscaled and applies the horizontal scale at the end. The
// last result is kept and returned again for the same text, line and scale, which helps because
// drawing measures each line it starts.
float TBMFont::TextWidth(const std::string& text, int line) {
  plat::getScale(XScale, YScale);
  if (text == LastText && XScale == LastXScale && YScale == LastYScale &&
      static_cast<float>(line) == LastLine)
    return LastWidth;
  LastText = text;
  LastXScale = XScale;
  LastYScale = YScale;
  LastLine = static_cast<float>(line);

  const std::u32string codes = codesOf(text);
  const std::u32string skip = codesOf(SkipChars);
  float w = 0;
  float widest = 0;
  int current = 0;
  int previous = -1;
  for (size_t i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    if (c == kLineBreak) {
      widest = std::max(widest, w);
      w = 0;
      ++current;
      previous = -1;
      continue;
    }
    // Breaks are counted before this test, so `current` stays right while other lines are passed
    // over and add nothing. A line number past the end measures 0.
    if (line != -1 && line != current) continue;
    const int index = FindChar(static_cast<int>(c));
    if (index < 0 || contains(skip, c)) continue;
    int amount = 0;
    if (Kerning && previous >= 0 && kerningAmount(previous, c, amount)) w += amount;
    // With advances 10 and 12 and a spacing of 1, "AB" is 10 + 1 + 12 = 23, but 24 when another
    // line follows it.
    w += SignedShort(XAdvance[index]);
    // Spacing follows every character but the last of the whole text.
    if (i + 1 != codes.size()) w += SpacingHoriz + HSpacing;
    previous = index;
  }
  // The last line has no break after it, so it joins the comparison here.
  LastWidth = std::max(widest, w) * XScale;
  return LastWidth;
}

float TBMFont::TextHeight(const std::string& text) {
  plat::getScale(XScale, YScale);
  // Byte 10 never occurs inside a longer UTF-8 sequence, so counting bytes is enough. Empty text
  // still counts as one line.
  const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  return lines * YScale * (FontSize + SpacingVert + VSpacing);
}

float TBMFont::lineStart(const std::string& text, int line, bool firstLine) {
  // Called even for left-aligned text, because it also refreshes XScale and YScale, which drawPass
  // and drawCharacter use.
  float w = TextWidth(text, line);
  if (Align != 0 && Align != 1) return 0;
  // A whole, uneven first line is centred one pixel further left, so the
  // pen starts on a whole pixel.
  if (firstLine && Align == 0 && std::fmod(w, 2.0f) == 1.0f) w += 1;
  if (XScale == 0) return 0;
  return Align == 1 ? -w / XScale : -(w / XScale) / 2;
}

void TBMFont::drawCharacter(int index, float x, float y) {
  const int page = Page[index];
  // A character without a page image is left out, but drawPass still moves the pen past it.
  if (page >= static_cast<int>(Image.size()) || !Image[page]) return;
  const plat::ImagePtr& image = Image[page];

  int sx = X[index];
  int sy = Y[index];
  int sw = Width[index];
  int sh = Height[index];
  if (DrawingShadow) {
    // The shadow pages spread beyond each glyph, into its spacing and padding.
    sx -= SpacingHoriz / 2;
    sy -= PaddingUp / 2;
    sw += (SpacingHoriz + PaddingRight) / 2;
    sh += (PaddingUp + SpacingVert) / 2;
    // CreateShadow puts the shade into the page's own pixels, so the text colour must not tint
    // them. DrawText restores the colour after the pass.
    plat::setColor(255, 255, 255);
  }
  // Rectangles come from the file: keep them on the page.
  const int left = std::max(sx, 0);
  const int top = std::max(sy, 0);
  const int right = std::min(sx + sw, image->width());
  const int bottom = std::min(sy + sh, image->height());
  if (right <= left || bottom <= top) return;
  // What is cut off at the left or top moves the position by the same amount, so the remaining
  // pixels keep their place: sx of -2 at scale 1.5 moves x by 3.
  x += static_cast<float>(left - sx) * XScale;
  y += static_cast<float>(top - sy) * YScale;
  const float w = static_cast<float>(right - left);
  const float h = static_cast<float>(bottom - top);
  plat::drawSubImageRect(image, x, y, w, h, static_cast<float>(left), static_cast<float>(top), w,
                         h);
}

// The pen (cx, cy) is unscaled and relative to x and y; scaling happens only where a position is
// handed on. The steps mirror those in TextWidth, so a change to spacing or kerning belongs in
// both.
void TBMFont::drawPass(const std::u32string& codes, const std::string& text, float x, float y) {
  const std::u32string skip = codesOf(SkipChars);
  const std::u32string callBack = codesOf(CallBackChars);
  // An OnCallBack override may change dx and dy to shift the characters from there on. Resetting
  // them keeps such a shift from reaching the next pass.
  dx = 0;
  dy = 0;
  float cx = lineStart(text, 0, true);
  float cy = 0;
  int line = 0;
  int previous = -1;
  for (const char32_t c : codes) {
    // Runs before the skip test, so a character in both lists acts as an invisible marker. With a
    // shadow, the callback comes once in each pass.
    if (contains(callBack, c)) OnCallBack(static_cast<int>(c), x + XScale * cx, y + YScale * cy);
    // Tested before the line break, so a skipped line break joins the lines.
    if (contains(skip, c)) continue;
    if (c == kLineBreak) {
      cy += FontSize + SpacingVert + VSpacing;
      ++line;
      previous = -1;
      cx = lineStart(text, line, false);
      continue;
    }
    const int index = FindChar(static_cast<int>(c));
    if (index < 0) continue;
    int amount = 0;
    if (Kerning && previous >= 0 && kerningAmount(previous, c, amount)) cx += amount;
    // The offsets move only the glyph; the pen advances separately below.
    drawCharacter(index, x + XScale * (cx + SignedShort(XOffset[index]) + dx),
                  y + YScale * (cy + SignedShort(YOffset[index]) + dy));
    cx += SpacingHoriz + SignedShort(XAdvance[index]) + HSpacing;
    // Skipped and unknown characters never get here, so kerning applies between the drawn
    // characters on either side of them.
    previous = index;
  }
}

int TBMFont::DrawText(const std::string& text, float x, float y) {
  const std::u32string codes = codesOf(text);
  // The second test keeps a DrawText call made from OnCallBack during the shadow pass from
  // starting another shadow.
  if (Shadow && !DrawingShadow) {
    DrawingShadow = 1;
    const ImageArray plain = Image;
    // drawCharacter reads its pages from Image, so swapping the set is enough to redirect the
    // whole pass.
    Image = ShadowImage;
    const plat::Blend blend = plat::getBlend();
    const float alpha = plat::getAlpha();
    int r, g, b;
    plat::getColor(r, g, b);
    plat::setBlend(plat::Blend::Shade);
    drawPass(codes, text, x + ShadowX, y + ShadowY);
    plat::setColor(r, g, b);
    plat::setBlend(blend);
    plat::setAlpha(alpha);
    Image = plain;
    DrawingShadow = 0;
  }
  drawPass(codes, text, x, y);
  return 0;
}

// Builds a blurred, inverted copy of each page by drawing it n x n times, slightly shifted and
// faint, on the back buffer, which this overwrites. A shade of 0 reuses the current pages and
// leaves Shadow as it is.
int TBMFont::CreateShadow(float size, int shade) {
  if (shade == 0) {
    ShadowImage = Image;
    return 0;
  }
  int cr, cg, cb;
  plat::getClsColor(cr, cg, cb);
  plat::getScale(XScale, YScale);
  // The copies are drawn off screen with a state of their own; the caller's
  // comes back when the shadow is made.
  const plat::DrawState offScreen;

  // A size of 4 shifts the copies by -2 to 1 on each axis; the copy at xx = yy = 2 has weight 1
  // both ways and alpha 2 / 16 = 0.125.
  const int n = static_cast<int>(size);
  // The weight of copy k of n: a quarter sine wave, so the middle copies
  // count most.
  const auto weight = [n](int k) { return std::max(0.0, plat::sinDeg(45.0 + 90.0 * k / n)); };
  ShadowImage.assign(BMFImage.size(), nullptr);
  for (size_t p = 0; p < BMFImage.size(); ++p) {
    const plat::ImagePtr& page = BMFImage[p];
    if (!page) continue;
    const int w = page->width();
    const int h = page->height();
    plat::setClsColor(0, 0, 0);
    plat::setScale(1, 1);
    plat::setColor(shade, shade, shade);
    plat::setBlend(plat::Blend::Alpha);
    auto shadow = std::make_shared<plat::Pixmap>(w, h);
    shadow->clear(0);
    for (int ty = 0; kTile * ty < h; ++ty) {
      for (int tx = 0; kTile * tx < w; ++tx) {
        // Each tile starts black, or the copies drawn for the previous tile would show through.
        plat::cls();
        for (int yy = 0; yy < n; ++yy)
          for (int xx = 0; xx < n; ++xx) {
            plat::setAlpha(
                static_cast<float>((weight(xx) + weight(yy)) / (static_cast<double>(n) * n)));
            // Moves the tile's part of the page into the grabbed square: for tx = 1 and n = 4 the
            // first copy is drawn at x -258.
            plat::drawImage(page, static_cast<float>(xx - kTile * tx - n / 2),
                            static_cast<float>(yy - kTile * ty - n / 2));
          }
        const plat::PixmapPtr grab = plat::grabPixmap(0, 0, kTile, kTile);
        // Edge tiles are cut to the page: a width of 300 leaves 44 columns for the second tile.
        const int cw = std::min(kTile, w - kTile * tx);
        const int ch = std::min(kTile, h - kTile * ty);
        for (int j = 0; grab && j < ch; ++j)
          for (int i = 0; i < cw; ++i) {
            const uint32_t v = grab->readPixel(i, j);
            // Inverting turns the black background white and the blurred glyphs dark, with full
            // alpha everywhere.
            shadow->writePixel(kTile * tx + i, kTile * ty + j, 0xFF000000u | (~v & 0xFFFFFFu));
          }
      }
    }
    ShadowImage[p] = plat::loadImage(shadow, kPageFlags);
    plat::setImageHandle(ShadowImage[p], 0, 0);
    Shadow = 1;
  }
  plat::setClsColor(cr, cg, cb);
  return 0;
}

// Multiplies each glyph by a texture and makes the result the drawing set. It starts from BMFImage
// every time, so a new texture replaces the last one. An image that is null or cannot be locked
// brings back the plain pages.
int TBMFont::ApplyTexture(const plat::ImagePtr& image) {
  const plat::PixmapPtr texture = image ? plat::lockImage(image) : nullptr;
  if (!texture) {
    Image = BMFImage;
    CustomImage = BMFImage;
    return 0;
  }
  const int tw = texture->width();
  const int th = texture->height();
  CustomImage.assign(BMFImage.size(), nullptr);
  for (size_t p = 0; p < BMFImage.size(); ++p) {
    const plat::PixmapPtr page = plat::lockImage(BMFImage[p]);
    if (!page) continue;
    const int pw = page->width();
    const int ph = page->height();
    auto custom = std::make_shared<plat::Pixmap>(pw, ph);
    custom->clear(0);
    for (size_t i = 0; i < Page.size(); ++i) {
      if (Page[i] != p) continue;
      // Every character takes the same part of the texture, centred on its
      // advance and on half the font size.
      const int ox = tw / 2 - XAdvance[i] / 2 + SignedShort(XOffset[i]);
      const int oy = th / 2 - FontSize / 2 + SignedShort(YOffset[i]);
      // Keeps the rectangle on the page; one that starts beyond the edge gets a negative size and
      // its loop does not run.
      const int w = std::min<int>(Width[i], pw - X[i]);
      const int h = std::min<int>(Height[i], ph - Y[i]);
      for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
          const uint32_t gp = page->readPixel(X[i] + xx, Y[i] + yy);
          // Clamping repeats the texture's edge pixels where a glyph reaches past it.
          const uint32_t tp = texture->readPixel(std::clamp(ox + xx, 0, std::max(tw - 1, 0)),
                                                 std::clamp(oy + yy, 0, std::max(th - 1, 0)));
          // The glyph keeps its own alpha, so only its colour changes.
          uint32_t out = gp & 0xFF000000u;
          for (int shift = 0; shift < 24; shift += 8) {
            const int gv = static_cast<int>((gp >> shift) & 0xFF);
            const int tv = static_cast<int>((tp >> shift) & 0xFF);
            // Dividing by 192 brightens the product: a glyph value of 255 with texture 128 gives
            // 170, and from texture 192 upwards the result is 255.
            out |= static_cast<uint32_t>(ClipByte(gv * tv / 192)) << shift;
          }
          custom->writePixel(X[i] + xx, Y[i] + yy, out);
        }
    }
    CustomImage[p] = plat::loadImage(custom, kPageFlags);
    plat::setImageHandle(CustomImage[p], 0, 0);
    plat::unlockImage(BMFImage[p]);
  }
  plat::unlockImage(image);
  Image = CustomImage;
  return 0;
}

// Only chooses between existing sets. Until ApplyTexture has built one, both hold the same pages
// and the switch changes nothing.
int TBMFont::EnableCustomTexture(int flag) {
  Image = flag ? CustomImage : BMFImage;
  return 0;
}
