#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// A block of pixels in memory. Pixels are read and written as 0xAARRGGBB
// whatever the format; an alpha-only pixmap keeps just the alpha byte (and
// reads back as white with that alpha).
class Pixmap {
 public:
  enum class Format { A8, RGBA8888 };

  Pixmap(int width, int height, Format format = Format::RGBA8888);

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }

  // Out-of-range reads give 0, out-of-range writes do nothing.
  uint32_t readPixel(int x, int y) const;
  void writePixel(int x, int y, uint32_t argb);
  void clear(uint32_t argb = 0);

  // Raw rows: RGBA8888 is one uint32_t (0xAARRGGBB) per pixel, A8 one byte.
  uint32_t* argb() { return argb_.data(); }
  const uint32_t* argb() const { return argb_.data(); }
  uint8_t* alpha() { return alpha_.data(); }
  const uint8_t* alpha() const { return alpha_.data(); }

  // True when any pixel has alpha below 255 (images loaded from files
  // without an alpha channel report false).
  bool hasAlpha() const { return hasAlpha_; }
  void setHasAlpha(bool v) { hasAlpha_ = v; }

  std::shared_ptr<Pixmap> copy() const;
  std::shared_ptr<Pixmap> window(int x, int y, int w, int h) const;  // a copied sub-rectangle

 private:
  int width_;
  int height_;
  Format format_;
  bool hasAlpha_ = true;
  std::vector<uint32_t> argb_;
  std::vector<uint8_t> alpha_;
};

using PixmapPtr = std::shared_ptr<Pixmap>;

// PNG or JPEG, chosen by the file's content. Null when the file is missing or
// cannot be decoded.
PixmapPtr loadPixmap(const std::string& path);
PixmapPtr loadPixmapFromMemory(const std::vector<uint8_t>& bytes);
// The size loadPixmapFromMemory will give, read from the header without
// decoding; false where it would surely fail (see codec::probePng).
bool pixmapSizeFromMemory(const std::vector<uint8_t>& bytes, int& width, int& height);

// Writes a PNG (RGBA). Returns false when the file cannot be written.
bool savePixmapPNG(const Pixmap& pixmap, const std::string& path);

}  // namespace plat
