#include <functional>

#include "effects/captionimg.h"
#include "effects_fixture.h"
#include "platform/renderer.h"

namespace {

using Placement = EffectsTest;

// Draws one effect alone at (x, y) and reads the picture around it.
plat::PixmapPtr drawnAt(const std::function<void(float, float)>& draw, float x, float y) {
  plat::setClsColor(0, 0, 0);
  plat::cls();
  draw(x, y);
  return plat::grabPixmap(340, 240, 360, 160);
}

bool samePicture(const plat::PixmapPtr& a, const plat::PixmapPtr& b) {
  for (int y = 0; y < a->height(); ++y)
    for (int x = 0; x < a->width(); ++x)
      if (a->readPixel(x, y) != b->readPixel(x, y)) return false;
  return true;
}

}  // namespace

// A particle and a caption are drawn where they are: a fraction of a pixel
// moves the picture, rather than being rounded away.
TEST_F(Placement, EffectsAreDrawnAtTheirExactPosition) {
  setupParticles();
  setupCaptions();
  const struct {
    const char* what;
    std::function<void(float, float)> draw;
  } cases[] = {
      {"a particle",
       [](float x, float y) {
         auto p = createParticle(0, x, y, x, y, x, y, createRGB(255, 255, 255), 1, 1, 1, 1, 0, 0,
                                 plat::Blend::Alpha, 0, 1000, nullptr);
         p->draw();
         particlesList.clear();
       }},
      {"a score caption",
       [](float x, float y) {
         auto c = createTextCaption(kLabelPoints, 150, x, y, 0, nullptr);
         c->x = x;  // as it stands after rising: no step moves it back to whole pixels
         c->y = y;
         c->a = 1;
         c->draw();
         captionsList.clear();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto whole = drawnAt(c.draw, 400, 300);
    EXPECT_TRUE(samePicture(whole, drawnAt(c.draw, 400, 300)));  // the picture itself is steady
    EXPECT_FALSE(samePicture(whole, drawnAt(c.draw, 400.25f, 300.25f)));
  }
}
