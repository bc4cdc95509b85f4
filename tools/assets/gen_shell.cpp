// The shell's pictures, layout and texts: the loading screen (background and
// its unlit and lit progress dots), the options overlay (panel, volume bar and
// knob, check boxes, plus and minus buttons and its layout file) and the pause
// text.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "assets.h"
#include "cardart.h"
#include "paint.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"
#include "platform/pixmap.h"
#include "shellbase/options_layout.h"

namespace {

using paint::argb;
using paint::mix;
using paint::Rgb;
using paint::roundedBox;

// A shaded ball: a light spot up left, a darker rim.
plat::PixmapPtr ball(int size, Rgb light, Rgb dark, Rgb rim) {
  auto p = std::make_shared<plat::Pixmap>(size, size);
  p->clear(0);
  // The radius stops one pixel short of the edge, so the softened outline fits inside the picture:
  // size 20 gives a centre of 10 and a radius of 9.
  const double c = size / 2.0, r = size / 2.0 - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double d = std::hypot(dx, dy) - r;
      // d is the distance to the outline, negative inside. Coverage falls over one pixel across
      // it: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      // The lightest point lies 0.35 r left of and above the centre, and the shade grows with the
      // distance from it, reaching full dark at 1.6 r.
      const double spot = std::hypot(dx + r * 0.35, dy + r * 0.35) / (r * 1.6);
      Rgb col = mix(light, dark, std::clamp(spot, 0.0, 1.0));
      // The rim colour fades in between d = -2 and d = -1 and is pure from there outwards.
      col = mix(col, rim, std::clamp(d + 2.0, 0.0, 1.0));
      p->writePixel(x, y, argb(col, cover));
    }
  return p;
}

// The art's titles keep the face the display font is made from, with its
// own metrics: the game's copy is changed for the texts it places.
plat::ImageFontPtr font(const assets::Context&, int size) { return cardart::font(size, true); }

// The font is set before the text is measured because textWidth takes no font of its own. Half the
// width comes off cx, so a text 200 wide centred on 512 starts at 412. The font stays set
// afterwards, and y is passed on unchanged.
void centredText(const plat::ImageFontPtr& f, const std::string& text, float cx, float y) {
  plat::setImageFont(f);
  plat::drawText(text, cx - static_cast<float>(plat::textWidth(text)) / 2, y);
}

// The loading screen's background: a floodlit pitch seen from above, striped
// in two greens, with its markings and the title.
bool loadingBack(const assets::Context& context) {
  auto title = font(context, 96);
  auto small = font(context, 30);
  // Both fonts are checked before anything is drawn, so a missing font ends the job without
  // writing a picture.
  if (!title || !small) {
    std::fprintf(stderr, "cannot load DejaVu Sans Condensed Bold (fonts-dejavu-core)\n");
    return false;
  }
  auto p = context.renderOpaque(1024, 768, 0x1c6b30, [&] {
    for (int i = 0; i < 12; ++i) {
      // Even stripes are left as the background green given to renderOpaque; only the odd ones are
      // painted.
      if (i % 2 == 0) continue;
      plat::setColor(34, 122, 56);
      // Multiplying before the integer division keeps the rounding from adding up: stripe 11
      // starts at 938, where 11 times a rounded 85 would give 935.
      plat::drawRect(static_cast<float>(i * 1024 / 12), 0, 1024.0f / 12, 768);
    }
    // Floodlight: lighter towards the middle.
    for (int ring = 0; ring < 24; ++ring) {
      plat::setColor(255, 255, 240);
      // The ovals shrink from radius 700 to 102 and lie over each other, so the faint layers add
      // up: under all 24 of them the middle is about 25 percent of the way to the light colour.
      plat::setAlpha(0.012f);
      const float r = 700.0f - ring * 26.0f;
      plat::drawOval(512 - r, 384 - r * 0.75f, 2 * r, 1.5f * r);
    }
    // This replaces the faint alpha of the rings and holds for all the markings. Where two strokes
    // overlap the paint is laid twice and looks a little stronger.
    plat::setAlpha(0.55f);
    plat::setColor(235, 245, 235);
    const float lw = 4;
    plat::drawRect(60, 60, 904, lw);
    plat::drawRect(60, 704, 904, lw);
    plat::drawRect(60, 60, lw, 648);
    plat::drawRect(960, 60, lw, 648);
    plat::drawRect(510, 60, lw, 648);
    for (int k = 0; k < 720; ++k) {
      // Half-degree steps on a radius of 110 are just under one pixel apart, so the 4-pixel
      // squares overlap into an unbroken circle.
      const double a = k * 3.14159265358979 / 360;
      plat::drawRect(static_cast<float>(512 + 110 * std::cos(a)) - 2,
                     static_cast<float>(384 + 110 * std::sin(a)) - 2, lw, lw);
    }
    plat::drawRect(60, 250, 120, lw);
    plat::drawRect(60, 514, 120, lw);
    // The height of 268 takes in both horizontal strokes: from 250 to the lower edge of the one at
    // 514, which is 518.
    plat::drawRect(180, 250, lw, 268);
    plat::drawRect(844, 250, 120, lw);
    plat::drawRect(844, 514, 120, lw);
    plat::drawRect(844, 250, lw, 268);
    // A dark band behind the title.
    plat::setColor(8, 30, 14);
    plat::setAlpha(0.6f);
    plat::drawRect(0, 300, 1024, 150);
    // Full alpha must come back here, or the title and the loading text would be as see-through as
    // the band.
    plat::setAlpha(1);
    plat::setColor(20, 20, 20);
    // The dark copy goes first, three pixels right and down, so that the gold one covers it and
    // leaves only a shadow.
    centredText(title, "VANTORRA", 515, 313);
    plat::setColor(255, 214, 90);
    centredText(title, "VANTORRA", 512, 310);
    plat::setColor(230, 240, 230);
    centredText(small, "Loading...", 512, 630);
  });
  return p && context.saveJPEG(*p, "gfx/gui/loading/back.jpg", 90);
}

// The options panel: a dark, slightly see-through board with a light border.
plat::PixmapPtr panel(int w, int h) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = roundedBox(x + 0.5, y + 0.5, w, h, 24);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const double t = static_cast<double>(y) / h;
      Rgb c = mix(Rgb{22, 70, 36}, Rgb{8, 34, 16}, t);
      // The border fades in between 4 and 3 pixels inside the edge, then stays solid to the
      // outline. Alpha comes from the edge coverage alone, so the inside of the board is opaque.
      c = mix(c, Rgb{220, 200, 120}, std::clamp(d + 4.0, 0.0, 1.0));
      p->writePixel(x, y, argb(c, cover));
    }
  return p;
}

// The volume bar: a sunken groove that fills from dark to light green.
plat::PixmapPtr bar(int w, int h) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A corner radius of half the height turns both ends into half circles.
      const double d = roundedBox(x + 0.5, y + 0.5, w, h, h / 2.0);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      // The gradient runs along the whole width, so a column's colour depends on its place in the
      // bar and not on any volume.
      Rgb c = mix(Rgb{30, 60, 34}, Rgb{150, 220, 120}, static_cast<double>(x) / w);
      c = mix(c, Rgb{4, 16, 8}, std::clamp(d + 2.0, 0.0, 1.0) * 0.8);
      // The shade over the top third makes the groove look sunken. The division is whole: a height
      // of 20 would darken rows 0 to 5. It follows the rim, so it darkens that too.
      if (y < h / 3) c = mix(c, Rgb{0, 0, 0}, 0.3);
      p->writePixel(x, y, argb(c, cover));
    }
  return p;
}

// The knob: a small upright rounded block in gold.
plat::PixmapPtr knob(int w, int h) {
  auto p = std::make_shared<plat::Pixmap>(w, h);
  p->clear(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = roundedBox(x + 0.5, y + 0.5, w, h, 5);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      Rgb c = mix(Rgb{255, 232, 140}, Rgb{190, 120, 20}, static_cast<double>(y) / h);
      c = mix(c, Rgb{90, 50, 8}, std::clamp(d + 2.0, 0.0, 1.0));
      p->writePixel(x, y, argb(c, cover));
    }
  return p;
}

// A check box, ticked or empty.
plat::PixmapPtr checkBox(int size, bool ticked) {
  auto p = std::make_shared<plat::Pixmap>(size, size);
  p->clear(0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = roundedBox(px, py, size, size, 6);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      Rgb c = mix(Rgb{240, 240, 228}, Rgb{200, 200, 186}, py / size);
      c = mix(c, Rgb{40, 60, 40}, std::clamp(d + 3.0, 0.0, 1.0));
      if (ticked) {
        // Two strokes of a tick: from (0.22, 0.52) to (0.42, 0.74) to (0.8, 0.26).
        auto seg = [&](double ax, double ay, double bx, double by) {
          // The parameters are copies, so scaling them from fractions to pixels stays inside this
          // call: at size 36, 0.22 becomes 7.92.
          ax *= size, ay *= size, bx *= size, by *= size;
          const double vx = bx - ax, vy = by - ay;
          // t is the nearest point's place along the stroke. Clamping it to 0..1 measures from the
          // end points beyond the ends, which rounds them. The stroke must have some length, or
          // this divides by zero.
          const double t =
              std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
          return std::hypot(px - ax - t * vx, py - ay - t * vy);
        };
        // The nearer of the two strokes counts, which joins them at the corner without painting it
        // twice.
        const double dist = std::min(seg(0.22, 0.52, 0.42, 0.74), seg(0.42, 0.74, 0.8, 0.26));
        // Half the stroke's width is 0.09 of the size: at 36 that is 3.24 pixels, so the green is
        // full up to a distance of 2.74 and gone at 3.74.
        c = mix(c, Rgb{30, 140, 50}, std::clamp(size * 0.09 - dist + 0.5, 0.0, 1.0));
      }
      p->writePixel(x, y, argb(c, cover));
    }
  return p;
}

// A round button with a plus or a minus.
plat::PixmapPtr signButton(int size, bool plus) {
  auto p = ball(size, Rgb{255, 226, 120}, Rgb{196, 120, 20}, Rgb{110, 60, 10});
  const double c = size / 2.0, arm = size * 0.26, half = size * 0.07;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Taking absolute distances from the centre folds the sign into one quarter, so one test
      // serves all four arms.
      const double dx = std::abs(x + 0.5 - c), dy = std::abs(y + 0.5 - c);
      // Each value is the distance to the nearest side of its bar, positive inside. The larger of
      // the two joins the bars into a plus; a minus uses the horizontal one alone.
      const double horizontal = std::min(arm - dx, half - dy);
      const double vertical = std::min(half - dx, arm - dy);
      const double inSign =
          std::clamp((plus ? std::max(horizontal, vertical) : horizontal) + 0.5, 0.0, 1.0);
      if (inSign <= 0) continue;
      const uint32_t old = p->readPixel(x, y);
      const double a = ((old >> 24) & 0xff) / 255.0;
      const Rgb base{static_cast<double>((old >> 16) & 0xff),
                     static_cast<double>((old >> 8) & 0xff), static_cast<double>(old & 0xff)};
      // Only the colour moves towards white. The alpha read from the ball is written back, so the
      // button keeps its soft edge.
      p->writePixel(x, y, argb(mix(base, Rgb{255, 255, 255}, inSign), a));
    }
  return p;
}

// The picture names here must match the files that generate saves beside the layout. The title's
// box starts at 232 and is 560 wide, the span of the 560-pixel panel centred on 512.
const char* const kOptionsGuiHead = R"(FONT title {
	URL = ../../fonts/bluehigh.ttf
	SIZE = 44
}

FONT label {
	URL = ../../fonts/bluehigh.ttf
	SIZE = 26
}

BUTTON panel {
	GFX = panel.png
	POSITION = "512 384"
	ACTIVE = false
}

TEXT title {
	POSITION = "232 170 560"
	TXT = "OPTIONS"
	FONT = title
	ALIGN = CENTER
	RGB = "255 214 90"
	SHADOW = "0 0 0"
}

)";

// Each pair of on and off buttons shares one position with one of them hidden: full screen starts
// ticked and mute starts empty. These rows have fixed positions, so moving the bars in
// options_layout.h does not move them.
const char* const kOptionsGuiTail = R"(TEXT screenLabel {
	POSITION = "262 470 300"
	TXT = "Full screen"
	FONT = label
	RGB = "235 240 230"
}

BUTTON on {
	GFX = on.png
	POSITION = "700 484"
}

BUTTON off {
	GFX = off.png
	POSITION = "700 484"
	VISIBLE = false
}

TEXT muteLabel {
	POSITION = "262 520 400"
	TXT = "Mute the match music"
	FONT = label
	RGB = "235 240 230"
}

BUTTON onMute {
	GFX = on.png
	POSITION = "700 534"
	VISIBLE = false
}

BUTTON offMute {
	GFX = off.png
	POSITION = "700 534"
}

BUTTON ok {
	TYP = FSTEP_BUTTON
	GFX = ../buttons/button.png
	POSITION = "512 584"
}

TEXT okCaption {
	POSITION = "412 568 200"
	TXT = "OK"
	FONT = label
	ALIGN = CENTER
	RGB = "255 255 255"
}
)";

// The overlay's layout file. The rows of the three volume bars come from the
// overlay's own numbers (shellbase/options_layout.h): each label stands
// above its bar, the minus and plus buttons of music and sound on its middle
// row.
std::string optionsGui() {
  using namespace optionslayout;
  // The order must follow kBarY, since the same index picks the label and its row.
  const char* const labels[3][2] = {
      {"musicLabel", "Music"}, {"soundLabel", "Sound effects"}, {"commentLabel", "Commentary"}};
  std::string rows;
  for (int bar = 0; bar < 3; ++bar)
    rows += std::string("TEXT ") + labels[bar][0] + " {\n\tPOSITION = \"" +
            std::to_string(kLabelX) + " " + std::to_string(kBarY[bar] - kLabelRise) + " " +
            std::to_string(kLabelW) + "\"\n\tTXT = \"" + labels[bar][1] +
            "\"\n\tFONT = label\n\tRGB = \"235 240 230\"\n}\n\n";
  // Only the first two bars get buttons. Names count from 1, giving minus1 and plus1 for music,
  // minus2 and plus2 for sound, while the picture name carries no number.
  for (int bar = 0; bar < 2; ++bar)
    for (const auto& [name, x] : {std::pair{"minus", kMinusX}, std::pair{"plus", kPlusX}})
      rows += std::string("BUTTON ") + name + std::to_string(bar + 1) + " {\n\tGFX = " + name +
              ".png\n\tPOSITION = \"" + std::to_string(x) + " " + std::to_string(barMiddle(bar)) +
              "\"\n}\n\n";
  return kOptionsGuiHead + rows + kOptionsGuiTail;
}

// Each save stands before "&& ok", so a failure does not stop the later files from being written,
// yet the result stays false.
bool generate(const assets::Context& context) {
  bool ok = loadingBack(context);
  ok = context.savePNG(*ball(20, Rgb{150, 160, 150}, Rgb{60, 70, 62}, Rgb{20, 26, 22}),
                       "gfx/gui/loading/false.png") &&
       ok;
  ok = context.savePNG(*ball(20, Rgb{255, 240, 150}, Rgb{220, 150, 20}, Rgb{110, 60, 8}),
                       "gfx/gui/loading/true.png") &&
       ok;
  ok = context.savePNG(*panel(560, 480), "gfx/gui/options/panel.png") && ok;
  // The bar and knob take their sizes from the same header as the layout rows, which keeps
  // pictures and positions in step.
  ok = context.savePNG(*bar(optionslayout::kBarW, optionslayout::kBarH),
                       "gfx/gui/options/pasek.png") &&
       ok;
  ok = context.savePNG(*knob(optionslayout::kKnobW, optionslayout::kKnobH),
                       "gfx/gui/options/rect.png") &&
       ok;
  ok = context.savePNG(*checkBox(36, true), "gfx/gui/options/on.png") && ok;
  ok = context.savePNG(*checkBox(36, false), "gfx/gui/options/off.png") && ok;
  ok = context.savePNG(*signButton(34, true), "gfx/gui/options/plus.png") && ok;
  ok = context.savePNG(*signButton(34, false), "gfx/gui/options/minus.png") && ok;
  ok = context.saveText(optionsGui(), "gfx/gui/options/options.gui") && ok;
  ok = context.saveText("GAME PAUSED\n", "txt/gameTexts.txt") && ok;
  return ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(shell, "shell",
                         "loading screen, options overlay (pictures and layout), pause text",
                         generate);
