/*
 * Checks how the sound manager moves from one music track to the next, and how mute and volume
 * changes act on it. The manager holds two channels: the new one fades in as newPer rises to 1,
 * and the old one fades out as oldPer falls. A request moves the sounding track to the old place
 * and starts the new one at volume 0; if nothing sounds, there is no old track to fade. The fades
 * advance only in the manager's step, by an amount that follows the global delta.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "sound_fixture.h"

namespace {

// Ten looping tracks "t1".."t10" of 20 seconds (entries 1 to 9 loaded, as the
// loading steps do), plus "match-win" as the ninth entry.
class Music : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    wav("sfx/track.wav", 20);
    std::string text = "globalSnd {\n\tmusics = 10\n";
    for (int i = 1; i <= 10; ++i) {
      // There is no "t9": the ninth place belongs to "match-win", which keeps it within the nine
      // loaded entries.
      const std::string id = i == 9 ? "match-win" : "t" + std::to_string(i);
      text += group("music" + std::to_string(i),
                    {"id = \"" + id + "\"", "loop = 1", "url = \"sfx/track.wav\""});
    }
    write("data/globalSnd.dat", text + "}\n");
    globalSnd.setup();
    // Stops short of entry 10, so "t10" can be found by id but has no sound; a test below needs
    // such a track.
    for (int n = 1; n <= 9; ++n) globalSnd._setupExctMusic(n);
    globalSnd.musicVol = options.musicVol;  // as the settings set it at start-up
  }

  // A track that has faded in fully.
  static void playing(const std::string& id) {
    globalSnd.playMyMusic(id);
    // A fade takes 34 frames at delta 1, so 40 also leave the old channel empty.
    frames(40);
  }
};

// Frames times delta is the same in both cases, 34 x 1 = 17 x 2, so the length of a fade does not
// depend on the frame rate.
TEST_F(Music, ACrossFadeTakes34FramesAtDelta1And17AtDelta2) {
  struct Case {
    float delta;
    int frames;
  } cases[] = {{1, 34}, {2, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    playing("t1");
    const auto outgoing = globalSnd.newMusicCHN;
    globalSnd.playMyMusic("t2");
    const auto incoming = globalSnd.newMusicCHN;
    EXPECT_EQ(globalSnd.oldMusicCHN, outgoing);
    EXPECT_FLOAT_EQ(plat::channelVolume(outgoing), 0.15f);  // 0.3 x 1 x 0.5
    EXPECT_FLOAT_EQ(plat::channelVolume(incoming), 0.0f);
    delta = c.delta;
    // Stops one frame short of the end, so that the checks on both sides pin the exact length.
    frames(c.frames - 1);
    EXPECT_TRUE(plat::channelPlaying(outgoing));
    EXPECT_GT(plat::channelVolume(outgoing), 0.0f);
    EXPECT_LT(plat::channelVolume(incoming), 0.15f);
    frames(1);
    EXPECT_FALSE(plat::channelPlaying(outgoing));
    EXPECT_EQ(globalSnd.oldMusicCHN, nullptr);
    EXPECT_FLOAT_EQ(globalSnd.newPer, 1.0f);
    EXPECT_FLOAT_EQ(plat::channelVolume(incoming), 0.15f);
    // Back to 1 before the next case, whose playing("t1") counts on 40 frames at delta 1.
    delta = 1;
    globalSnd.playMyMusic("t3");
    frames(40);
  }
}

TEST_F(Music, TwoRequestsInOneFrameStopTheTrackTheyDisplace) {
  playing("t3");
  const auto c = globalSnd.newMusicCHN;
  globalSnd.playMyMusic("t1");
  const auto a = globalSnd.newMusicCHN;
  globalSnd.playMyMusic("t2");
  // The track that was fading out is out of the manager's reach: it is silenced.
  EXPECT_FALSE(plat::channelPlaying(c));
  // Stopped, not paused: a paused channel could be brought back by a later resume.
  EXPECT_FALSE(plat::channelPaused(c));
  EXPECT_EQ(globalSnd.oldMusicCHN, a);
  EXPECT_EQ(globalSnd.oldMusicData->id, "t1");
  // The track that was just starting at volume 0 becomes the old one and fades out from the full
  // level, 0.3 x 1 x 0.5 = 0.15.
  EXPECT_FLOAT_EQ(globalSnd.oldPer, 1.0f);
  EXPECT_FLOAT_EQ(plat::channelVolume(a), 0.15f);
  EXPECT_EQ(globalSnd.newMusicData->id, "t2");
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.newMusicCHN), 0.0f);
  frames(34);
  EXPECT_FALSE(plat::channelPlaying(a));
  EXPECT_TRUE(plat::channelPlaying(globalSnd.newMusicCHN));
}

TEST_F(Music, TheTrackThatPlaysStartsAgainWhileTheOldCopyFadesOut) {
  playing("t1");
  const auto first = globalSnd.newMusicCHN;
  // The other case finds the same entry, so one entry sounds on two channels: the data pointers
  // are equal and the channels differ.
  globalSnd.playMyMusic("T1");
  EXPECT_NE(globalSnd.newMusicCHN, first);
  EXPECT_EQ(globalSnd.oldMusicCHN, first);
  EXPECT_EQ(globalSnd.newMusicData, globalSnd.oldMusicData);
}

TEST_F(Music, RequestsThatFindNoLoadedTrackChangeNothing) {
  playing("t1");
  const auto channel = globalSnd.newMusicCHN;
  // The first id exists but was never loaded; the other two match no entry.
  for (const char* id : {"t10", "", "nothing"}) {
    SCOPED_TRACE(id);
    globalSnd.playMyMusic(std::string(id));
    EXPECT_EQ(globalSnd.newMusicCHN, channel);
    EXPECT_EQ(globalSnd.oldMusicCHN, nullptr);
    EXPECT_EQ(globalSnd.newMusicData->id, "t1");
  }
  globalSnd.playMyMusic(TMusicDataPtr{});
  EXPECT_EQ(globalSnd.newMusicCHN, channel);
}

// Every one of the first seven entries comes up, and nothing else: with 300
// draws of seven a missing one is no chance (below 1e-19).
TEST_F(Music, LevelMusicIsOneOfTheFirstSevenEntries) {
  // A fixed seed makes the draws, and so the result, the same on every run.
  plat::seedRnd(3);
  std::set<long> reached;
  for (int i = 0; i < 300; ++i) {
    globalSnd.playLevelMusic();
    ASSERT_TRUE(globalSnd.newMusicData);
    const auto& m = globalSnd.musics;
    // Records the place in the catalogue; a track from outside the list would give 10, the list's
    // size, and fail the comparison.
    reached.insert(std::find(m.begin(), m.end(), globalSnd.newMusicData) - m.begin());
  }
  EXPECT_EQ(reached, (std::set<long>{0, 1, 2, 3, 4, 5, 6}));
}

// A level started with mute on: the track before pauses; winning starts
// "match-win" at once from volume 0, and the paused track never comes back.
TEST_F(Music, MuteThenWinStartsTheWinTrackAndDropsThePausedOne) {
  playing("t7");
  const auto tabs = globalSnd.newMusicCHN;
  globalSnd.stopAllMusic();
  EXPECT_TRUE(plat::channelPaused(tabs));
  // A paused track counts as not playing, so new music is due.
  EXPECT_EQ(globalSnd.mustPlayNewMusic(), 1);
  globalSnd.winLevel();
  EXPECT_EQ(globalSnd.newMusicData->id, "match-win");
  EXPECT_TRUE(plat::channelPlaying(globalSnd.newMusicCHN));
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.newMusicCHN), 0.0f);
  EXPECT_EQ(globalSnd.oldMusicCHN, nullptr);  // nothing fades out
  EXPECT_FALSE(plat::channelPaused(tabs));    // stopped: no resume can reach it
  globalSnd.resumeSounds();
  EXPECT_FALSE(plat::channelPlaying(tabs));
}

TEST_F(Music, MuteOffResumesWhereTheTrackStopped) {
  playing("t7");
  const auto tabs = globalSnd.newMusicCHN;
  globalSnd.stopAllMusic();
  // A second of manager steps must neither free the paused channel nor set it going.
  frames(60);
  EXPECT_TRUE(plat::channelPaused(tabs));
  globalSnd.playMusicBack();
  // The same channel means that the track goes on; a new request would have opened another one,
  // even for the same track.
  EXPECT_EQ(globalSnd.newMusicCHN, tabs);
  EXPECT_TRUE(plat::channelPlaying(tabs));
}

TEST_F(Music, PlayMusicBackWithoutATrackDoesNothing) {
  globalSnd.playMusicBack();
  EXPECT_EQ(globalSnd.newMusicCHN, nullptr);
  EXPECT_EQ(globalSnd.newMusicData, nullptr);
}

TEST_F(Music, VolumeZeroSilencesAndAVolumeAgainRestartsTheTrack) {
  playing("t2");
  const auto before = globalSnd.newMusicCHN;
  options.musicVol = 0;
  globalSnd.setMusicVol(0);
  EXPECT_FALSE(plat::channelPlaying(before));
  EXPECT_EQ(globalSnd.newMusicCHN, nullptr);
  // The channel is dropped but the entry is kept: it tells the next setMusicVol() above 0 which
  // track to restart.
  EXPECT_EQ(globalSnd.newMusicData->id, "t2");
  options.musicVol = 0.05f;
  globalSnd.setMusicVol(0.05f);
  ASSERT_TRUE(globalSnd.newMusicCHN);
  EXPECT_TRUE(plat::channelPlaying(globalSnd.newMusicCHN));
  EXPECT_FLOAT_EQ(globalSnd.newPer, 0.0f);
  frames(34);
  // The restarted track fades in from 0 like a new one and ends at 0.05 x 1 x 0.5 = 0.025.
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.newMusicCHN), 0.025f);
}

TEST_F(Music, AVolumeChangeDuringAFadeReachesBothChannelsAtOnce) {
  playing("t1");
  globalSnd.playMyMusic("t2");
  frames(10);
  // Taken before the change, since setMusicVol() must rescale both channels without moving either
  // fade.
  const float oldPer = globalSnd.oldPer;
  const float newPer = globalSnd.newPer;
  options.musicVol = 0.6f;
  globalSnd.setMusicVol(0.6f);
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.oldMusicCHN), 0.6f * oldPer * 0.5f);
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.newMusicCHN), 0.6f * newPer * 0.5f);
  // The fade goes on from where it was, at the new volume.
  frames(1);
  EXPECT_LT(plat::channelVolume(globalSnd.oldMusicCHN), 0.6f * oldPer * 0.5f);
}

TEST_F(Music, ATrackThatPlaysOnceEndsAndTheNextRequestStartsAtOnce) {
  wav("sfx/short.wav", 0.5);
  write("data/globalSnd.dat",
        "globalSnd {\n\tmusics = 2\n" +
            group("music1", {"id = \"once\"", "loop = 0", "url = \"sfx/short.wav\""}) +
            group("music2", {"id = \"t\"", "loop = 1", "url = \"sfx/track.wav\""}) + "}\n");
  globalSnd.setup();
  // Loading goes by place in the catalogue just written: 1 is "once", 2 is "t".
  globalSnd._setupExctMusic(1);
  globalSnd._setupExctMusic(2);
  globalSnd.playMyMusic("once");
  // The clip lasts 30 frames, less than the 34 of a fade, so it ends while still fading in.
  frames(40);
  EXPECT_EQ(globalSnd.mustPlayNewMusic(), 1);
  globalSnd.playMyMusic("t");
  // An ended track has nothing to fade out, so it is not moved to the old place.
  EXPECT_EQ(globalSnd.oldMusicCHN, nullptr);
}

}  // namespace
