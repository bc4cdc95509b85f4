#include <algorithm>

#include "effects/captionimg.h"
#include "effects_fixture.h"

namespace {

class Captions : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    setupCaptions();
  }
  void TearDown() override {
    setupCaptions();  // the shipped images again for the next test
    EffectsTest::TearDown();
  }

  static int w(const plat::ImagePtr& img) { return img ? plat::imageWidth(img) : 0; }

  // Frames of the caption list, the clock moving 16 ms a frame, until the
  // caption has left it; the frames taken (limit + 1 when it stays).
  static int framesUntilGone(const TCaptionPtr& c, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      plat::delay(16);
      _updateCaptions(nullptr);
      if (std::find(captionsList.begin(), captionsList.end(), c) == captionsList.end()) return i;
    }
    return limit + 1;
  }
};

}  // namespace

// The row (plus, digits, 10 px, label) stays between x 50 and 950.
TEST_F(Captions, AScoreCaptionKeepsItsRowOnTheTable) {
  const int digits =
      w(TTextCaption::cyfry[1]) + w(TTextCaption::cyfry[5]) + w(TTextCaption::cyfry[0]);
  const int points = w(TTextCaption::plus) + digits + 10 + w(TTextCaption::texty[kLabelPoints]);
  const int bare = w(TTextCaption::plus) + digits + 10;
  ASSERT_GT(digits, 0);
  ASSERT_GT(w(TTextCaption::texty[kLabelPoints]), 0);
  struct Case {
    int label;
    float x;
    float expectX;
  } cases[] = {{kLabelPoints, 20, 50},
               {kLabelPoints, 400, 400},
               {kLabelPoints, 940, static_cast<float>(950 - points)},
               {9, 940, static_cast<float>(950 - bare)},  // no label, no label width
               {8, 940, static_cast<float>(950 - bare)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SCOPED_TRACE(c.x);
    auto caption = createTextCaption(c.label, 150, c.x, 300, 0, nullptr);
    EXPECT_EQ(caption->x, c.expectX);
    ASSERT_EQ(caption->valueList.size(), 3u);
    EXPECT_EQ(caption->valueList[0], TTextCaption::cyfry[1]);
    EXPECT_EQ(caption->valueList[2], TTextCaption::cyfry[0]);
  }
}

// It rises 0.1 px and fades 0.01 a frame; the step that lands its alpha on 0
// removes it.
TEST_F(Captions, AScoreCaptionRisesFadesAndLeavesWhenInvisible) {
  auto caption = createTextCaption(kLabelPoints, 50, 400, 300, 0, nullptr);
  _updateCaptions(nullptr);
  EXPECT_FLOAT_EQ(caption->y, 299.9f);
  EXPECT_FLOAT_EQ(caption->a, 0.99f);
  const int frames = framesUntilGone(caption);
  EXPECT_GE(frames, 98);
  EXPECT_LE(frames, 101);
  EXPECT_EQ(caption->a, 0);
}

TEST_F(Captions, AnAlphaAlreadyOnItsTargetDoesNotEndTheCaption) {
  auto c = std::make_shared<TCaption>();
  c->a = c->da = 0.5f;
  c->dsx = c->dsy = 1;
  c->list = &captionsList;
  captionsList.push_back(c);
  EXPECT_EQ(framesUntilGone(c, 50), 51);
  // Landing exactly on the target ends it in that very step.
  c->a = 0.6f;
  c->aSpeed = 0.1f;
  EXPECT_EQ(framesUntilGone(c, 50), 1);
}

// Fully shown after about 100 frame units, then gone `time` ms later even
// though its alpha has long reached 0.
TEST_F(Captions, AnImageCaptionLeavesItsTimeAfterItWasFullyShown) {
  auto c = createImageCaption(TImgCaption::image[captionimg::goal], 512, 184, 2000, nullptr);
  int frames = 0, shownAt = 0;
  while (frames < 400 &&
         std::find(captionsList.begin(), captionsList.end(), c) != captionsList.end()) {
    plat::delay(16);
    _updateCaptions(nullptr);
    ++frames;
    if (shownAt == 0 && c->dp == 0) shownAt = plat::millisecs();
    if (frames == 10) {
      EXPECT_NEAR(c->sx, 1.2f, 1e-5) << "shrinking from 1.4";
      EXPECT_NEAR(c->a, 0.1f, 1e-5) << "fading in";
    }
  }
  ASSERT_GT(shownAt, 0);
  EXPECT_NEAR(shownAt, 100 * 16, 3 * 16);
  EXPECT_GE(plat::millisecs() - shownAt, 2000);
  EXPECT_LE(plat::millisecs() - shownAt, 2016);
  EXPECT_EQ(c->a, 0);
}

// A deadline shorter than the spin-in stops the spin there; the picture
// then fades and shrinks from full alpha and size.
TEST_F(Captions, ASpinningCaptionStopsAtItsDeadlineAndFades) {
  auto c = createSpecImageCaption(TImgCaption::image[captionimg::win1], 512, 384, 500, nullptr);
  for (int i = 0; i < 32; ++i) {
    plat::delay(16);
    _updateCaptions(nullptr);
  }
  EXPECT_EQ(c->dp, 0);
  EXPECT_EQ(c->rSpeed, 0);
  EXPECT_EQ(c->r, 0);
  EXPECT_LT(c->p, 1) << "stopped before its spin-in was over";
  EXPECT_NEAR(c->a, 1 - 0.04f, 1e-5);
  EXPECT_NEAR(c->sx, 1 - 0.02f, 1e-5);
  const int frames = framesUntilGone(c);
  EXPECT_GE(frames, 23);
  EXPECT_LE(frames, 25);
}

TEST_F(Captions, TextCaptionsComeBackOntoTheScreen) {
  const auto font = plat::getImageFont();
  plat::setImageFont(font);
  const float half = static_cast<float>(plat::textWidth("SEQUENCE x4")) / 2;
  struct Case {
    float x, y, ex, ey;
  } cases[] = {{300, -5, 300, 15},
               {0, 200, 15 + half, 200},
               {1020, 200, 1024 - 15 - half, 200},
               {300, 800, 300, 768 - 15}};
  for (const auto& c : cases) {
    auto caption = createSequenceCaption("SEQUENCE x4", c.x, c.y, font, nullptr);
    EXPECT_EQ(caption->x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(caption->y, c.ey) << c.x << "," << c.y;
  }
}

// Missing pictures make captions that draw nothing, never a crash; the
// score caption leaves out what is missing from its row.
TEST_F(Captions, MissingPicturesAreSkipped) {
  TTextCaption::plus = nullptr;
  TTextCaption::cyfry[5] = nullptr;
  const int expected = w(TTextCaption::cyfry[1]) + w(TTextCaption::cyfry[0]) + 10 +
                       w(TTextCaption::texty[kLabelPoints]);
  auto score = createTextCaption(kLabelPoints, 150, 940, 300, 0, nullptr);
  EXPECT_EQ(score->x, 950 - expected);
  createImageCaption(nullptr, 512, 184, 100, nullptr);
  createSpecImageCaption(nullptr, 512, 384, 100, nullptr);
  for (int i = 0; i < 300 && !captionsList.empty(); ++i) {
    plat::delay(16);
    _updateCaptions(nullptr);
    _drawCaptions(nullptr);
  }
  EXPECT_TRUE(captionsList.empty());
}
