#include "screens/story.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gui/guiobject.h"
#include "menufixture.h"
#include "platform/keys.h"
#include "shellbase/autoinput.h"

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

// The story index and a story's slides are read by number: a broken count (a billion once made
// the start-up run out of memory) is bounded with a line, and a missing entry reads as an empty one
// at its own number.
TEST_F(StoryTest, IndexAndSlidesAreReadByNumberWithinABound) {
  const std::string game = plat::currentDir();
  const std::string here =
      std::filesystem::temp_directory_path() / ("vantorra-story-" + std::to_string(::getpid()));
  std::filesystem::create_directories(here + "/data");
  std::filesystem::create_directory_symlink(game + "/gfx", here + "/gfx");
  std::filesystem::create_directory_symlink(game + "/txt", here + "/txt");
  std::ofstream(here + "/data/story.dat")
      << "storys {\n\ti = 1000000000\n\tstory2 {\n\t\tid = \"two\"\n\t}\n}\n";
  std::ofstream(here + "/data/slides.dat")
      << "story {\n\ttxtFile = \"txt/story-intro.txt\"\n\ti = 1e9\n"
         "\tstory1 {\n\t\tid = 1\n\t}\n\tstory3 {\n\t\tid = 3\n\t}\n}\n";
  ASSERT_TRUE(plat::changeDir(here));
  TStory other;
  testing::internal::CaptureStdout();
  other.setup();
  const auto slides = other.loadStory("data/slides.dat");
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(plat::changeDir(game));
  std::filesystem::remove_all(here);

  ASSERT_EQ(other.storysList.size(), 10000u);
  EXPECT_EQ(other.storysList[0]->id, "");
  EXPECT_EQ(other.storysList[1]->id, "two");
  ASSERT_EQ(slides.size(), 10000u);
  EXPECT_EQ(slides[1]->id, 0);
  EXPECT_EQ(slides[2]->id, 3);
  EXPECT_EQ(other.maxStory, 3);
  for (const char* line :
       {"data/story.dat: storys::i is 1000000000, more than 10000; only items up to 10000 are read",
        "data/story.dat: storys::story1 is missing",
        "data/story.dat: storys::story3 to storys::story10000 are missing",
        "data/slides.dat: story::i is 1e9, more than 10000; only items up to 10000 are read",
        "data/slides.dat: story::story2 is missing",
        "data/slides.dat: story::story4 to story::story10000 are missing"})
    EXPECT_NE(out.find(std::string("Napotkano problem : ") + line + "\n"), std::string::npos)
        << out;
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
