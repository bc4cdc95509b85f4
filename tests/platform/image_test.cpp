// Pixmaps, PNG/JPEG loading and saving, and images made from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/renderer.h"
#include "temp_dir.h"

using namespace plat;

namespace {

using Bytes = std::vector<uint8_t>;

// ---- a tiny PNG writer (stored deflate blocks), so every colour type and
// depth can be made right here without any codec ----

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void put32be(Bytes& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
  put32be(png, static_cast<uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  put32be(png, crc32(body.data(), body.size()));
}

// rows: the raw scanlines, each without its filter byte.
Bytes makePng(int w, int h, int depth, int colourType, const std::vector<Bytes>& rows,
              const Bytes& palette = {}, const Bytes& trns = {}) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  put32be(ihdr, static_cast<uint32_t>(w));
  put32be(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(colourType), 0, 0, 0});
  chunk(png, "IHDR", ihdr);
  if (!palette.empty()) chunk(png, "PLTE", palette);
  if (!trns.empty()) chunk(png, "tRNS", trns);
  Bytes raw;
  for (const Bytes& row : rows) {
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  Bytes z = {0x78,
             0x01,
             0x01,
             static_cast<uint8_t>(raw.size()),
             static_cast<uint8_t>(raw.size() >> 8),
             static_cast<uint8_t>(~raw.size()),
             static_cast<uint8_t>(~raw.size() >> 8)};
  z.insert(z.end(), raw.begin(), raw.end());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32be(z, (b << 16) | a);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

struct DecodeCase {
  const char* name;
  Bytes png;
  bool hasAlpha;
  std::vector<uint32_t> pixels;  // row-major
};

ImagePtr pixmapImage(int w, int h, const std::vector<uint32_t>& argb, bool hasAlpha, int flags) {
  auto px = std::make_shared<Pixmap>(w, h);
  for (int i = 0; i < w * h; ++i) px->writePixel(i % w, i / w, argb[i]);
  px->setHasAlpha(hasAlpha);
  return loadImage(px, flags);
}

class Images : public ::testing::Test {
 protected:
  void SetUp() override {
    startup(BackendKind::Headless);
    endGraphics();  // loading needs no display
  }
  void TearDown() override { endGraphics(); }

  void openScreen() {
    ASSERT_TRUE(graphics(32, 32));
    setColor(255, 255, 255);
    setAlpha(1);
    setBlend(Blend::Alpha);
    setScale(1, 1);
    setRotation(0);
    setOrigin(0, 0);
    setClsColor(0, 0, 255);
    cls();
  }
  TempDir temp;
};

}  // namespace

TEST_F(Images, PngOfEveryColourTypeDecodesToArgb) {
  const DecodeCase cases[] = {
      {"gray 8",
       makePng(3, 1, 8, 0, {{0, 128, 255}}),
       false,
       {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}},
      {"gray 1", makePng(3, 1, 1, 0, {{0xA0}}), false, {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu}},
      {"gray with alpha",
       makePng(2, 1, 8, 4, {{100, 50, 7, 255}}),
       true,
       {0x32646464u, 0xFF070707u}},
      {"rgb 8", makePng(2, 1, 8, 2, {{1, 2, 3, 250, 251, 252}}), false, {0xFF010203u, 0xFFFAFBFCu}},
      {"rgb 16",
       makePng(1, 2, 16, 2, {{0xFF, 0xFF, 0x80, 0x80, 0, 0}, {0, 0, 0xFF, 0xFF, 0, 0}}),
       false,
       {0xFFFF8000u, 0xFF00FF00u}},
      {"rgba 8",
       makePng(2, 1, 8, 6, {{10, 20, 30, 40, 50, 60, 70, 255}}),
       true,
       {0x280A141Eu, 0xFF323C46u}},
      {"palette 2 bit with transparency",
       makePng(4, 1, 2, 3, {{0x1B}}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, {255, 0}),
       true,
       {0xFFFF0000u, 0x0000FF00u, 0xFF0000FFu, 0xFF090909u}},
      {"gray with transparent key",
       makePng(2, 1, 8, 0, {{5, 6}}, {}, {0, 6}),
       true,
       {0xFF050505u, 0x00060606u}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PixmapPtr px = loadPixmapFromMemory(c.png);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->hasAlpha(), c.hasAlpha);
    ASSERT_EQ(static_cast<size_t>(px->width() * px->height()), c.pixels.size());
    for (size_t i = 0; i < c.pixels.size(); ++i)
      EXPECT_EQ(px->readPixel(static_cast<int>(i) % px->width(), static_cast<int>(i) / px->width()),
                c.pixels[i])
          << "pixel " << i;
  }
}

TEST_F(Images, BrokenOrMissingFilesGiveNull) {
  Bytes good = makePng(2, 2, 8, 2, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size()) - 30);
  Bytes badCrc = good;
  badCrc[20] ^= 0xFF;  // inside IHDR
  // A header promising a picture far too large is refused before any allocation.
  const Bytes huge = makePng(100000, 1, 8, 0, {{0}});
  const Bytes cases[] = {{}, {'n', 'o', 't'}, truncated, badCrc, huge, {0xFF, 0xD8, 0xFF, 0xE0, 0}};
  for (const Bytes& bytes : cases) EXPECT_FALSE(loadPixmapFromMemory(bytes)) << bytes.size();

  EXPECT_FALSE(loadPixmap(temp / "missing.png"));
  EXPECT_FALSE(loadImage(temp / "missing.png"));
  EXPECT_FALSE(loadAnimImage(temp / "missing.png", 2, 2, 0, 1));
  temp.write("broken.png", Bytes(truncated.begin(), truncated.end()));
  EXPECT_FALSE(loadImage(temp / "broken.png"));
}

// A file is read as far as its header at load and decoded when its pixels
// are first wanted: whichever comes first, drawing or locking, gives the same
// pixels, and a file whose pixel data turns out broken is a blank picture.
TEST_F(Images, FilePicturesDecodeWhenFirstNeeded) {
  // Black (masked away), red, and an odd colour on the second row.
  const Bytes good = makePng(2, 2, 8, 2, {{0, 0, 0, 255, 0, 0}, {1, 2, 3, 4, 5, 6}});
  const std::vector<uint32_t> want = {0x00000000u, 0xFFFF0000u, 0xFF010203u, 0xFF040506u};
  temp.write("good.png", good);
  for (const bool drawFirst : {false, true}) {
    SCOPED_TRACE(drawFirst ? "drawn first" : "locked first");
    const ImagePtr image = loadImage(temp / "good.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(imageWidth(image), 2);
    EXPECT_EQ(imageHeight(image), 2);
    if (drawFirst) {
      const Image::Cache* cache = image->cache(0);
      ASSERT_TRUE(cache);
      EXPECT_EQ(cache->texels, std::vector<uint32_t>({0u, 0xFFFF0000u, 0xFF010203u, 0xFF040506u}));
    }
    const PixmapPtr px = lockImage(image);
    ASSERT_TRUE(px);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(px->readPixel(i % 2, i / 2), want[i]) << i;
    // What was locked and changed is what is drawn afterwards.
    px->writePixel(0, 0, 0xFF00FF00u);
    unlockImage(image);
    EXPECT_EQ(image->cache(0)->texels[0], 0xFF00FF00u);
    EXPECT_EQ(lockImage(image)->readPixel(0, 0), 0xFF00FF00u);
  }

  // Whole chunks, but the pixel data holds one row of two: it passes the
  // load and fails to decode.
  temp.write("short.png", makePng(3, 2, 8, 2, {{9, 9, 9, 9, 9, 9, 9, 9, 9}}));
  for (const bool drawFirst : {false, true}) {
    SCOPED_TRACE(drawFirst ? "broken, drawn first" : "broken, locked first");
    const ImagePtr image = loadImage(temp / "short.png");
    ASSERT_TRUE(image);
    if (drawFirst) {
      const Image::Cache* cache = image->cache(0);
      ASSERT_TRUE(cache);
      EXPECT_EQ(cache->width, 3);
      EXPECT_EQ(cache->texels, std::vector<uint32_t>(6, 0u));
    }
    const PixmapPtr px = lockImage(image);
    ASSERT_TRUE(px);
    ASSERT_EQ(px->width(), 3);
    ASSERT_EQ(px->height(), 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(px->readPixel(i % 3, i / 3), 0u) << i;
  }

  // A file that ends right after its pixel data (no end chunk) still loads
  // with its pixels, as the decoder reads no further.
  temp.write("noend.png", Bytes(good.begin(), good.end() - 12));
  const ImagePtr noEnd = loadImage(temp / "noend.png");
  ASSERT_TRUE(noEnd);
  EXPECT_EQ(lockImage(noEnd)->readPixel(1, 1), 0xFF040506u);
}

TEST_F(Images, PngRoundTripKeepsEveryPixel) {
  Pixmap px(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      px.writePixel(x, y,
                    (static_cast<uint32_t>(x * 36) << 24) | (static_cast<uint32_t>(y) << 16) |
                        (static_cast<uint32_t>(x * y) << 8) | 0x5Au);
  ASSERT_TRUE(savePixmapPNG(px, temp / "round.png"));
  const PixmapPtr back = loadPixmap(temp / "round.png");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->hasAlpha());
  ASSERT_EQ(back->width(), 7);
  ASSERT_EQ(back->height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back->readPixel(x, y), px.readPixel(x, y));

  // An alpha-only pixmap is written as white with its alpha.
  Pixmap mask(2, 1, Pixmap::Format::A8);
  mask.writePixel(1, 0, 0x80000000u);
  ASSERT_TRUE(savePixmapPNG(mask, temp / "mask.png"));
  const PixmapPtr maskBack = loadPixmap(temp / "mask.png");
  ASSERT_TRUE(maskBack);
  EXPECT_EQ(maskBack->readPixel(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(maskBack->readPixel(1, 0), 0x80FFFFFFu);

  EXPECT_FALSE(savePixmapPNG(px, temp / "no-such-folder/x.png"));
  EXPECT_FALSE(savePixmapPNG(Pixmap(0, 0), temp / "empty.png"));
}

TEST_F(Images, JpegLoadsOpaqueWithoutAlpha) {
  const PixmapPtr px = loadPixmap(std::string(VANTORRA_TEST_DATA) + "/quadrants.jpg");
  ASSERT_TRUE(px);
  EXPECT_FALSE(px->hasAlpha());
  ASSERT_EQ(px->width(), 16);
  const struct {
    int x, y, r, g, b;
  } samples[] = {
      {3, 3, 255, 0, 0}, {12, 3, 0, 255, 0}, {3, 12, 0, 0, 255}, {12, 12, 255, 255, 255}};
  for (const auto& s : samples) {
    const uint32_t p = px->readPixel(s.x, s.y);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), s.r, 12) << s.x << "," << s.y;
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), s.g, 12) << s.x << "," << s.y;
    EXPECT_NEAR(static_cast<int>(p & 0xFF), s.b, 12) << s.x << "," << s.y;
  }
}

Bytes readData(const std::string& name) {
  const auto bytes = loadBytes(std::string(VANTORRA_TEST_DATA) + "/" + name);
  return bytes ? *bytes : Bytes();
}

// The offset of the first marker FF `code` in a JPEG; 0 when there is none.
size_t findMarker(const Bytes& jpeg, uint8_t code, size_t from = 2) {
  for (size_t i = from; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
  return 0;
}

TEST_F(Images, HostileJpegHeadersAndScanCountsAreRefusedQuickly) {
  const Bytes small = readData("quadrants.jpg");
  const size_t sof = findMarker(small, 0xC0);
  ASSERT_NE(sof, 0u);
  // A few hundred bytes declaring a picture of hundreds of megabytes, and
  // pictures just beyond what the game can use.
  const struct { uint16_t w, h; } sizes[] = {{16384, 4096}, {8193, 16}, {2048, 1537}, {4096, 4096}};
  for (const auto& size : sizes) {
    Bytes big = small;
    big[sof + 5] = static_cast<uint8_t>(size.h >> 8);
    big[sof + 6] = static_cast<uint8_t>(size.h);
    big[sof + 7] = static_cast<uint8_t>(size.w >> 8);
    big[sof + 8] = static_cast<uint8_t>(size.w);
    EXPECT_FALSE(loadPixmapFromMemory(big)) << size.w << " x " << size.h;
  }

  // A progressive picture reads; the same with its last scan repeated a few
  // hundred times is refused instead of decoded scan after scan.
  const Bytes progressive = readData("progressive.jpg");
  const PixmapPtr px = loadPixmapFromMemory(progressive);
  ASSERT_TRUE(px);
  EXPECT_EQ(px->width(), 16);
  size_t lastScan = 0;
  for (size_t at = findMarker(progressive, 0xDA); at; at = findMarker(progressive, 0xDA, at + 2))
    lastScan = at;
  const size_t end = findMarker(progressive, 0xD9, lastScan);
  ASSERT_TRUE(lastScan && end);
  Bytes endless(progressive.begin(), progressive.begin() + static_cast<long>(end));
  for (int k = 0; k < 300; ++k)
    endless.insert(endless.end(), progressive.begin() + static_cast<long>(lastScan),
                   progressive.begin() + static_cast<long>(end));
  endless.insert(endless.end(), {0xFF, 0xD9});
  EXPECT_FALSE(loadPixmapFromMemory(endless));
}

TEST_F(Images, PixmapAccessAndWindows) {
  Pixmap a8(3, 2, Pixmap::Format::A8);
  a8.writePixel(1, 1, 0x7F123456u);
  EXPECT_EQ(a8.readPixel(1, 1), 0x7FFFFFFFu);  // alpha only: reads back as white
  a8.writePixel(5, 5, 0xFFFFFFFFu);            // out of range: ignored
  EXPECT_EQ(a8.readPixel(-1, 0), 0u);
  EXPECT_EQ(a8.readPixel(3, 0), 0u);

  Pixmap px(4, 4);
  px.clear(0xFF112233u);
  px.writePixel(3, 3, 0xFFABCDEFu);
  const PixmapPtr win = px.window(2, 2, 4, 4);  // half of it lies outside
  ASSERT_EQ(win->width(), 4);
  EXPECT_EQ(win->readPixel(0, 0), 0xFF112233u);
  EXPECT_EQ(win->readPixel(1, 1), 0xFFABCDEFu);
  EXPECT_EQ(win->readPixel(2, 2), 0u);
  const PixmapPtr copy = px.copy();
  px.writePixel(0, 0, 0);
  EXPECT_EQ(copy->readPixel(0, 0), 0xFF112233u);
}

TEST_F(Images, MaskedFlagTurnsBlackTransparentOnlyWithoutAlpha) {
  const struct {
    const char* name;
    bool hasAlpha;
    int flags;
    bool blackShows;
  } cases[] = {
      {"rgb masked", false, MASKEDIMAGE, false},
      {"rgb by default flags", false, -1, false},
      {"rgb unmasked", false, FILTEREDIMAGE, true},
      {"rgba masked", true, MASKEDIMAGE, true},
  };
  // Opaque black and nearly black side by side, from a pixmap or from a file
  // (whose decoded pixels the image takes over without a copy).
  const auto fromFile = [&](bool hasAlpha, int flags) {
    temp.write("mask.png", hasAlpha ? makePng(2, 1, 8, 6, {{0, 0, 0, 255, 1, 0, 0, 255}})
                                    : makePng(2, 1, 8, 2, {{0, 0, 0, 1, 0, 0}}));
    return loadImage(temp / "mask.png", flags);
  };
  openScreen();
  for (const bool file : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (file ? " from a file" : " from a pixmap"));
      const ImagePtr image =
          file ? fromFile(c.hasAlpha, c.flags)
               : pixmapImage(2, 1, {0xFF000000u, 0xFF010000u}, c.hasAlpha, c.flags);
      ASSERT_TRUE(image);
      cls();
      drawImage(image, 0, 0);
      EXPECT_EQ(render::framebuffer()->readPixel(0, 0), c.blackShows ? 0xFF000000u : 0xFF0000FFu);
      EXPECT_EQ(render::framebuffer()->readPixel(1, 0), 0xFF010000u);
      EXPECT_EQ(lockImage(image)->readPixel(0, 0) >> 24, c.blackShows ? 0xFFu : 0u);
    }
  }
}

TEST_F(Images, AnimationStripCells) {
  // A 7 x 4 strip of 2 x 2 cells: three cells a row (the odd column is
  // unused), two rows; each cell filled with its index.
  auto strip = std::make_shared<Pixmap>(7, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x)
      strip->writePixel(x, y, 0xFF000000u | static_cast<uint32_t>((y / 2) * 3 + x / 2 + 1));
  const ImagePtr image = loadAnimImage(strip, 2, 2, 2, 3);
  ASSERT_TRUE(image);
  EXPECT_EQ(imageFrames(image), 3);
  EXPECT_EQ(imageWidth(image), 2);
  for (int f = 0; f < 3; ++f) {
    const PixmapPtr cell = lockImage(image, f);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->readPixel(0, 0) & 0xFF, static_cast<uint32_t>(f + 3));
    EXPECT_EQ(cell->readPixel(1, 1) & 0xFF, static_cast<uint32_t>(f + 3));
  }
  EXPECT_FALSE(lockImage(image, 3));

  const struct {
    int cw, ch, first, count;
  } refused[] = {{2, 2, 4, 3}, {0, 2, 0, 1},  {2, 0, 0, 1},
                 {8, 2, 0, 1}, {2, 2, -1, 2}, {2, 2, 0, 0}};
  for (const auto& r : refused)
    EXPECT_FALSE(loadAnimImage(strip, r.cw, r.ch, r.first, r.count))
        << r.cw << "x" << r.ch << " first " << r.first << " count " << r.count;
}

// A strip read from a file is cut into its cells when one of them is first
// wanted: the cells show the same pixels whatever is asked first (drawn,
// locked, replaced), and pixel data that turns out broken gives blank cells.
TEST_F(Images, FileStripsDecodeWhenFirstNeeded) {
  // Three 2 x 2 cells a row (the odd column unused), two rows; each cell's
  // blue is its index + 1, its red marks the pixel within the cell.
  std::vector<std::vector<uint8_t>> rows(4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      const int cell = (y / 2) * 3 + x / 2;
      rows[y].insert(rows[y].end(), {static_cast<uint8_t>(10 * ((y % 2) * 2 + x % 2) + 10), 200,
                                     static_cast<uint8_t>(cell + 1)});
    }
  temp.write("strip.png", makePng(7, 4, 8, 2, rows));
  auto cellPixel = [](int cell, int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(10 * (y * 2 + x) + 10) << 16 | 200u << 8 |
           static_cast<uint32_t>(cell + 1);
  };
  const struct {
    const char* name;
    int drawFirst;     // the cell drawn before anything is locked, -1 none
    int replaceFirst;  // the cell replaced before the others are read, -1 none
  } orders[] = {{"locked first", -1, -1},
                {"one cell drawn first", 1, -1},
                {"one cell replaced first", -1, 0},
                {"drawn, then another replaced", 2, 1}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.name);
    const ImagePtr image = loadAnimImage(temp / "strip.png", 2, 2, 2, 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(imageFrames(image), 3);
    EXPECT_EQ(imageWidth(image), 2);
    EXPECT_EQ(imageHeight(image), 2);
    if (o.drawFirst >= 0) {
      const Image::Cache* cache = image->cache(o.drawFirst);
      ASSERT_TRUE(cache);
      EXPECT_EQ(cache->texels[3], cellPixel(o.drawFirst + 2, 1, 1));
    }
    if (o.replaceFirst >= 0) {
      auto green = std::make_shared<Pixmap>(2, 2);
      green->clear(0xFF00FF00u);
      image->setFrame(o.replaceFirst, green);
    }
    for (int f = 0; f < 3; ++f) {
      SCOPED_TRACE(f);
      const PixmapPtr cell = lockImage(image, f);
      ASSERT_TRUE(cell);
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cell->readPixel(i % 2, i / 2),
                  f == o.replaceFirst ? 0xFF00FF00u : cellPixel(f + 2, i % 2, i / 2));
    }
  }

  // Too few cells in the file's picture: refused from its header alone.
  EXPECT_FALSE(loadAnimImage(temp / "strip.png", 2, 2, 4, 3));
  EXPECT_FALSE(loadAnimImage(temp / "strip.png", 8, 2, 0, 1));
  EXPECT_FALSE(loadAnimImage(temp / "missing.png", 2, 2, 0, 1));

  // Whole chunks, but the pixel data holds one row of four: blank cells.
  temp.write("short.png", makePng(4, 4, 8, 2, {std::vector<uint8_t>(12, 9)}));
  const ImagePtr broken = loadAnimImage(temp / "short.png", 2, 2, 0, 4);
  ASSERT_TRUE(broken);
  ASSERT_TRUE(broken->cache(3));
  EXPECT_EQ(broken->cache(3)->texels, std::vector<uint32_t>(4, 0u));
  for (int f = 0; f < 4; ++f) {
    const PixmapPtr cell = lockImage(broken, f);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->width(), 2);
    EXPECT_EQ(cell->readPixel(1, 1), 0u);
  }
}

// A picture read from a file that no screen has used for a while gives its
// decoded pixels back and decodes them again, the same, when it comes back;
// one whose pixels somebody holds, or that has no file, keeps them.
TEST_F(Images, PicturesNotUsedGiveTheirPixelsBack) {
  temp.write("one.png", makePng(2, 2, 8, 2, {{0, 0, 0, 255, 0, 0}, {1, 2, 3, 4, 5, 6}}));
  temp.write("strip.png",
             makePng(4, 2, 8, 2, {std::vector<uint8_t>(12, 70), std::vector<uint8_t>(12, 90)}));
  const struct {
    const char* name;
    std::function<ImagePtr()> make;
    bool usedAgain;  // used after the moment
    bool locked;     // its pixels taken and changed before
    bool released;
  } cases[] = {
      {"a file's picture nobody used since", [&] { return loadImage(temp / "one.png"); }, false,
       false, true},
      {"a file's picture used again since", [&] { return loadImage(temp / "one.png"); }, true,
       false, false},
      {"a cell of a file's strip nobody used since",
       [&] { return loadAnimImage(temp / "strip.png", 2, 2, 0, 2); }, false, false, true},
      {"a file's picture whose pixels were taken", [&] { return loadImage(temp / "one.png"); },
       false, true, false},
      {"a picture made from pixels, not a file",
       [] {
         return pixmapImage(1, 2, {0xFF102030u, 0x80405060u}, true, DEFAULT_IMAGE_FLAGS);
       },
       false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ImagePtr image = c.make();
    ASSERT_TRUE(image);
    if (c.locked) {
      lockImage(image)->writePixel(0, 0, 0xFF00FF00u);
      unlockImage(image);
    }
    const std::shared_ptr<const Image::Cache> drawn = image->sharedCache(0);
    ASSERT_TRUE(drawn);
    const std::vector<uint32_t> texels = drawn->texels;
    advancePictureClock();                   // its frame shown
    const uint64_t moment = pictureClock();  // the next screen starts
    if (c.usedAgain) image->cache(0);
    advancePictureClock();
    releasePicturesUnusedSince(moment);
    const std::shared_ptr<const Image::Cache> again = image->sharedCache(0);
    ASSERT_TRUE(again);
    // A new stamp: the texels were made anew (and the draw memo sees that).
    EXPECT_EQ(again->stamp != drawn->stamp, c.released);
    EXPECT_EQ(again->texels, texels);
    // A frame that was being drawn keeps the texels it holds.
    EXPECT_EQ(drawn->texels, texels);
    if (c.locked) {
      EXPECT_EQ(again->texels[0], 0xFF00FF00u);
    }
  }
}

TEST_F(Images, UnlockShowsChangedPixels) {
  openScreen();
  const ImagePtr image = createImage(2, 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(imageFrames(image), 1);
  drawImage(image, 0, 0);  // blank: transparent
  EXPECT_EQ(render::framebuffer()->readPixel(0, 0), 0xFF0000FFu);

  PixmapPtr px = lockImage(image);
  px->clear(0xFF00FF00u);
  unlockImage(image);
  drawImage(image, 0, 0);
  EXPECT_EQ(render::framebuffer()->readPixel(1, 1), 0xFF00FF00u);

  midHandleImage(image);
  EXPECT_EQ(image->handleX(), 1.0f);
  setImageHandle(image, 0.5f, 2);
  EXPECT_EQ(image->handleY(), 2.0f);
  EXPECT_FALSE(createImage(0, 2));
}
