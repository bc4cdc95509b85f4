#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// A rectangle of framebuffer pixels: [x, x + w) x [y, y + h).
struct FrameRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const FrameRect&) const = default;
};

// Brings `shown` (what the screen holds now, rows `shownPitch` pixels apart)
// up to date with `frame` (width x height, rows packed) and returns the areas
// that changed, so that a backend sends only those to the screen and nothing
// at all for a frame that did not change. Each area is a band of consecutive
// changed rows, as wide as the changes in it; past `maxRects` bands the last
// one grows to take in the rest. With `everything` the whole frame is copied
// and returned as one area (a new or uncovered window). `within`, when given,
// are the only places where the frame can differ from `shown`: only they are
// compared (a frame that changed in a corner costs what the corner costs).
std::vector<FrameRect> copyChanges(const uint32_t* frame, int width, int height, uint32_t* shown,
                                   size_t shownPitch, bool everything, size_t maxRects = 16,
                                   const std::vector<FrameRect>* within = nullptr);

}  // namespace plat
