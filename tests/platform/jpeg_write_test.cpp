/*
 * Checks the JPEG writer by saving small pictures to a temporary folder, reading them back through
 * the loader and comparing sampled pixels, and checks that targets that cannot be written give
 * false.
 */
#include "platform/jpeg_write.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pixmap.h"
#include "platform/temp_dir.h"

namespace {

// Alpha (bits 24 to 31) stays out of the comparison. For 0x102030 against 0x102533 the channels
// differ by 3, 5 and 0, so the result is 5.
int channelError(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
  return worst;
}

TEST(JpegWrite, RoundTripsThroughTheLoaderAtAnyQuality) {
  TempDir dir;
  plat::Pixmap picture(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      picture.writePixel(x, y, 0x80000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x40);

  // Qualities outside the usual scale must still save: 1000 is held to the tolerance of 95, and -3
  // may stray by 80.
  struct Case {
    int quality;
    int tolerance;
  } const cases[] = {{95, 8}, {1000, 8}, {50, 24}, {-3, 80}};
  for (const auto& c : cases) {
    const std::string path = dir / ("q" + std::to_string(c.quality) + ".jpg");
    ASSERT_TRUE(plat::savePixmapJPEG(picture, path, c.quality)) << c.quality;
    const auto loaded = plat::loadPixmap(path);
    ASSERT_TRUE(loaded) << c.quality;
    EXPECT_EQ(loaded->width(), 64);
    EXPECT_EQ(loaded->height(), 48);
    EXPECT_FALSE(loaded->hasAlpha());
    for (auto [x, y] : {std::pair{0, 0}, {32, 24}, {63, 47}, {10, 40}})
      EXPECT_LE(channelError(loaded->readPixel(x, y), picture.readPixel(x, y)), c.tolerance)
          << "quality " << c.quality << " at " << x << "," << y;
  }
}

TEST(JpegWrite, ReportsWhatCannotBeWritten) {
  TempDir dir;
  dir.write("file", "x");
  plat::Pixmap picture(4, 4);
  // "file" is a plain file, so no folder of that name can be made for the picture.
  EXPECT_FALSE(plat::savePixmapJPEG(picture, dir / "file/inside.jpg", 90));
  EXPECT_FALSE(plat::savePixmapJPEG(plat::Pixmap(0, 0), dir / "empty.jpg", 90));
  EXPECT_EQ(dir.read("file").size(), 1u);
}

}  // namespace
