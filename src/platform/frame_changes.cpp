#include "platform/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Pixels compared at a time while looking for the ends of a row's change: a
// row of a menu with glows across it has its changes far apart, and a pixel
// by pixel walk to them took most of the comparison.
constexpr int kBlock = 16;

bool sameBlock(const uint32_t* a, const uint32_t* b) {
  return std::memcmp(a, b, kBlock * sizeof(uint32_t)) == 0;
}

// The first and one past the last pixel where two rows differ; false when
// they are the same.
bool rowChange(const uint32_t* a, const uint32_t* b, int width, int& x0, int& x1) {
  x0 = 0;
  while (x0 + kBlock <= width && sameBlock(a + x0, b + x0)) x0 += kBlock;
  while (x0 < width && a[x0] == b[x0]) ++x0;
  if (x0 == width) return false;
  // The walk from the right stops before the block that holds x0.
  x1 = width;
  while (x1 - kBlock > x0 && sameBlock(a + x1 - kBlock, b + x1 - kBlock)) x1 -= kBlock;
  while (a[x1 - 1] == b[x1 - 1]) --x1;
  return true;
}

void add(std::vector<FrameRect>& rects, const FrameRect& band, size_t maxRects) {
  if (rects.size() < std::max<size_t>(maxRects, 1)) {
    rects.push_back(band);
    return;
  }
  FrameRect& last = rects.back();
  const int x0 = std::min(last.x, band.x);
  const int x1 = std::max(last.x + last.w, band.x + band.w);
  last = FrameRect{x0, last.y, x1 - x0, band.y + band.h - last.y};
}

}  // namespace

std::vector<FrameRect> copyChanges(const uint32_t* frame, int width, int height, uint32_t* shown,
                                   size_t shownPitch, bool everything, size_t maxRects) {
  std::vector<FrameRect> rects;
  if (width <= 0 || height <= 0) return rects;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (everything) {
    for (int y = 0; y < height; ++y)
      std::memcpy(shown + y * shownPitch, frame + static_cast<size_t>(y) * width, rowBytes);
    rects.push_back(FrameRect{0, 0, width, height});
    return rects;
  }
  bool open = false;
  FrameRect band;
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = frame + static_cast<size_t>(y) * width;
    uint32_t* dst = shown + y * shownPitch;
    int x0 = 0, x1 = 0;
    if (!rowChange(src, dst, width, x0, x1)) {
      if (open) add(rects, band, maxRects);
      open = false;
      continue;
    }
    std::memcpy(dst + x0, src + x0, static_cast<size_t>(x1 - x0) * 4);
    if (!open) {
      band = FrameRect{x0, y, x1 - x0, 1};
      open = true;
    } else {
      const int left = std::min(band.x, x0);
      const int right = std::max(band.x + band.w, x1);
      band = FrameRect{left, band.y, right - left, y + 1 - band.y};
    }
  }
  if (open) add(rects, band, maxRects);
  return rects;
}

}  // namespace plat
