/*
 * Keeps pixels in one of two vectors, picked by the format, and moves them to and from image
 * files. The single-pixel calls check bounds and convert to and from 0xAARRGGBB, while clear and
 * window work on the active vector directly. Loading and size probing ask the codec what the bytes
 * hold, trying PNG before JPEG.
 */
#include "platform/pixmap.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/image_codec.h"

namespace plat {

Pixmap::Pixmap(int width, int height, Format format)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format) {
  // Both sides are widened before multiplying, since the product of two ints could overflow.
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (format_ == Format::A8)
    alpha_.assign(count, 0);
  else
    argb_.assign(count, 0);
}

uint32_t Pixmap::readPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const size_t i = static_cast<size_t>(y) * width_ + x;
  // A stored alpha of 0x80 reads back as 0x80FFFFFF.
  if (format_ == Format::A8) return (static_cast<uint32_t>(alpha_[i]) << 24) | 0x00FFFFFFu;
  return argb_[i];
}

// hasAlpha_ keeps its value whatever alpha is written here.
void Pixmap::writePixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == Format::A8)
    alpha_[i] = static_cast<uint8_t>(argb >> 24);
  else
    argb_[i] = argb;
}

void Pixmap::clear(uint32_t argb) {
  if (format_ == Format::A8)
    std::fill(alpha_.begin(), alpha_.end(), static_cast<uint8_t>(argb >> 24));
  else
    std::fill(argb_.begin(), argb_.end(), argb);
}

std::shared_ptr<Pixmap> Pixmap::copy() const { return std::make_shared<Pixmap>(*this); }

std::shared_ptr<Pixmap> Pixmap::window(int x, int y, int w, int h) const {
  auto out = std::make_shared<Pixmap>(w, h, format_);
  out->hasAlpha_ = hasAlpha_;
  // Only the part that lies inside this pixmap is copied; the rest stays 0.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  // out->width_ stands in for w because the constructor turns a negative width into 0.
  const int x1 = std::min(width_, x + out->width_), y1 = std::min(height_, y + out->height_);
  for (int sy = y0; sy < y1; ++sy) {
    const size_t src = static_cast<size_t>(sy) * width_;
    // With x = -2 and w = 5 on a pixmap 10 wide, x0 is 0 and x1 is 3, so three pixels land in
    // columns 2 to 4 of the copy.
    const size_t dst = static_cast<size_t>(sy - y) * out->width_;
    if (format_ == Format::A8)
      std::copy(alpha_.begin() + src + x0, alpha_.begin() + src + x1,
                out->alpha_.begin() + dst + (x0 - x));
    else
      std::copy(argb_.begin() + src + x0, argb_.begin() + src + x1,
                out->argb_.begin() + dst + (x0 - x));
  }
  return out;
}

PixmapPtr loadPixmap(const std::string& path) {
  auto bytes = loadBytes(path);
  if (!bytes) return nullptr;
  return loadPixmapFromMemory(*bytes);
}

PixmapPtr loadPixmapFromMemory(const std::vector<uint8_t>& bytes) {
  if (codec::isPng(bytes)) return codec::decodePng(bytes);
  if (codec::isJpeg(bytes)) return codec::decodeJpeg(bytes);
  return nullptr;
}

// For any other format width and height are left as they came in.
bool pixmapSizeFromMemory(const std::vector<uint8_t>& bytes, int& width, int& height) {
  if (codec::isPng(bytes)) return codec::probePng(bytes, width, height);
  if (codec::isJpeg(bytes)) return codec::probeJpeg(bytes, width, height);
  return false;
}

bool savePixmapPNG(const Pixmap& pixmap, const std::string& path) {
  std::vector<uint8_t> bytes;
  // Encoding finishes in memory first, so a failure here leaves the file at path untouched.
  if (!codec::encodePng(pixmap, bytes)) return false;
  return saveBytes(bytes, path);
}

}  // namespace plat
