#include <gtest/gtest.h>

#include <algorithm>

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

// A level draws its music from the first seven entries: all seven are level
// tracks, so no level plays the menu's or the tables' music, and the tracks
// the game asks for by name come after them. The loading steps load eleven
// entries; every track loads and loops.
TEST_F(ShippedCatalogue, SevenLevelTracksComeFirstThenTheNamedOnesAndAllLoad) {
  ASSERT_GE(globalSnd.musics.size(), 7u);
  EXPECT_EQ(globalSnd.musics.size(), 11u);
  for (size_t n = 1; n <= globalSnd.musics.size(); ++n)
    globalSnd._setupExctMusic(static_cast<int>(n));
  EXPECT_TRUE(plat::headless::messages().empty());
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(globalSnd.musics[static_cast<size_t>(n - 1)]->id, "level-" + std::to_string(n));
  }
  for (const char* id : {"main-menu-1", "tabs", "match-win", "match-lost"}) {
    SCOPED_TRACE(id);
    auto track = globalSnd.getMusicData(id);
    ASSERT_TRUE(track);
    const auto at = std::find(globalSnd.musics.begin(), globalSnd.musics.end(), track) -
                    globalSnd.musics.begin();
    EXPECT_GE(at, 7);
  }
  for (const auto& track : globalSnd.musics) {
    SCOPED_TRACE(track->id);
    EXPECT_TRUE(track->snd);
    EXPECT_EQ(track->loop, 1);
    // Long enough not to tire the ear at once, short enough to stream cheaply.
    EXPECT_GT(plat::soundLength(track->snd), 15000);
  }
  // Every draw of a level's music plays a level track.
  for (int seed = 1; seed <= 40; ++seed) {
    plat::seedRnd(seed);
    globalSnd.playLevelMusic();
    ASSERT_TRUE(globalSnd.newMusicData);
    EXPECT_EQ(globalSnd.newMusicData->id.rfind("level-", 0), 0u) << globalSnd.newMusicData->id;
  }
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
