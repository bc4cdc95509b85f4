#include "screens/losescreen.h"

#include <functional>

#include "menufixture.h"
#include "shellbase/autoinput.h"

namespace {

class LoseScreenTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    static bool loaded = false;
    if (!loaded) {
      loseScreen.setup();
      loaded = true;
    }
  }

  void TearDown() override {
    autoinput::uninstall();
    MenuTest::TearDown();
  }
};

// The answer is the last button clicked before the overlay has faded out.
TEST_F(LoseScreenTest, LastChoiceBeforeTheFadeCounts) {
  struct Case {
    std::vector<const char*> clicks;  // one per frame once shown
    const char* answer;
  } cases[] = {
      {{"RESTART"}, "RESTART"},
      {{"MAIN-MENU"}, "MAIN-MENU"},
      {{"RESTART", "MAIN-MENU"}, "MAIN-MENU"},
      {{"MAIN-MENU", "RESTART"}, "RESTART"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    size_t next = 0;
    int frames = 0;
    plat::headless::setInputHook([&](int) {
      ++frames;
      if (next < c.clicks.size() && frames % 3 == 0) {
        TAutoInput hand;
        hand.clickWidget(loseScreen, c.clicks[next++]);
      }
    });
    EXPECT_EQ(loseScreen.mainLoop(nullptr), c.answer);
    EXPECT_EQ(next, c.clicks.size());
    EXPECT_EQ(loseScreen.alpha, 0);
  }
}

TEST_F(LoseScreenTest, AutomaticPlayerGoesToTheMenu) {
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(loseScreen.mainLoop(nullptr), "MAIN-MENU");
}

// Without its layout the overlay has no button to wait for: it ends at once
// toward the menu instead of holding the program.
TEST_F(LoseScreenTest, MissingLayoutEndsTowardTheMenu) {
  TLoseScreen bare;
  const int start = plat::headless::frameCount();
  EXPECT_EQ(bare.mainLoop(nullptr), "MAIN-MENU");
  EXPECT_EQ(plat::headless::frameCount() - start, 1);
}

}  // namespace
