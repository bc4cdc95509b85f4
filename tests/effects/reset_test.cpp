#include "effects/effectsreset.h"
#include "effects_fixture.h"

// The fixtures of every subsystem start from the effects' reset: an effect
// left in any of the lists would be updated and drawn into the next test.
TEST_F(EffectsTest, TheResetDropsEveryEffectUnderWay) {
  setupParticles();
  TKonfetti::setup();
  createImageCaption(nullptr, 512, 384, 1000, nullptr);
  createParticle_1(100, 100);
  createEmitter(1, 10, 20, 0, 50, 300, std::nullopt, nullptr);
  TKonfetti::createNew();
  ASSERT_FALSE(captionsList.empty());
  ASSERT_FALSE(particlesList.empty());
  ASSERT_FALSE(emittersList.empty());
  ASSERT_FALSE(TKonfetti::konfettiList.empty());

  resetEffects();
  EXPECT_TRUE(captionsList.empty());
  EXPECT_TRUE(particlesList.empty());
  EXPECT_TRUE(emittersList.empty());
  EXPECT_TRUE(TKonfetti::konfettiList.empty());
}
