/*
 * Plays spoken comments through globalSnd on the headless clock, where 60 frames make a second. An
 * accepted request puts a clip into comList and sets commentTime ten seconds ahead; a later frame
 * moves the clip to commentChn once the channel is free. Tests therefore run a frame before they
 * look at the channel, and set commentTime to 0 to have another request accepted early. Goal and
 * intro requests ignore the spacing and cut what is playing.
 */
#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace {

// One voice (""), four-second clips: good 1-2, bad 1/5/7, neutral 1,
// intro 1-5, goal 1-5, begin 1-6; every category loaded.
class Comments : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    wav("sfx/clip.wav", 4);
    // The spelling of the types varies on purpose: the goal test expects "BAD" whichever of the
    // three bad clips is drawn, so loading must bring BAD, bad and Bad to one form.
    std::vector<std::pair<std::string, std::string>> clips = {
        {"good-1", ""},   {"good-2", "good"}, {"bad-1", "BAD"},
        {"bad-5", "bad"}, {"bad-7", "Bad"},   {"neutral-1", "NEUTRAL"}};
    for (int n = 1; n <= 5; ++n) clips.push_back({"intro-" + std::to_string(n), "INTRO"});
    for (int n = 1; n <= 5; ++n) clips.push_back({"goal-" + std::to_string(n), "GOAL"});
    for (int n = 1; n <= 6; ++n) clips.push_back({"begin-" + std::to_string(n), "BEGIN"});
    // The count comes from the list itself, so it matches the groups com1, com2 and so on written
    // below.
    std::string text = "globalSnd {\n\tcomments = " + std::to_string(clips.size()) + "\n";
    for (size_t i = 0; i < clips.size(); ++i)
      text += group("com" + std::to_string(i + 1),
                    {"id = \"" + clips[i].first + "\"", "url = \"sfx/clip.wav\"",
                     "typ = \"" + clips[i].second + "\""});
    write("data/globalSnd.dat", text + "}\n");
    globalSnd.setup();
    for (int c = 1; c <= 6; ++c) globalSnd._setupExctComments(c);
    frames(700);  // the clock well past 10 s, so the spacing does not start closed
  }
};

TEST_F(Comments, ARefusedRequestChangesNothingAndThePlayingCommentGoesOn) {
  globalSnd.playPassComment("", 1);
  const int spacing = globalSnd.commentTime;
  EXPECT_EQ(spacing, plat::millisecs() + 10000);
  ASSERT_EQ(globalSnd.comList.size(), 1u);
  EXPECT_EQ(globalSnd.comList[0],
            globalSnd.getCommentData(globalSnd.comList[0]->id, &globalSnd.goodFeedbacks));
  frames(1);
  const auto pass = globalSnd.commentChn;
  EXPECT_TRUE(plat::channelPlaying(pass));
  EXPECT_TRUE(globalSnd.comList.empty());
  // Three seconds lie inside both the four-second clip and the ten-second spacing, so the requests
  // below meet a playing comment and a closed spacing.
  frames(180);  // 3 seconds
  struct Case {
    const char* name;
    int (TGlobalSnd::*request)(const std::string&, int);
  } refused[] = {
      {"restore", &TGlobalSnd::playRestoreComment}, {"waiting", &TGlobalSnd::playWaitingComment},
      {"deck", &TGlobalSnd::playToMuchDeckComment}, {"good", &TGlobalSnd::playGoodComment},
      {"begin", &TGlobalSnd::playBeginComment},     {"bad", &TGlobalSnd::playBadComment},
      {"neutral", &TGlobalSnd::playNeutralComment}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    (globalSnd.*c.request)("", 1);
    EXPECT_EQ(globalSnd.commentTime, spacing);
    EXPECT_TRUE(globalSnd.comList.empty());
    EXPECT_EQ(globalSnd.commentChn, pass);
    EXPECT_TRUE(plat::channelPlaying(pass));
  }
}

TEST_F(Comments, AGoalCutsTheCommentThatPlaysAndRestartsTheSpacing) {
  struct Case {
    const char* name;
    int (TGlobalSnd::*request)(const std::string&, int);
    const char* typ;
  } cases[] = {{"goal", &TGlobalSnd::playGoalComment, "GOAL"},
               {"opponent goal", &TGlobalSnd::playOpponentGool, "BAD"},
               {"intro", &TGlobalSnd::playIntroComment, "INTRO"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopens the spacing that the previous round's request closed; otherwise the pass comment
    // would be refused.
    globalSnd.commentTime = 0;
    globalSnd.playPassComment("", 1);
    frames(1);
    const auto pass = globalSnd.commentChn;
    frames(180);
    globalSnd.playWaitingComment("", 0);  // refused, queues nothing
    (globalSnd.*c.request)("", 1);
    // No frame has run since the request, so the request itself must have stopped the channel.
    EXPECT_FALSE(plat::channelPlaying(pass));
    ASSERT_EQ(globalSnd.comList.size(), 1u);
    EXPECT_EQ(globalSnd.comList[0]->typ, c.typ);
    EXPECT_EQ(globalSnd.commentTime, plat::millisecs() + 10000);
    frames(1);
    EXPECT_NE(globalSnd.commentChn, pass);
    EXPECT_TRUE(plat::channelPlaying(globalSnd.commentChn));
  }
}

TEST_F(Comments, TheOpponentGoalDrawsOneOfThreeClips) {
  std::set<std::string> drawn;
  // With even draws, 60 rounds miss one of the three clips less than once in a billion runs. No
  // frame runs between them, so each request must replace the clip still queued for the size to
  // stay 1.
  for (int i = 0; i < 60; ++i) {
    globalSnd.playOpponentGool("", 1);
    ASSERT_EQ(globalSnd.comList.size(), 1u);
    drawn.insert(globalSnd.comList[0]->id);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"bad-1", "bad-5", "bad-7"}));
}

TEST_F(Comments, TheFirstLevelOpensWithTheIntroAndNoBegin) {
  globalSnd.playIntroComment("", 1);
  // Refused because the intro has just restarted the spacing; in the reverse order the begin
  // comment would be accepted.
  globalSnd.playBeginComment("", 0);
  ASSERT_EQ(globalSnd.comList.size(), 1u);
  EXPECT_EQ(globalSnd.comList[0]->typ, "INTRO");
}

TEST_F(Comments, ABeginCommentWaitsForTheOneThatPlays) {
  globalSnd.playPassComment("", 1);
  frames(1);
  const auto pass = globalSnd.commentChn;
  // With the spacing open the request is accepted, and only the busy channel holds it back.
  globalSnd.commentTime = 0;
  globalSnd.playBeginComment("", 0);
  ASSERT_EQ(globalSnd.comList.size(), 1u);
  frames(200);
  EXPECT_EQ(globalSnd.commentChn, pass);  // 4-second clip still playing
  EXPECT_EQ(globalSnd.comList.size(), 1u);
  // 1 + 200 + 40 frames are just over the clip's 240, so the waiting comment has started by now.
  frames(40);
  EXPECT_NE(globalSnd.commentChn, pass);
  EXPECT_TRUE(plat::channelPlaying(globalSnd.commentChn));
  EXPECT_TRUE(globalSnd.comList.empty());
}

TEST_F(Comments, AnAcceptedRequestThatFindsNoClipStillRestartsTheSpacing) {
  testing::internal::CaptureStdout();
  globalSnd.playBeginComment("orvan-", 0);  // no clips of that voice
  const std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(globalSnd.comList.empty());
  EXPECT_EQ(globalSnd.commentTime, plat::millisecs() + 10000);
  EXPECT_NE(trace.find("BEGIN"), std::string::npos);
  frames(1);
  // No comment has started in this test, so the channel is still null.
  EXPECT_EQ(globalSnd.commentChn, nullptr);
}

TEST_F(Comments, AClipThatFailedToLoadIsPassedOverWithoutTouchingTheChannel) {
  auto broken = std::make_shared<TSoundData>();
  broken->id = "good-3";
  broken->typ = "GOOD";
  globalSnd.playGoalComment("", 1);
  frames(1);
  const auto goal = globalSnd.commentChn;
  globalSnd.comList.push_back(broken);
  // Five seconds outlast the four-second goal clip, so the queue gets its turn at the broken
  // entry.
  frames(300);  // the goal clip ends; the broken one is skipped
  EXPECT_EQ(globalSnd.commentChn, goal);
  EXPECT_TRUE(globalSnd.comList.empty());

  // A clip behind a broken one starts at once.
  globalSnd.comList = {broken, broken, globalSnd.goalFeedbacks[0]};
  // A single frame has to drop both broken entries and start the third; dropping one entry a frame
  // would fail here.
  frames(1);
  EXPECT_NE(globalSnd.commentChn, goal);
  EXPECT_TRUE(plat::channelPlaying(globalSnd.commentChn));
  EXPECT_TRUE(globalSnd.comList.empty());
}

TEST_F(Comments, TheVolumeReachesThePlayingCommentAtOnceAndLaterOnesFromOptions) {
  globalSnd.playGoalComment("", 1);
  frames(1);
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.commentChn), 1.0f);
  options.commentVol = 0.5f;
  globalSnd.setCommentVol(0.5f);
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.commentChn), 0.5f);
  // Only the option changes and setCommentVol() is not called, so the 0.25 below must be read from
  // options when the next clip starts.
  options.commentVol = 0.25f;
  globalSnd.playGoalComment("", 1);
  frames(1);
  EXPECT_FLOAT_EQ(plat::channelVolume(globalSnd.commentChn), 0.25f);
}

TEST_F(Comments, ListSizedDrawsCountBothVoices) {
  // A second voice doubles the good list; draws above the first voice's
  // clips find nothing for it.
  for (const char* id : {"orvan-good-1", "orvan-good-2"}) {
    auto clip = std::make_shared<TSoundData>();
    clip->id = id;
    globalSnd.goodFeedbacks.push_back(clip);
  }
  int found = 0;
  for (int i = 0; i < 200; ++i) {
    // Even a draw that finds no clip restarts the spacing, so it is reopened each round. The list
    // is emptied too, so that its size afterwards, 0 or 1, tells whether this draw found a clip.
    globalSnd.commentTime = 0;
    globalSnd.comList.clear();
    globalSnd.playPassComment("", 1);
    found += static_cast<int>(globalSnd.comList.size());
  }
  // Two of the four clips in the list fit the voice, so about 100 of 200 draws succeed; the limits
  // leave 40 either way for chance. Drawing among the fitting clips alone would give 200.
  EXPECT_GT(found, 60);
  EXPECT_LT(found, 140);
}

}  // namespace
