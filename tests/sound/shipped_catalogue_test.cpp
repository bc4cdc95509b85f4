#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sound_fixture.h"

namespace {

// The shipped data/globalSnd.dat against every sound the game asks for: a
// sound missing from the catalogue would be silent without a word.
class ShippedCatalogue : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_TRUE(plat::changeDir(VANTORRA_SOURCE_DIR "/game"));
    plat::headless::clearMessages();
    globalSnd.setup();
  }
};

std::vector<std::string> numbered(const std::string& stem, int from, int to) {
  std::vector<std::string> ids;
  for (int n = from; n <= to; ++n) ids.push_back(stem + std::to_string(n));
  return ids;
}

TEST_F(ShippedCatalogue, EveryEffectThatTheGamePlaysIsThereAndLoads) {
  std::vector<std::string> ids = {"match-cards",   "deck",           "restore",
                                  "good2",         "perfect",        "gwizdek-begin",
                                  "spec-card-use", "spec-card-over", "spec-card-find",
                                  "card-random",   "window-show",    "window-hide"};
  for (const auto& group :
       {numbered("click-", 1, 2), numbered("kick", 0, 4), numbered("bad", 0, 5),
        numbered("good", 0, 2), numbered("start-", 1, 2), numbered("gwizdek", 0, 1)})
    ids.insert(ids.end(), group.begin(), group.end());
  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    auto effect = globalSnd.getSoundData(id);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->snd) << effect->url;
    EXPECT_GT(plat::soundLength(effect->snd), 20);
  }
}

// Only entries 1 to 9 ever get a sound, and a level draws entries 1 to 7 by
// place: nine tracks, each loading and looping, serve every request the game
// makes. A level may draw the tables' or the menu's music (entries 6 and 7),
// never the win's or the loss's.
TEST_F(ShippedCatalogue, NineTracksServeEveryRequestTheGameMakes) {
  ASSERT_EQ(globalSnd.musics.size(), 9u);
  for (int n = 1; n <= 9; ++n) globalSnd._setupExctMusic(n);
  EXPECT_TRUE(plat::headless::messages().empty());
  const struct {
    const char* id;
    int entry;
  } cases[] = {{"level-1", 1},     {"level-2", 2},   {"level-3", 3},
               {"level-4", 4},     {"level-5", 5},   {"tabs", 6},
               {"main-menu-1", 7}, {"match-win", 8}, {"match-lost", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto track = globalSnd.getMusicData(c.id);
    ASSERT_TRUE(track);
    EXPECT_EQ(track, globalSnd.musics[static_cast<size_t>(c.entry - 1)]);
    ASSERT_TRUE(track->snd);
    EXPECT_EQ(track->loop, 1);
    // Long enough not to tire the ear at once, short enough to stream cheaply.
    EXPECT_GT(plat::soundLength(track->snd), 15000);
  }
  // Each of the level's seven draws plays a track, and none the win's or the loss's.
  std::set<std::string> drawn;
  for (int seed = 1; seed <= 60; ++seed) {
    plat::seedRnd(seed);
    globalSnd.newMusicData = nullptr;
    globalSnd.playLevelMusic();
    ASSERT_TRUE(globalSnd.newMusicData);
    drawn.insert(globalSnd.newMusicData->id);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"level-1", "level-2", "level-3", "level-4", "level-5",
                                          "tabs", "main-menu-1"}));
}

TEST_F(ShippedCatalogue, BothVoicesSpeakEveryCommentTheGameCanDraw) {
  for (int c = 1; c <= 6; ++c) globalSnd._setupExctComments(c);
  struct Case {
    const TSoundList* list;
    std::vector<std::string> ids;  // after the voice prefix
  } cases[] = {{&globalSnd.introFeedbacks, numbered("intro-", 1, 5)},
               {&globalSnd.goalFeedbacks, numbered("goal-", 1, 5)},
               {&globalSnd.beginFeedbacks, numbered("begin-", 1, 6)},
               {&globalSnd.badFeedbacks, {"bad-1", "bad-5", "bad-7"}},
               {&globalSnd.goodFeedbacks, {"good-1"}},
               {&globalSnd.neutralFeedbacks, {"neutral-1"}}};
  for (const char* voice : {"", "orvan-"}) {
    for (const auto& c : cases) {
      for (const auto& id : c.ids) {
        SCOPED_TRACE(voice + id);
        auto clip = globalSnd.getCommentData(voice + id, c.list);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->snd) << clip->url;
      }
    }
  }
  // Every clip of the catalogue loads, and none is an effect's id.
  for (const auto& clip : globalSnd.comments) {
    EXPECT_TRUE(clip->snd) << clip->id;
    EXPECT_FALSE(globalSnd.getSoundData(clip->id)) << clip->id;
  }
}

}  // namespace
