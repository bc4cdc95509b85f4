#include "screens/story.h"

#include "gui/guiobject.h"
#include "menufixture.h"
#include "platform/keys.h"
#include "shell/base/autoinput.h"

namespace {

class StoryTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    show.setup();
  }

  void TearDown() override {
    autoinput::uninstall();
    MenuTest::TearDown();
  }

  // Which of the buttons show after a frame's update.
  std::string buttons() {
    show._updateGUI();
    std::string out;
    for (const char* id : {"prev", "next", "skip", "ok"}) {
      const auto w = show.Gui->getItem(id);
      if (w && w->_v) out += std::string(out.empty() ? "" : " ") + id;
    }
    return out;
  }

  TStory show;
};

TEST_F(StoryTest, StepsThroughTheSampleStory) {
  ASSERT_TRUE(show.setStory("INTRO"));  // names match in any case
  EXPECT_EQ(show.maxStory, 3);
  ASSERT_TRUE(show.aktStory);
  EXPECT_EQ(show.aktStory->id, 1);
  EXPECT_FALSE(show.aktStory->txt.empty());
  EXPECT_TRUE(show.aktStory->img);
  EXPECT_EQ(buttons(), "next skip");
  std::vector<int> shown = {show.aktStory->id};
  for (auto step : {&TStory::goNext, &TStory::goNext, &TStory::goPrev}) {
    (show.*step)();
    shown.push_back(show.aktStory->id);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 2}));
  EXPECT_EQ(show.lastStory->id, 3);  // slide 2 fades in over slide 3
  EXPECT_EQ(show.aktStory->alpha, 0);
  EXPECT_EQ(buttons(), "prev next skip");
  show.goNext();
  EXPECT_EQ(buttons(), "prev ok");
  show.goNext();  // past the last slide: nothing to show, nothing changes
  EXPECT_EQ(show.aktStory->id, 3);
}

TEST_F(StoryTest, OneSlideShowsOnlyOk) {
  auto only = std::make_shared<TStoryPart>();
  only->id = 1;
  show.storys = {only};
  show.setStoryPart(1);
  EXPECT_EQ(buttons(), "ok");
}

TEST_F(StoryTest, EndsWithTheNextLevelOfTheQuest) {
  // Escape or Enter end the show at once, on any slide.
  for (const int vk : {int(plat::key::Escape), int(plat::key::Enter)}) {
    ASSERT_TRUE(show.setStory("intro"));
    plat::headless::setInputHook([vk](int) { plat::headless::postKey(vk); });
    EXPECT_EQ(show.mainLoop(), "GET-NEXT-LEVEL");
    EXPECT_EQ(show.aktStory->id, 1);
  }
  // The automatic player reads every slide and leaves with OK.
  ASSERT_TRUE(show.setStory("intro"));
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(show.mainLoop(), "GET-NEXT-LEVEL");
  EXPECT_EQ(show.aktStory->id, 3);
}

TEST_F(StoryTest, UnknownStoryLeavesNothingToShow) {
  TStory fresh;
  EXPECT_FALSE(fresh.setStory("nowhere"));
  const int start = plat::headless::frameCount();
  EXPECT_EQ(fresh.mainLoop(), "GET-NEXT-LEVEL");
  EXPECT_EQ(plat::headless::frameCount(), start);
}

}  // namespace
