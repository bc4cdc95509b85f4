/*
 * Checks how TBMFont reads binary font files: sound ones in versions 2 and 3, odd but readable
 * ones, and broken ones that must end as an empty font. The load tests describe a font as an
 * fnt::Font, turn it into bytes with build() or with blocks() and serialize(), and pass them to
 * the fixture's load(), which writes them to a scratch folder and creates the font from there.
 * Page images must be in that folder before load() runs. The rounding and sign helpers are tested
 * directly on numbers.
 */
#include <gtest/gtest.h>

#include "fonts/bmfont.h"
#include "fonts/fnt_writer.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace {

// Three characters on one 64 x 64 page, a kerning pair and a long font name
// (the spacing bytes sit before it, the name is skipped to the block's end).
fnt::Font sampleFont(int version) {
  fnt::Font f;
  f.version = version;
  f.spacingH = 2;
  f.spacingV = 3;
  f.paddingUp = 1;
  f.name = std::string(200, 'N');
  if (version == 2) f.flags = 2;  // encoded
  // The offsets -1 and -2 are stored in 16 bits, so -1 reaches the font as 65535 and needs
  // SignedShort to turn negative again. Id 300 lies past the 256-entry ASCII table.
  f.chars = {
      {65, 0, 0, 10, 12, 1, 2, 11}, {66, 10, 0, 9, 12, 0, 2, 10}, {300, 20, 0, 8, 12, -1, -2, 9}};
  f.kerning = {{65, 66, -2}, {300, 65, 3}};
  return f;
}

// Colours each pixel by its position, red 4 * x and blue 4 * y. The largest value at 64 x 64 is 63
// * 4 = 252; a bigger page would spill into the neighbouring channel.
plat::Pixmap samplePage(int w = 64, int h = 64) {
  plat::Pixmap page(w, h);
  page.clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) page.writePixel(x, y, 0xFF000000u | (x * 4u << 16) | (y * 4u));
  return page;
}

class BMFontLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    folder.writePage("page0.png", samplePage());
  }
  TBMFontPtr load(const fnt::Bytes& bytes) {
    folder.write("font.fnt", bytes);
    return TBMFont::Create(folder.dir(), "font.fnt");
  }
  fnt::Folder folder;
};

// BMFVersion is left to the caller because it differs between failures: an unknown version 4 is
// kept, a wrong magic leaves 0.
void expectEmpty(const TBMFont& font) {
  EXPECT_TRUE(font.BMFImage.empty());
  EXPECT_TRUE(font.Image.empty());
  EXPECT_TRUE(font.Id.empty());
  EXPECT_EQ(font.FontSize, 0);
  EXPECT_EQ(font.Pages, 0);
  EXPECT_EQ(font.Kerning, 0);
  for (int code : {0, 65, 255, 300}) EXPECT_EQ(font.FindChar(code), -1);
  EXPECT_EQ(font.Align, -1);
}

TEST_F(BMFontLoad, VersionTwoAndThreeTwinsLoadTheSameFont) {
  const auto v3 = load(fnt::build(sampleFont(3)));
  const auto v2 = load(fnt::build(sampleFont(2)));
  EXPECT_EQ(v3->BMFVersion, 3);
  EXPECT_EQ(v2->BMFVersion, 2);
  // Each of these is checked on one version only: just the version 2 sample sets the encoded flag,
  // and just version 3 writes channel bytes.
  EXPECT_EQ(v2->Encoded, 1);
  EXPECT_EQ(v3->AlphaChannel, 1);
  for (const TBMFont* f : {v2.get(), v3.get()}) {
    SCOPED_TRACE(f->BMFVersion);
    EXPECT_EQ(f->FontSize, 20);
    EXPECT_EQ(f->Smooth, 1);
    EXPECT_EQ(f->Unicode, 1);
    EXPECT_EQ(f->SpacingHoriz, 2);
    EXPECT_EQ(f->SpacingVert, 3);
    EXPECT_EQ(f->PaddingUp, 1);
    EXPECT_EQ(f->LineHeight, 24);
    EXPECT_EQ(f->Pages, 1);
    ASSERT_EQ(f->BMFImage.size(), 1u);
    EXPECT_EQ(plat::imageWidth(f->BMFImage[0]), 64);
    EXPECT_EQ(f->Image, f->BMFImage);
    EXPECT_EQ(f->Align, -1);
    EXPECT_EQ(f->Kerning, 1);
  }
  EXPECT_EQ(v2->Id, v3->Id);
  EXPECT_EQ(v2->IdStr, v3->IdStr);
  EXPECT_EQ(v2->X, v3->X);
  EXPECT_EQ(v2->Width, v3->Width);
  EXPECT_EQ(v2->XOffset, v3->XOffset);
  EXPECT_EQ(v2->YOffset, v3->YOffset);
  EXPECT_EQ(v2->XAdvance, v3->XAdvance);
  EXPECT_EQ(v2->Page, v3->Page);
  EXPECT_EQ(v2->ASCII, v3->ASCII);
  EXPECT_EQ(v2->KerningChars, v3->KerningChars);
  EXPECT_EQ(v2->KerningValue, v3->KerningValue);

  EXPECT_EQ(v3->FindChar(65), 0);
  EXPECT_EQ(v3->FindChar(300), 2);
  EXPECT_EQ(v3->FindChar(67), -1);
  EXPECT_EQ(TBMFont::SignedShort(v3->XOffset[2]), -1);
  // Kerning is filed under the index of the first character, not its id: 'A' at index 0 holds "B"
  // with the byte 254, which is -2 signed.
  EXPECT_EQ(v3->KerningChars[0], u"B");
  EXPECT_EQ(TBMFont::SignedByte(static_cast<unsigned char>(v3->KerningValue[0][0])), -2);
  EXPECT_EQ(v3->KerningChars[2], u"A");
}

TEST_F(BMFontLoad, UndefinedCodesAndDuplicateIds) {
  fnt::Font f = sampleFont(3);
  f.kerning.clear();
  f.chars = {{65, 0, 0, 4, 4, 0, 0, 5},
             {300, 0, 0, 4, 4, 0, 0, 6},
             {65, 4, 0, 4, 4, 0, 0, 7},
             {300, 4, 0, 4, 4, 0, 0, 8},
             {65536 + 66, 8, 0, 4, 4, 0, 0, 9}};
  const auto font = load(fnt::build(f));
  ASSERT_EQ(font->ASCII.size(), 256u);
  for (int code = 0; code < 256; ++code) {
    if (code != 65) {
      EXPECT_EQ(font->ASCII[code], -1) << code;
    }
  }
  EXPECT_EQ(font->FindChar(65), 2);   // the later record below 256
  EXPECT_EQ(font->FindChar(300), 1);  // the earlier one above
  // An id above 16 bits is kept whole but found only through its low bits.
  EXPECT_EQ(font->Id[4], 65536 + 66);
  // 65602 has 66 as its low 16 bits, yet it must not fill the table slot of 66.
  EXPECT_EQ(font->FindChar(66), -1);
  EXPECT_EQ(font->FindChar(65536 + 66), -1);
}

TEST_F(BMFontLoad, BlockOrderDecidesWhatLoads) {
  fnt::Font f = sampleFont(3);
  const auto b = fnt::blocks(f);  // info, common, pages, chars, kerning

  // Kerning read before the characters finds no first character; the
  // characters block resets kerning anyway.
  auto kerningFirst = load(fnt::serialize(3, {b[0], b[1], b[2], b[4], b[3]}));
  EXPECT_EQ(kerningFirst->Kerning, 0);
  EXPECT_EQ(kerningFirst->FindChar(65), 0);
  for (const auto& k : kerningFirst->KerningChars) EXPECT_TRUE(k.empty());

  // Pages before the common block: the page count is still 0.
  auto pagesFirst = load(fnt::serialize(3, {b[0], b[2], b[1], b[3]}));
  EXPECT_TRUE(pagesFirst->BMFImage.empty());
  EXPECT_EQ(pagesFirst->Pages, 1);
  EXPECT_EQ(pagesFirst->FindChar(65), 0);

  // Unknown blocks are skipped whole; a file may end at a block boundary
  // without its closing 0.
  auto unknown = load(fnt::serialize(3, {b[0], {9, fnt::Bytes(33, 4)}, b[1], b[2], b[3]}, false));
  // The filler bytes are all 4, the type of the characters block, so a reader that stopped
  // skipping early would take one for a block start.
  EXPECT_EQ(unknown->FindChar(66), 1);
  EXPECT_EQ(unknown->BMFImage.size(), 1u);
}

TEST_F(BMFontLoad, PackedPageSplitsIntoFourChannelImages) {
  plat::Pixmap page(8, 8);
  page.clear(0x40802010u);  // alpha 0x40, red 0x80, green 0x20, blue 0x10
  folder.writePage("packed.png", page);
  fnt::Font f;
  f.flags = 1;
  f.pageNames = {"packed.png"};
  // The channel value picks the image: 1, 2, 4 and 8 lead to pages 0 to 3, while 15, all channels
  // at once, gives page 0.
  f.chars = {{65, 0, 0, 2, 2, 0, 0, 3, 0, 1},
             {66, 0, 0, 2, 2, 0, 0, 3, 0, 2},
             {67, 0, 0, 2, 2, 0, 0, 3, 0, 4},
             {68, 0, 0, 2, 2, 0, 0, 3, 0, 8},
             {69, 0, 0, 2, 2, 0, 0, 3, 0, 15}};
  const auto font = load(fnt::build(f));
  EXPECT_EQ(font->Pages, 4);
  ASSERT_EQ(font->BMFImage.size(), 4u);
  EXPECT_EQ(font->Page, (std::vector<uint8_t>{0, 1, 2, 3, 0}));
  const uint32_t expectedAlpha[4] = {0x10, 0x20, 0x80, 0x40};  // blue, green, red, alpha
  for (int c = 0; c < 4; ++c) {
    const auto pixels = plat::lockImage(font->BMFImage[c]);
    ASSERT_TRUE(pixels) << c;
    // Each image is white with its channel as alpha: red 0x80 becomes 0x80FFFFFF in image 2.
    EXPECT_EQ(pixels->readPixel(3, 3), (expectedAlpha[c] << 24) | 0xFFFFFFu) << c;
    plat::unlockImage(font->BMFImage[c]);
  }
  EXPECT_EQ(font->ImageW, (std::vector<int>{8, 8, 8, 8}));
}

TEST_F(BMFontLoad, PageSizesRoundUpToPowersOfTwo) {
  const struct {
    int n, pow2;
  } cases[] = {{300, 512}, {256, 256}, {257, 512}, {1, 1}, {0, 1}, {-5, 1}, {3, 4}};
  for (const auto& c : cases) EXPECT_EQ(TBMFont::Pow2Size(c.n), c.pow2) << c.n;

  folder.writePage("odd.png", samplePage(48, 20));
  fnt::Font f = sampleFont(3);
  f.pageNames = {"odd.png"};
  const auto font = load(fnt::build(f));
  EXPECT_EQ(font->ImageW, std::vector<int>{64});
  EXPECT_EQ(font->ImageH, std::vector<int>{32});
}

// SignedByte uses the low 8 bits: 300 is 256 + 44 and gives 44, 200 gives 200 - 256 = -56.
// ClipByte limits instead of wrapping, so 300 gives 255 and -5 gives 0.
TEST(BMFontHelpers, SignedAndClippedValues) {
  const struct {
    int v, signedShort, signedByte, clipByte;
  } cases[] = {{65535, -1, -1, 255}, {200, 200, -56, 200},    {-5, -5, -5, 0},
               {300, 300, 44, 255},  {32768, -32768, 0, 255}, {127, 127, 127, 127}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(TBMFont::SignedShort(c.v), c.signedShort);
    EXPECT_EQ(TBMFont::SignedByte(c.v), c.signedByte);
    EXPECT_EQ(TBMFont::ClipByte(c.v), c.clipByte);
  }
}

// Broken files load as an empty font: nothing found, measured or drawn.
TEST_F(BMFontLoad, BrokenFilesLoadEmpty) {
  const fnt::Font good = sampleFont(3);
  const auto b = fnt::blocks(good);
  // Appends a block with a freely chosen size field, written as given, without the 4 that
  // serialize() adds for version 2. Content plus the closing 0 follow it, so a declared size of
  // content + 2 is one byte more than the file has.
  const auto withSize = [&](int version, const fnt::Block& block, int64_t size) {
    fnt::Bytes out = fnt::serialize(version, {b[0], b[1]}, false);
    fnt::put8(out, block.type);
    fnt::put32(out, size);
    out.insert(out.end(), block.content.begin(), block.content.end());
    fnt::put8(out, 0);
    return out;
  };
  // The page count follows the names so that the last one counts too: in the ".." case a valid
  // first page does not save the font.
  const auto withPageNames = [&](std::vector<std::string> names) {
    fnt::Font f = good;
    f.pageNames = std::move(names);
    f.pages = static_cast<int>(f.pageNames.size());
    return fnt::build(f);
  };
  fnt::Bytes shortFile = fnt::build(good);
  // The closing 0 and the kerning block (5 + 2 * 10) take 26 bytes, so cutting 30 also removes 4
  // bytes of the last character record.
  shortFile.resize(shortFile.size() - 30);

  const struct {
    const char* what;
    fnt::Bytes bytes;
    int version;
  } cases[] = {
      {"wrong magic", {'B', 'M', 'G', 3, 1, 0, 0, 0, 0, 0}, 0},
      {"unknown version", {'B', 'M', 'F', 4, 1, 0, 0, 0, 0, 0}, 4},
      {"empty file", {}, 0},
      {"negative block size", withSize(3, b[3], -20), 3},
      {"block size far past the end", withSize(3, b[3], 0x7FFFFFFF), 3},
      {"block size one past the end", withSize(3, b[3], b[3].content.size() + 2), 3},
      {"version 2 size below its own 4 bytes", withSize(2, b[3], 2), 2},
      {"file cut inside a block", shortFile, 3},
      {"page name with a folder", withPageNames({"../page0.png"}), 3},
      {"page name with a backslash", withPageNames({"sub\\page0.png"}), 3},
      {"absolute page name", withPageNames({"/etc/passwd"}), 3},
      {"page name ..", withPageNames({"page0.png", ".."}), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto font = load(c.bytes);
    EXPECT_EQ(font->BMFVersion, c.version);
    expectEmpty(*font);
    EXPECT_EQ(font->TextWidth("AB"), 0);
    EXPECT_EQ(font->TextHeight("AB"), 0);
    font->DrawText("AB", 10, 10);
  }
  expectEmpty(*TBMFont::Create(folder.dir(), "missing.fnt"));
}

TEST_F(BMFontLoad, PageCountIsCappedAndMissingPagesStayEmpty) {
  fnt::Font f = sampleFont(3);
  // 60000 still fits the 16-bit field, so the cap is the loader's doing and not a truncated
  // number.
  f.pages = 60000;
  f.pageNames = {"page0.png", "", "absent.png"};
  const auto font = load(fnt::build(f));
  EXPECT_EQ(font->Pages, 256);
  ASSERT_EQ(font->BMFImage.size(), 256u);
  EXPECT_TRUE(font->BMFImage[0]);
  // An empty name or an absent file keeps its slot as a null image, so later pages do not shift.
  EXPECT_FALSE(font->BMFImage[1]);
  EXPECT_FALSE(font->BMFImage[2]);
  EXPECT_EQ(font->ImageW.size(), 256u);

  f.flags = 1;  // packed: 64 pages of four channels fill the one-byte page index
  EXPECT_EQ(load(fnt::build(f))->Pages, 256);
}

}  // namespace
