/*
 * Tests a font from the game's own data instead of a generated one. The first test checks its
 * header values, some characters and that each rectangle stays on the page; the second draws it in
 * several alignments, at double scale and with a shadow, then inspects the captured frame. Scale,
 * colour and virtual resolution are global state, so the order of calls in the second test
 * matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "fonts/aspect.h"
#include "fonts/bmfont.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/pixmap.h"
#include "platform/temp_dir.h"

namespace {

const std::string kFonts = std::string(VANTORRA_SOURCE_DIR) + "/game/gfx/fonts/";

TEST(ShippedFont, LoadsWithItsPage) {
  plat::startup(plat::BackendKind::Headless);
  const auto font = TBMFont::Create(kFonts, "whitesmall_22.fnt");
  EXPECT_EQ(font->BMFVersion, 3);
  EXPECT_EQ(font->FontSize, 22);
  EXPECT_EQ(font->Pages, 1);
  EXPECT_EQ(font->Packed, 0);
  ASSERT_EQ(font->BMFImage.size(), 1u);
  ASSERT_TRUE(font->BMFImage[0]);
  EXPECT_EQ(font->ImageW[0], plat::imageWidth(font->BMFImage[0]));
  // The last two codes lie above 255, outside the range of the ASCII table.
  for (int code : {0x20, 0x30, 0x41, 0x7A, 0x7E, 0xE9, 0x141, 0x20AC})
    EXPECT_GE(font->FindChar(code), 0);
  // Every character lies on the page.
  for (size_t i = 0; i < font->Id.size(); ++i) {
    EXPECT_LE(font->X[i] + font->Width[i], plat::imageWidth(font->BMFImage[0])) << font->Id[i];
    EXPECT_LE(font->Y[i] + font->Height[i], plat::imageHeight(font->BMFImage[0])) << font->Id[i];
  }
  EXPECT_GT(font->TextWidth("Vantorra"), 60);
  // Two lines of FontSize 22.
  EXPECT_FLOAT_EQ(font->TextHeight("a\nb"), 44);
}

// Draws the shipped font into a letterboxed wide display and saves the frame
// as a PNG in a folder of this run's own.
TEST(ShippedFont, FrameCapture) {
  plat::startup(plat::BackendKind::Headless);
  ASSERT_TRUE(plat::graphics(1280, 800));
  plat::setScale(1, 1);
  plat::setBlend(plat::Blend::Alpha);
  plat::setAlpha(1);
  // The shadow pages are built first: building them reads the back buffer
  // back, which is exact only while drawing is 1:1.
  const auto left = TBMFont::Create(kFonts, "whitesmall_22.fnt");
  const auto centre = TBMFont::Create(kFonts, "whitesmall_22.fnt");
  const auto right = TBMFont::Create(kFonts, "whitesmall_22.fnt");
  const auto shadowed = TBMFont::Create(kFonts, "whitesmall_22.fnt");
  // Must come before SetAspectResolution, which scales drawing by 800 / 768 and so ends the 1:1
  // mapping.
  shadowed->CreateShadow(4, 200);
  shadowed->ShadowX = 3;
  shadowed->ShadowY = 3;

  SetAspectColor(0, 0, 0);
  SetAspectResolution(1024, 768, 3);
  plat::setClsColor(30, 110, 45);
  AspectCls();
  plat::setColor(40, 130, 55);
  for (int x = 0; x < 1024; x += 128) plat::drawRect(static_cast<float>(x), 0, 64, 768);

  centre->Align = 0;
  shadowed->Align = 0;
  right->Align = 1;
  plat::setColor(255, 255, 255);
  left->DrawText("Group C: Vantorra 2:1 Ostland\nFree kick! Penalty? (x3) \xE2\x82\xAC 100", 40,
                 40);
  centre->DrawText("ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz 0123456789", 512, 160);
  // The plain letter d is written as \x64 because d is also a hex digit and would be read as part
  // of the escape before it.
  right->DrawText("\xC3\x89t\xC3\xA9 \xC5\x81\xC3\xB3\x64\xC5\xBA \xC3\x91 \xC3\x9C\xC3\x9F", 984,
                  280);
  plat::setColor(255, 220, 60);
  plat::setScale(2, 2);
  centre->DrawText("GOAL!", 512, 360);
  // The scale would otherwise carry over to the shadowed text.
  plat::setScale(1, 1);

  plat::setColor(255, 255, 255);
  shadowed->DrawText("Shadowed: the next match starts soon", 512, 500);

  const auto frame = plat::grabFramebuffer();
  const TempDir out;
  ASSERT_FALSE(out.path().empty());
  EXPECT_TRUE(plat::savePixmapPNG(*frame, out / "shipped_font.png"));

  // Left and right borders, and white and dark pixels where text was drawn.
  EXPECT_EQ(frame->readPixel(20, 400), 0xFF000000u);
  // The area is 1024 * 800 / 768, about 1067 pixels wide, which leaves about 107 on each side; 20
  // and 1260 are well inside those borders.
  EXPECT_EQ(frame->readPixel(1260, 400), 0xFF000000u);
  // The window covers the two left-aligned lines and lies inside the area, so black borders are
  // not counted. Both background greens, 110 and 130, are above the limit of 60, so only dark
  // pixels of the text pass.
  int white = 0, dark = 0;
  for (int y = 40; y < 90; ++y)
    for (int x = 140; x < 500; ++x) {
      const uint32_t p = frame->readPixel(x, y);
      if ((p & 0xFFFFFF) == 0xFFFFFF) ++white;
      if (((p >> 8) & 0xFF) < 60) ++dark;
    }
  EXPECT_GT(white, 200);
  EXPECT_GT(dark, 200);
  plat::endGraphics();
}

}  // namespace
