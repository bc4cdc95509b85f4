#include "platform/frame_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using plat::FrameRect;

constexpr int kW = 16;
constexpr int kH = 12;

struct ChangeCase {
  const char* name;
  std::vector<std::pair<int, int>> changedPixels;  // (x, y) set to a new colour
  std::vector<FrameRect> expected;
  size_t maxRects = 16;
};

// The shown picture has a pitch wider than the frame, as a window surface may.
constexpr size_t kPitch = kW + 5;

TEST(FrameChanges, ReportsExactlyTheChangedAreasAndCopiesThem) {
  const ChangeCase cases[] = {
      {"identical frame", {}, {}},
      {"top-left pixel", {{0, 0}}, {{0, 0, 1, 1}}},
      {"bottom-right pixel", {{kW - 1, kH - 1}}, {{kW - 1, kH - 1, 1, 1}}},
      {"the last column in three rows apart",
       {{kW - 1, 0}, {kW - 1, 5}, {kW - 1, kH - 1}},
       {{kW - 1, 0, 1, 1}, {kW - 1, 5, 1, 1}, {kW - 1, kH - 1, 1, 1}}},
      {"one band widens with its rows", {{3, 2}, {9, 3}, {5, 4}}, {{3, 2, 7, 3}}},
      {"two bands apart", {{1, 1}, {2, 2}, {10, 8}}, {{1, 1, 2, 2}, {10, 8, 1, 1}}},
      {"past the limit the last band takes in the rest",
       {{1, 1}, {4, 4}, {8, 8}, {2, 10}},
       {{1, 1, 1, 1}, {2, 4, 7, 7}},
       2},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> frame(kW * kH, 0xFF102030u);
    std::vector<uint32_t> shown(kPitch * kH, 0xFF102030u);
    for (auto [x, y] : c.changedPixels) frame[y * kW + x] = 0xFFFFFFFFu;
    const auto rects =
        plat::copyChanges(frame.data(), kW, kH, shown.data(), kPitch, false, c.maxRects);
    EXPECT_EQ(rects, c.expected);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(shown[y * kPitch + x], frame[y * kW + x]) << x << "," << y;
    // What was copied is not reported again.
    EXPECT_TRUE(plat::copyChanges(frame.data(), kW, kH, shown.data(), kPitch, false).empty());
    // The padding past each row is never written.
    for (int y = 0; y < kH; ++y)
      for (size_t x = kW; x < kPitch; ++x) ASSERT_EQ(shown[y * kPitch + x], 0xFF102030u);
  }
}

// A row is searched a block of pixels at a time from both ends: the change
// found must reach exactly from the first to the last changed pixel, whatever
// the row's width and wherever the two fall against the blocks.
TEST(FrameChanges, AChangedRowReachesFromItsFirstToItsLastChangedPixel) {
  for (const int width : {1, 2, 15, 16, 17, 31, 32, 33, 47, 64, 65, 100, 1024}) {
    std::vector<int> places;
    for (const int at : {0, 1, 14, 15, 16, 17, 31, 32, 33, 48, 63, 64, 65})
      for (const int p : {at, width - 1 - at})
        if (p >= 0 && p < width) places.push_back(p);
    for (const int first : places)
      for (const int last : places) {
        if (last < first) continue;
        SCOPED_TRACE(::testing::Message()
                     << "width " << width << ", pixels " << first << " and " << last);
        std::vector<uint32_t> frame(width, 0xFF102030u);
        std::vector<uint32_t> shown(width + 3, 0xFF102030u);
        frame[first] = frame[last] = 0xFFFFFFFFu;
        const auto rects =
            plat::copyChanges(frame.data(), width, 1, shown.data(), width + 3, false);
        ASSERT_EQ(rects, (std::vector<FrameRect>{{first, 0, last - first + 1, 1}}));
        ASSERT_TRUE(std::equal(frame.begin(), frame.end(), shown.begin()));
      }
  }
}

TEST(FrameChanges, EverythingSendsTheWholeFrameEvenWhenNothingChanged) {
  std::vector<uint32_t> frame(kW * kH, 0xFF000000u);
  std::vector<uint32_t> shown(kW * kH, 0xFF000000u);
  const auto rects = plat::copyChanges(frame.data(), kW, kH, shown.data(), kW, true);
  EXPECT_EQ(rects, (std::vector<FrameRect>{{0, 0, kW, kH}}));
}

}  // namespace

// Told where a frame can have changed, only those places are compared: the
// changes inside them are found and copied exactly (also where they overlap
// or reach past the frame), the rest of the shown picture is not touched.
TEST(FrameChanges, OnlyThePlacesToldAreComparedAndCopied) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> changedPixels;
    std::vector<FrameRect> within;
    std::vector<FrameRect> expected;
  } cases[] = {
      {"a change inside, one outside", {{3, 2}, {12, 9}}, {{2, 1, 4, 4}}, {{3, 2, 1, 1}}},
      {"two places, each with its change",
       {{3, 2}, {12, 9}},
       {{2, 1, 4, 4}, {10, 8, 4, 3}},
       {{3, 2, 1, 1}, {12, 9, 1, 1}}},
      {"overlapping places report a change once",
       {{4, 3}, {5, 3}},
       {{2, 1, 4, 4}, {4, 2, 4, 4}},
       {{4, 3, 2, 1}}},
      {"a place reaching past the frame",
       {{kW - 1, kH - 1}},
       {{kW - 3, kH - 2, 9, 9}},
       {{kW - 1, kH - 1, 1, 1}}},
      {"no place at all", {{3, 2}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> frame(kW * kH, 0xFF102030u);
    std::vector<uint32_t> shown(kPitch * kH, 0xFF102030u);
    for (auto [x, y] : c.changedPixels) frame[y * kW + x] = 0xFFFFFFFFu;
    const auto rects =
        plat::copyChanges(frame.data(), kW, kH, shown.data(), kPitch, false, 16, &c.within);
    EXPECT_EQ(rects, c.expected);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        bool told = false;
        for (const FrameRect& r : c.within)
          told = told || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
        ASSERT_EQ(shown[y * kPitch + x], told ? frame[y * kW + x] : 0xFF102030u) << x << "," << y;
      }
  }
}
