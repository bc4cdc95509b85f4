#include "screens/ingamemenu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gui/button.h"
#include "menufixture.h"
#include "platform/keys.h"
#include "shellbase/autoinput.h"

namespace {

// The pause menu over nothing (the card table stands above the screens), with
// the shipped layout and texts and a current profile whose retries are set.
class InGameMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    static bool loaded = false;
    if (!loaded) {
      inGameMenu.setup();
      loaded = true;
    }
    profile = std::make_shared<TProfile>();
    setCurrentProfile(profile);
  }

  void TearDown() override {
    autoinput::uninstall();
    inGameMenu.runHelp = nullptr;
    MenuTest::TearDown();
  }

  // After every present: `act` with the screen in front.
  static void onFront(std::function<void(TEkran*)> act) {
    plat::headless::setInputHook([act](int) { act(TEkran::inFront()); });
  }

  // Clicks a button of the menu once the menu rests with its buttons shown.
  static bool clickWhenShown(TInGameMenu& menu, const char* widget) {
    if (menu.state != MenuState::Rest || menu.dAlpha != 1) return false;
    TAutoInput hand;
    return hand.clickWidget(menu, widget);
  }

  TProfilePtr profile;
};

// The restart caption and question follow the retries left; with none left
// the refusal shows and the menu stays open.
TEST_F(InGameMenuTest, RetryWordingByCRetry) {
  const auto& m = inGameMenu;
  ASSERT_FALSE(m.txtBut.empty());
  struct Case {
    int retries;
    std::string asked;
    const char* result;
  } cases[] = {
      {3, m.txtRetry1 + "3" + m.txtRetry2, "RESTART"},
      {2, m.txtRetry1 + "2" + m.txtRetry2, "RESTART"},
      {1, m.txtRetry, "RESTART"},
      {0, m.txtNoRetry, "RESUME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.retries);
    profile->CRetry = c.retries;
    std::string asked;
    bool restartClicked = false;
    onFront([&](TEkran* front) {
      if (front == &myPopUp) {
        asked = myPopUp.txt;
        plat::headless::postKey(plat::key::Enter);
      } else if (front == &inGameMenu) {
        if (!restartClicked)
          restartClicked = clickWhenShown(inGameMenu, "RESTART");
        else if (!asked.empty())
          clickWhenShown(inGameMenu, "RESUME");  // still open after the refusal
      }
    });
    EXPECT_EQ(inGameMenu.mainLoop(nullptr), c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(inGameMenu.Gui->getItemAs<TButton>("restart")->_txt,
              m.txtBut + "(" + std::to_string(c.retries) + ")");
    EXPECT_EQ(profile->CRetry, c.retries);  // the table takes the retry, not the menu
  }
}

// A fly-out carries the buttons away; the next opening brings them back, and
// RESTART, clicked where it is drawn, asks its question again.
TEST_F(InGameMenuTest, RestartAnswersInEveryOpening) {
  profile->CRetry = 2;
  for (const char* leave : {"RESUME", "MAINMENU"}) {
    SCOPED_TRACE(leave);
    onFront([&](TEkran* front) {
      if (front == &inGameMenu) clickWhenShown(inGameMenu, leave);
    });
    inGameMenu.mainLoop(nullptr);
    ASSERT_EQ(inGameMenu.state, MenuState::End);

    std::string asked;
    int waited = -1;  // frames since RESTART was clicked
    onFront([&](TEkran* front) {
      if (front == &myPopUp) {
        asked = myPopUp.txt;
        plat::headless::postKey(plat::key::Enter);
      } else if (front == &inGameMenu) {
        if (waited < 0 && clickWhenShown(inGameMenu, "RESTART")) waited = 0;
        // A dead button asks nothing: leave instead of waiting for ever.
        if (waited >= 0 && asked.empty() && ++waited == 60)
          plat::headless::postKey(plat::key::Escape);
      }
    });
    EXPECT_EQ(inGameMenu.mainLoop(nullptr), "RESTART");
    EXPECT_EQ(asked, inGameMenu.retryQuestion(2));
  }
}

// Declining the question leaves the menu open, its answer still "RESUME";
// Escape then fades it out in place, the veil kept to the end.
TEST_F(InGameMenuTest, DeclinedRestartThenEscape) {
  profile->CRetry = 2;
  int questions = 0;
  bool escaped = false;
  float lastFade = -1;
  onFront([&](TEkran* front) {
    if (front == &myPopUp) {
      ++questions;
      plat::headless::postKey(plat::key::Escape);
    } else if (front == &inGameMenu) {
      lastFade = inGameMenu.fade;
      if (questions == 0) {
        clickWhenShown(inGameMenu, "RESTART");
      } else if (!escaped && inGameMenu.wynik == "RESUME") {
        plat::headless::postKey(plat::key::Escape);
        escaped = true;
      }
    }
  });
  EXPECT_EQ(inGameMenu.mainLoop(nullptr), "RESUME");
  EXPECT_EQ(questions, 1);
  EXPECT_NE(inGameMenu.state, MenuState::End);  // no fly-out
  EXPECT_FLOAT_EQ(lastFade, 0.7f);              // the veil stayed
}

// RESUME and MAINMENU fly out; a later choice during the fly-out still counts.
TEST_F(InGameMenuTest, FlyOutAndALaterChoice) {
  bool resumed = false, left = false;
  onFront([&](TEkran* front) {
    if (front != &inGameMenu) return;
    if (!resumed) {
      resumed = clickWhenShown(inGameMenu, "RESUME");
    } else if (!left && inGameMenu.state == MenuState::End && inGameMenu.alpha < 0.8f) {
      // The click areas stay where the buttons rest while the panel flies
      // away with their pictures.
      const TDim& d = inGameMenu.Gui->getItem("MAINMENU")->dim;
      TAutoInput hand;
      hand.click(static_cast<int>((d.x1 + d.x2) / 2), static_cast<int>((d.y1 + d.y2) / 2));
      left = true;
    }
  });
  EXPECT_EQ(inGameMenu.mainLoop(nullptr), "MAIN-MENU");
  EXPECT_EQ(inGameMenu.state, MenuState::End);
  EXPECT_EQ(inGameMenu.fade, 0);  // the veil lifted with the fly-out
}

// HELP passes through black to the help pages and back; the menu carries on.
TEST_F(InGameMenuTest, HelpReturnsToTheMenu) {
  int helps = 0;
  float coverAtHelp = -1;
  inGameMenu.runHelp = [&] { ++helps; };
  bool asked = false;
  onFront([&](TEkran* front) {
    if (front != &inGameMenu) return;
    if (!asked)
      asked = clickWhenShown(inGameMenu, "HELP");
    else if (helps == 1)
      clickWhenShown(inGameMenu, "RESUME");
  });
  plat::headless::setPresentHook([&](const plat::Pixmap& frame, int) {
    if (helps == 0 && asked) coverAtHelp = static_cast<float>(frame.readPixel(512, 20) & 0xffffff);
  });
  EXPECT_EQ(inGameMenu.mainLoop(nullptr), "RESUME");
  plat::headless::setPresentHook(nullptr);
  EXPECT_EQ(helps, 1);
  EXPECT_EQ(coverAtHelp, 0);  // the last frame before the pages was black
}

// A rise that reaches the top turns down in the same update: the panel never
// holds a top for a frame; only the landing that follows cuts the amplitude.
TEST_F(InGameMenuTest, TheBounceTurnsDownInTheUpdateThatReachesTheTop) {
  auto& m = inGameMenu;
  m.prepare();
  m.jump = 64;
  m.jSpeed = 0.25f;
  m.jumpPer = 0.875f;
  m.dJumpPer = 1;
  m._updateJump();
  EXPECT_FLOAT_EQ(m.jumpPer, 0.75f);  // 0.875 up to 1, then down by 0.25
  EXPECT_EQ(m.dJumpPer, 0);
  EXPECT_FLOAT_EQ(m.jump, 64);
  EXPECT_EQ(m._exit, 0);
  for (int i = 0; i < 3; ++i) m._updateJump();
  EXPECT_EQ(m.jumpPer, 0);  // landed
  EXPECT_EQ(m.dJumpPer, 1);
  EXPECT_FLOAT_EQ(m.jump, 25.6f);
}

// The buttons' slots are the panel's own: they stand on it at the panel's
// opacity, before the captions fade in as after.
TEST_F(InGameMenuTest, SlotsStandOnThePanel) {
  auto& m = inGameMenu;
  ASSERT_TRUE(m.img);
  m.prepare();
  m.ekran = nullptr;
  m.jump = 0;
  m.jumpH = 0;
  m.alpha = 1;
  m.fade = 0;
  uint32_t rim = 0, above = 0;
  plat::headless::setPresentHook([&](const plat::Pixmap& frame, int) {
    rim = frame.readPixel(512, 229);  // the top edge of the RESUME slot
    above = frame.readPixel(512, 225);
  });
  const auto green = [](uint32_t c) { return static_cast<int>((c >> 8) & 0xff); };
  for (const float gAlpha : {0.0f, 0.02f, 1.0f}) {
    SCOPED_TRACE(gAlpha);
    m.gAlpha = gAlpha;
    plat::cls();
    m.draw();
    plat::flip();
    EXPECT_GT(green(rim), green(above) + 60);
  }
  plat::headless::setPresentHook(nullptr);
}

TEST_F(InGameMenuTest, AutomaticPlayerResumes) {
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(inGameMenu.mainLoop(nullptr), "RESUME");
  EXPECT_EQ(inGameMenu.state, MenuState::End);
}

// Layouts with other widgets than the five: the home positions follow the
// widgets present, and a layout without "restart" or "resume" still closes.
TEST_F(InGameMenuTest, LayoutsWithOtherWidgets) {
  const auto dir = std::filesystem::path(home_) / "menu-data";
  std::filesystem::create_directories(dir / "gfx/gui/inGameMenu");
  std::filesystem::create_directories(dir / "gfx/fonts");
  std::filesystem::copy_file("gfx/fonts/bluehigh.ttf", dir / "gfx/fonts/bluehigh.ttf");
  const auto button = [](const std::string& id, int y) {
    return "BUTTON " + id + " {\n\tTYP = TEXT_BUTTON\n\tTXT = \"" + id +
           "\"\n\tFONT = f\n\tPOSITION = \"512 " + std::to_string(y) + "\"\n}\n";
  };
  const std::string font = "FONT f {\n\tURL = ../../fonts/bluehigh.ttf\n\tSIZE = 20\n}\n";
  struct Case {
    const char* name;
    std::vector<std::string> ids;
  } cases[] = {
      {"seven, no restart", {"RESUME", "OPTIONS", "MAINMENU", "HELP", "a", "b", "c"}},
      {"none of the five", {"x"}},
      {"empty", {}},
  };
  ASSERT_TRUE(plat::changeDir(dir.string()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string gui = font;
    for (size_t i = 0; i < c.ids.size(); ++i) gui += button(c.ids[i], 200 + 40 * int(i));
    std::ofstream(dir / "gfx/gui/inGameMenu/inGameMenu.gui") << gui;
    TInGameMenu menu;
    menu.setup();
    EXPECT_EQ(menu.tab.size(), c.ids.size());
    EXPECT_EQ(menu.txtBut, "");
    if (!c.ids.empty()) {
      EXPECT_FLOAT_EQ(menu.tab.back().y, 200 + 40 * (c.ids.size() - 1));
    }
    TAutoInput input;
    autoinput::install(input);
    EXPECT_EQ(menu.mainLoop(nullptr), "RESUME");
    autoinput::uninstall();
  }
  ASSERT_TRUE(plat::changeDir(VANTORRA_SOURCE_DIR "/game"));
}

}  // namespace
