/*
 * Checks how flash spots are read from a file, what happens when there are none, and how one flash
 * changes from creation to removal. The spot list and the list of live flashes are static members
 * of TFlashEffect, so the cases set the spots they need before creating a flash. Time advances
 * only through the frames the tests present.
 */
#include "screens/flasheffect.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "menufixture.h"
#include "platform/system.h"

namespace {

using FlashTest = MenuTest;

TEST_F(FlashTest, SpotsFile) {
  struct Case {
    const char* name;
    const char* text;
    // The expected length follows i, not the number of spot lines: i = 1 with two lines gives one
    // spot, i = -4 gives none.
    std::vector<std::pair<float, float>> spots;
  } cases[] = {
      {"two spots",
       "spots {\n\ti = 2\n\tspot1 = 10, 20\n\tspot2 = 30.9, 40\n}\n",
       {{10, 20}, {30.9f, 40}}},
      {"a missing entry is (0, 0)",
       "spots {\n\ti = 3\n\tspot1 = 1, 2\n\tspot2 = 3, 4\n}\n",
       {{1, 2}, {3, 4}, {0, 0}}},
      {"entries above the count are ignored",
       "spots {\n\ti = 1\n\tspot1 = 5, 6\n\tspot2 = 7, 8\n}\n",
       {{5, 6}}},
      {"a negative count", "spots {\n\ti = -4\n\tspot1 = 5, 6\n}\n", {}},
  };
  const std::string path = home_ + "/spots.dat";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadSpots opens the file.
    std::ofstream(path) << c.text;
    TFlashEffect::loadSpots(path);
    ASSERT_EQ(TFlashEffect::spots.size(), c.spots.size());
    for (size_t i = 0; i < c.spots.size(); ++i) {
      EXPECT_FLOAT_EQ(TFlashEffect::spots[i].x, c.spots[i].first);
      EXPECT_FLOAT_EQ(TFlashEffect::spots[i].y, c.spots[i].second);
    }
  }
  TFlashEffect::loadSpots(home_ + "/missing.dat");
  EXPECT_TRUE(TFlashEffect::spots.empty());
}

// Without spots a flash has nowhere to be: none is made, and the screens' timers go on.
TEST_F(FlashTest, NoSpotsNoFlash) {
  const auto kept = TFlashEffect::spots;
  TFlashEffect::spots.clear();
  EXPECT_EQ(TFlashEffect::getRandomSpot(), nullptr);
  TFlashEffect::CreateFlash(10);
  EXPECT_TRUE(TFlashEffect::flashesList.empty());
  plat::flip();  // the clock leaves 0
  mainMenu.nextFlash = 0;
  mainMenu._updateFlashes();
  EXPECT_TRUE(TFlashEffect::flashesList.empty());
  EXPECT_GT(mainMenu.nextFlash, 0);
  TFlashEffect::spots = kept;
}

// A flash waits out its delay unchanged, then brightens to 1.1, fades to 0 and leaves the list
// in about 28 frames.
TEST_F(FlashTest, LifeOfAFlash) {
  // With a single spot the random choice can only give (100, 200).
  TFlashEffect::spots = {createSimpleDim(100, 200)};
  TFlashEffect::CreateFlash(400);
  ASSERT_EQ(TFlashEffect::flashesList.size(), 1u);
  // This handle is still read after the flash has left the list.
  auto flash = TFlashEffect::flashesList.front();
  EXPECT_EQ(flash->x, 100);
  EXPECT_EQ(flash->y, 200);
  EXPECT_FLOAT_EQ(flash->a, 0.5f);
  int frames = 0;
  float peak = 0;
  // The cap of 200 frames ends the loop if the flash never leaves; the emptiness check below then
  // fails.
  while (!TFlashEffect::flashesList.empty() && frames < 200) {
    plat::flip();
    deltaUpdate();
    TFlashEffect::updateAll();
    if (plat::millisecs() < 400) {
      EXPECT_FLOAT_EQ(flash->a, 0.5f);
    }
    peak = std::max(peak, flash->a);
    ++frames;
  }
  EXPECT_TRUE(TFlashEffect::flashesList.empty());
  EXPECT_FLOAT_EQ(peak, 1.1f);
  // A run of 52 frames gives 28 here; 50 to 54 frames pass.
  const int alive = frames - 24;  // 400 ms are 24 frames
  EXPECT_GE(alive, 26);
  EXPECT_LE(alive, 30);
  EXPECT_GE(flash->s, 0.6f);
}

}  // namespace
