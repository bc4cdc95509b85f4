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
  const int y0 = std::min(last.y, band.y);
  const int x1 = std::max(last.x + last.w, band.x + band.w);
  const int y1 = std::max(last.y + last.h, band.y + band.h);
  last = FrameRect{x0, y0, x1 - x0, y1 - y0};
}

// Compares and copies the columns [x0, x1) of the rows [y0, y1).
void copyArea(const uint32_t* frame, int width, uint32_t* shown, size_t shownPitch,
              const FrameRect& area, size_t maxRects, std::vector<FrameRect>& rects) {
  bool open = false;
  FrameRect band;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint32_t* src = frame + static_cast<size_t>(y) * width + area.x;
    uint32_t* dst = shown + y * shownPitch + area.x;
    int x0 = 0, x1 = 0;
    if (!rowChange(src, dst, area.w, x0, x1)) {
      if (open) add(rects, band, maxRects);
      open = false;
      continue;
    }
    std::memcpy(dst + x0, src + x0, static_cast<size_t>(x1 - x0) * 4);
    x0 += area.x;
    x1 += area.x;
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
}

}  // namespace

std::vector<FrameRect> copyChanges(const uint32_t* frame, int width, int height, uint32_t* shown,
                                   size_t shownPitch, bool everything, size_t maxRects,
                                   const std::vector<FrameRect>* within) {
  std::vector<FrameRect> rects;
  if (width <= 0 || height <= 0) return rects;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (everything) {
    for (int y = 0; y < height; ++y)
      std::memcpy(shown + y * shownPitch, frame + static_cast<size_t>(y) * width, rowBytes);
    rects.push_back(FrameRect{0, 0, width, height});
    return rects;
  }
  if (!within) {
    copyArea(frame, width, shown, shownPitch, FrameRect{0, 0, width, height}, maxRects, rects);
    return rects;
  }
  // Areas that overlap are both looked at; the second finds the common part
  // copied already.
  for (const FrameRect& r : *within) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
    if (x0 < x1 && y0 < y1)
      copyArea(frame, width, shown, shownPitch, FrameRect{x0, y0, x1 - x0, y1 - y0}, maxRects,
               rects);
  }
  return rects;
}

}  // namespace plat
