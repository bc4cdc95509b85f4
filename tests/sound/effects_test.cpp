/*
 * Checks how the sound manager plays short effects, and how it reads its catalogue and loads music
 * and comments from it. The fixtures write small tone files and a catalogue into a temporary
 * folder, then setup() turns them into lists that the tests inspect directly. Effects can play
 * right after setup(), while music and comments have no sound until a numbered loading step runs.
 * An effect or music request acts on its channel at once, but a queued comment waits for the
 * manager's step, so the order of requests and frames decides what a check sees.
 */
#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace {

// Effects: "deck" twice (the second entry never wins), "match-cards", one
// whose file is missing, and a long one for the pause test. Two music tracks
// and one comment for the pause test.
class Effects : public SoundTest {
 protected:
  void SetUp() override {
    // Must come first: it enters the temporary folder and builds a fresh manager, so files written
    // earlier would land elsewhere.
    SoundTest::SetUp();
    wav("sfx/deck.wav", 0.5);
    wav("sfx/other.wav", 0.5);
    wav("sfx/long.wav", 5);
    std::string text = "globalSnd {\n\tsounds = 5\n";
    text += group("snd1", {"id = \"deck\"", "url = \"sfx/deck.wav\""});
    text += group("snd2", {"id = \"match-cards\"", "url = \"sfx/other.wav\""});
    text += group("snd3", {"id = \"DECK\"", "url = \"sfx/other.wav\""});
    text += group("snd4", {"id = \"missing\"", "url = \"sfx/none.wav\""});
    text += group("snd5", {"id = \"long\"", "url = \"sfx/long.wav\""});
    text +=
        "\tmusics = 1\n" + group("music1", {"id = \"m\"", "loop = 1", "url = \"sfx/long.wav\""});
    text += "\tcomments = 1\n" +
            group("com1", {"id = \"goal-1\"", "url = \"sfx/long.wav\"", "typ = \"goal\""});
    write("data/globalSnd.dat", text + "}\n");
    globalSnd.setup();
  }
};

TEST_F(Effects, SixInstancesAtMostAndAnEndedSlotIsReused) {
  auto deck = globalSnd.getSoundData("deck");
  ASSERT_TRUE(deck);
  // No frame runs inside the loop, so the six requests overlap and each needs a slot of its own.
  for (int i = 0; i < 6; ++i) globalSnd.playMySound("deck");
  EXPECT_EQ(playingSlots(deck), 6);
  // A copy of the slots, so the comparison below notices a seventh request that replaced even one
  // channel.
  const auto six = deck->chn;
  globalSnd.playMySound("deck");  // dropped: nothing is cut
  EXPECT_EQ(deck->chn, six);
  for (const auto& c : six) EXPECT_TRUE(plat::channelPlaying(c));

  // The clip lasts 0.5 x 60 = 30 frames; the 31st carries the clock past its end.
  frames(31);  // half a second: all six have ended
  EXPECT_EQ(playingSlots(deck), 0);
  for (const auto& c : deck->chn) EXPECT_EQ(c, nullptr);  // the step frees the slots
  globalSnd.playMySound("deck");
  EXPECT_TRUE(plat::channelPlaying(deck->chn[0]));
  EXPECT_EQ(playingSlots(deck), 1);
}

TEST_F(Effects, AnEndedSlotIsReusedEvenBeforeTheStepFreesIt) {
  auto deck = globalSnd.getSoundData("deck");
  for (int i = 0; i < 6; ++i) globalSnd.playMySound("deck");
  // flip() moves the clock and the channels but not the manager, so the slots still hold six ended
  // channels. The request has to ask whether a channel still plays; looking only for empty slots
  // would drop the sound.
  for (int i = 0; i < 31; ++i) plat::flip();  // no manager step
  const auto ended = deck->chn[0];
  globalSnd.playMySound("deck");
  EXPECT_NE(deck->chn[0], ended);
  EXPECT_TRUE(plat::channelPlaying(deck->chn[0]));
}

TEST_F(Effects, LookupIgnoresCaseAndTheFirstEntryWins) {
  struct Case {
    const char* asked;
    const char* found;  // id of the entry that plays, "" for none
  } cases[] = {{"MATCH-CARDS", "match-cards"}, {"Deck", "deck"}, {"", ""}, {"nothing", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // No frame runs between the cases, so an effect from the case before would still count as
    // playing. Emptying the slots leaves only what this request starts.
    for (const auto& e : globalSnd.sounds) e->chn = {};
    globalSnd.playMySound(std::string(c.asked));
    // The ids of all sounding entries are joined, so if "deck" and "DECK" both played, the text
    // would be longer than the expected "deck".
    std::string played;
    for (size_t i = 0; i < globalSnd.sounds.size(); ++i)
      if (playingSlots(globalSnd.sounds[i])) played += globalSnd.sounds[i]->id;
    EXPECT_EQ(played, c.found);
  }
  EXPECT_EQ(globalSnd.getSoundData("deck"), globalSnd.sounds[0]);
  // The url tells the two entries apart: the later "DECK" points at sfx/other.wav.
  EXPECT_EQ(globalSnd.getSoundData("dEcK")->url, "sfx/deck.wav");
}

TEST_F(Effects, VolumeZeroPlaysNothingAndSaysNothing) {
  options.soundVol = 0;
  testing::internal::CaptureStdout();
  globalSnd.playMySound("deck");
  // At a volume above 0 this request prints a "NO SOUND" line, so the volume has to be tested
  // before the missing sound is reported.
  globalSnd.playMySound("missing");
  globalSnd.click();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (const auto& e : globalSnd.sounds) EXPECT_EQ(playingSlots(e), 0) << e->id;
}

TEST_F(Effects, AMissingFileIsReportedAtEveryRequest) {
  auto missing = globalSnd.getSoundData("missing");
  ASSERT_TRUE(missing);
  // The entry stays in the list with a null sound: a successful lookup does not mean that the
  // effect can play.
  EXPECT_EQ(missing->snd, nullptr);
  testing::internal::CaptureStdout();
  globalSnd.playMySound("missing");
  // Requests by id and by entry both report, hence two lines in the expected text.
  globalSnd.playMySound(missing);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "NO SOUND : sfx/none.wav id: 'missing'\nNO SOUND : sfx/none.wav id: 'missing'\n");
  for (const auto& c : missing->chn) EXPECT_EQ(c, nullptr);
}

TEST_F(Effects, EachInstanceKeepsTheVolumeItStartedWith) {
  auto deck = globalSnd.getSoundData("deck");
  globalSnd.playMySound("deck");
  options.soundVol = 0.8f;
  globalSnd.setSoundVol(0.8f);
  globalSnd.playMySound("deck");
  // The first instance started at 0.4, the volume in force after SetUp, and setSoundVol() leaves
  // it alone. It still plays, so the second one takes the next slot, at 0.8.
  EXPECT_FLOAT_EQ(plat::channelVolume(deck->chn[0]), 0.4f);
  EXPECT_FLOAT_EQ(plat::channelVolume(deck->chn[1]), 0.8f);
}

TEST_F(Effects, SuspendPausesMusicAndCommentsButNotEffects) {
  globalSnd._setupExctMusic(1);
  // Comments load by category, and number 6 is the goal one, which holds "goal-1"; music loads by
  // its place in the catalogue.
  globalSnd._setupExctComments(6);
  globalSnd.playMyMusic("m");
  // Put straight into the queue; the manager's step in frames(1) then starts it on commentChn.
  globalSnd.comList.push_back(globalSnd.goalFeedbacks.at(0));
  globalSnd.playMySound("long");
  frames(1);
  ASSERT_TRUE(plat::channelPlaying(globalSnd.commentChn));
  globalSnd.stopAllMusic();  // muted before the suspend: comes back all the same
  globalSnd.pauseSounds();
  // No frame runs between the calls and these checks, so pausing and resuming must reach the
  // channels at once, not at the next step.
  EXPECT_TRUE(plat::channelPaused(globalSnd.newMusicCHN));
  EXPECT_TRUE(plat::channelPaused(globalSnd.commentChn));
  EXPECT_TRUE(plat::channelPlaying(globalSnd.getSoundData("long")->chn[0]));
  globalSnd.resumeSounds();
  EXPECT_TRUE(plat::channelPlaying(globalSnd.newMusicCHN));
  EXPECT_TRUE(plat::channelPlaying(globalSnd.commentChn));
}

// The catalogue and its loading steps.
class Catalogue : public SoundTest {};

TEST_F(Catalogue, CommentsSortIntoSixCategoriesByTheirTypeInAnyCase) {
  wav("c.wav", 0.1);
  // The last two types match no named category and fall to the good one, which therefore holds "c6
  // c7".
  const char* typs[] = {"bad", "Neutral", "BEGIN", "intro", "goal", "", "cheer"};
  std::string text = "globalSnd {\n\tcomments = 7\n";
  for (int i = 0; i < 7; ++i)
    text += group("com" + std::to_string(i + 1),
                  {"id = \"c" + std::to_string(i + 1) + "\"", "url = \"c.wav\"",
                   std::string("typ = \"") + typs[i] + "\""});
  write("data/globalSnd.dat", text + "}\n");
  globalSnd.setup();
  // Joins the ids in list order, so one comparison covers members, order and strays.
  auto ids = [](const TSoundList& list) {
    std::string s;
    for (const auto& c : list) s += c->id + " ";
    return s;
  };
  EXPECT_EQ(ids(globalSnd.badFeedbacks), "c1 ");
  EXPECT_EQ(ids(globalSnd.neutralFeedbacks), "c2 ");
  EXPECT_EQ(ids(globalSnd.beginFeedbacks), "c3 ");
  EXPECT_EQ(ids(globalSnd.introFeedbacks), "c4 ");
  EXPECT_EQ(ids(globalSnd.goalFeedbacks), "c5 ");
  EXPECT_EQ(ids(globalSnd.goodFeedbacks), "c6 c7 ");
  EXPECT_EQ(globalSnd.comments.size(), 7u);
  EXPECT_EQ(globalSnd.comments[1]->typ, "NEUTRAL");
  for (const auto& c : globalSnd.comments) EXPECT_EQ(c->snd, nullptr);  // not loaded yet

  // Each loading number loads one category; numbers outside 2..6 load the good one.
  struct Case {
    int number;
    const TSoundList* list;
  } cases[] = {{2, &globalSnd.badFeedbacks},   {3, &globalSnd.neutralFeedbacks},
               {4, &globalSnd.beginFeedbacks}, {5, &globalSnd.introFeedbacks},
               {6, &globalSnd.goalFeedbacks},  {7, &globalSnd.goodFeedbacks}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    globalSnd._setupExctComments(c.number);
    // This loop would pass on an empty list; the id checks above make sure that each category has
    // a clip.
    for (const auto& clip : *c.list) EXPECT_TRUE(clip->snd);
  }
}

// A track whose entry is missing from the numbering reads as an empty entry at its own number: its
// box shows, and the tracks after it keep their numbers for the loading steps.
TEST_F(Catalogue, MissingOrBrokenFilesAreReportedAndLoadingGoesOn) {
  // The file exists but cannot be decoded, so setup() shows no box for it and the failure appears
  // only at its loading step.
  write("sfx/broken.ogg", "OggS but not really");
  wav("sfx/ok.wav", 0.2);
  // Five tracks are announced and three groups given, which leaves gaps at 3 and 5.
  std::string text = "globalSnd {\n\tmusics = 5\n";
  text += group("music1", {"id = \"gone\"", "loop = 1", "url = \"sfx/gone.ogg\""});
  text += group("music2", {"id = \"broken\"", "loop = 0", "url = \"sfx/broken.ogg\""});
  text += group("music4", {"id = \"ok\"", "loop = 1", "url = \"sfx/ok.wav\""});
  write("data/globalSnd.dat", text + "}\n");
  plat::headless::clearMessages();
  testing::internal::CaptureStdout();
  globalSnd.setup();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Napotkano problem : data/globalSnd.dat: globalSnd::music3 is missing\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Napotkano problem : data/globalSnd.dat: globalSnd::music5 is missing\n"),
            std::string::npos)
      << out;
  ASSERT_EQ(globalSnd.musics.size(), 5u);
  EXPECT_EQ(globalSnd.musics[2]->id, "");
  EXPECT_EQ(globalSnd.musics[3]->id, "ok");
  const auto boxes = plat::headless::messages();
  // One box for gone.ogg and one for each of the two gaps: 1 + 2 = 3.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "NO FILE: sfx/gone.ogg");
  EXPECT_EQ(boxes[1].text, "NO FILE: ");
  EXPECT_EQ(boxes[2].text, "NO FILE: ");
  plat::headless::clearMessages();
  // Steps 1, 2 and 3 fail and step 4 succeeds, which makes three boxes. Step 5 is not run, so its
  // gap adds none.
  for (int n = 1; n <= 4; ++n) globalSnd._setupExctMusic(n);
  ASSERT_EQ(plat::headless::messages().size(), 3u);
  EXPECT_EQ(plat::headless::messages()[0].text,
            "NIE UDALO SIE ZALADOWAC: sfx/gone.ogg FILETYPE : 0");
  EXPECT_EQ(plat::headless::messages()[1].text,
            "NIE UDALO SIE ZALADOWAC: sfx/broken.ogg FILETYPE : 1");
  EXPECT_EQ(plat::headless::messages()[2].text, "NIE UDALO SIE ZALADOWAC:  FILETYPE : 0");
  EXPECT_TRUE(globalSnd.musics[3]->snd);  // track 4 is the fourth loading step's
  // The id is found but has no sound, so the request leaves the current track as it was: none.
  globalSnd.playMyMusic("broken");
  EXPECT_EQ(globalSnd.newMusicData, nullptr);
}

TEST_F(Catalogue, WithoutACatalogueEveryRequestIsSilent) {
  // Nothing has written data/globalSnd.dat into the fresh folder.
  globalSnd.setup();
  EXPECT_TRUE(globalSnd.sounds.empty());
  EXPECT_TRUE(globalSnd.musics.empty());
  EXPECT_TRUE(globalSnd.comments.empty());
  globalSnd.playMySound("deck");
  globalSnd.playLevelMusic();
  globalSnd.winLevel();
  globalSnd.playGoalComment("", 1);
  globalSnd.playBeginComment("orvan-", 0);
  // Gives the manager's step a chance to start any comment that the requests queued, before the
  // channel and the queue are checked.
  frames(2);
  EXPECT_EQ(globalSnd.newMusicCHN, nullptr);
  EXPECT_EQ(globalSnd.commentChn, nullptr);
  EXPECT_TRUE(globalSnd.comList.empty());
}

}  // namespace
