#include "screens/mainmenu.h"

#include <algorithm>
#include <cmath>

#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "gui/button.h"
#include "levels/level.h"
#include "menufixture.h"
#include "platform/keys.h"
#include "platform/pixmap.h"
#include "screens/questcontinue.h"
#include "screens/wincup.h"
#include "screens/wyborkraju.h"
#include "shellbase/autoinput.h"
#include "shellbase/shellhooks.h"

namespace {

using MainMenuTest = MenuTest;
using plat::headless::EventKind;

// A profile current, with or without a quest level to resume.
TProfilePtr player(bool resumable) {
  auto p = std::make_shared<TProfile>();
  p->name = "Ala";
  if (resumable) p->questLevel = std::make_shared<TLevel>();
  profileManager.profile = p;
  setCurrentProfile(p);
  return p;
}

// The buttons and Escape, each with a player whose quest can or cannot be resumed. The bars
// and their buttons are in place after about 200 frames.
TEST_F(MainMenuTest, ButtonsAndKeysTable) {
  questContinue.setup();
  wyborKraju.setup();
  const int written = plat::headless::frameCount();
  struct Case {
    const char* name;
    bool resumable;
    std::vector<plat::headless::Event> script;
    const char* result;
    int saves;
  } cases[] = {
      // Play opens the team choice (a flag, then its confirm button) or the resume question.
      {"play, nothing to resume",
       false,
       {clickAt(250, 872, 397)[0], clickAt(250, 872, 397)[1], clickAt(300, 380, 280)[0],
        clickAt(300, 380, 280)[1], clickAt(330, 672, 566)[0], clickAt(330, 672, 566)[1]},
       "START-NEW-WORLD-CUP",
       0},
      {"play, a quest to resume",
       true,
       {clickAt(250, 872, 397)[0], clickAt(250, 872, 397)[1], clickAt(270, 512, 356)[0],
        clickAt(270, 512, 356)[1]},
       "RESUME-QUEST",
       0},
      {"exit", false, clickAt(250, 872, 676), "END", 1},
      {"escape", true, {at(20, EventKind::Key, plat::key::Escape)}, "END", 1},
      {"more games", false, clickAt(250, 818, 742), "MORE", 0},
      {"editor", false, clickAt(250, 626, 742), "EDITOR", 0},
      // The foot of the screen between the greeting and the editor holds no link: the menu is
      // still there, well after a link's fade to black would have ended it, for Escape.
      {"the empty foot of the screen, then escape",
       false,
       {clickAt(250, 437, 742)[0], clickAt(250, 437, 742)[1],
        at(450, EventKind::Key, plat::key::Escape)},
       "END",
       1},
      // The overlays open inside the same visit: the menu goes on and Escape still ends it.
      {"options, then escape",
       false,
       {clickAt(250, 872, 490)[0], clickAt(250, 872, 490)[1],
        at(300, EventKind::Key, plat::key::Escape), at(360, EventKind::Key, plat::key::Escape)},
       "END",
       1},
      {"players, then escape",
       false,
       {clickAt(250, 250, 742)[0], clickAt(250, 250, 742)[1],
        at(300, EventKind::Key, plat::key::Escape), at(360, EventKind::Key, plat::key::Escape)},
       "END",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = player(c.resumable);
    int saves = 0;
    shellHooks.saveProfiles = [&saves] { ++saves; };
    runScript(c.script, written);
    EXPECT_EQ(mainMenu.mainLoop(), c.result);
    EXPECT_EQ(saves, c.saves);
    if (std::string(c.result) == "START-NEW-WORLD-CUP") {
      EXPECT_TRUE(p->team);
    }
    shellHooks = TShellHooks{};
  }
}

// The credits run over the menu's visit, which goes on after them.
TEST_F(MainMenuTest, CreditsButtonRunsTheCredits) {
  auto p = player(false);
  int shown = 0;
  mainMenu.runCredits = [&shown] { ++shown; };
  const int written = plat::headless::frameCount();
  runScript({clickAt(250, 872, 583)[0], clickAt(250, 872, 583)[1],
             at(300, EventKind::Key, plat::key::Escape)},
            written);
  EXPECT_EQ(mainMenu.mainLoop(), "END");
  EXPECT_EQ(shown, 1);
  mainMenu.runCredits = nullptr;
}

// First start: no index and no profile. The menu takes no key during its fade-in, then asks
// for a name without a way to cancel; the profile, its folder and the index are written, and
// a second start finds the profile again.
TEST_F(MainMenuTest, FirstStartNamesAProfileAndTheNextStartFindsIt) {
  profileManager.loadProfiles();
  EXPECT_FALSE(profileManager.profile);
  ASSERT_TRUE(std::filesystem::exists(profilesDir() + "profiles.dat"));
  shellHooks.saveProfiles = [] { profileManager.save(); };
  // Escape backs out of the name typed so far; the entry asks again, empty.
  plat::headless::setScript({at(10, EventKind::Key, plat::key::Escape), typed(200, "Ala\x1b"),
                             typed(260, "Alan\r"), at(380, EventKind::Key, plat::key::Escape)});
  EXPECT_EQ(mainMenu.mainLoop(), "END");
  shellHooks = TShellHooks{};
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Alan");
  EXPECT_EQ(mainMenu.Gui->getItemAs<TButton>("manager")->_txt, "Hello, Alan!");

  const std::string id = getProfileIdByName("Alan");
  EXPECT_TRUE(std::filesystem::exists(profilesDir() + id + "/profile.dat"));
  auto index = loadVCMFile(profilesDir() + "profiles.dat");
  EXPECT_EQ(index->getFloat("Profiles::i"), 1);
  EXPECT_EQ(index->getString("Profiles::ActProfile"), id);
  EXPECT_EQ(index->getString("Profiles::Profile1", 0), "Alan");
  EXPECT_EQ(index->getString("Profiles::Profile1", 1), id);

  resetManager();
  profileManager.loadProfiles();
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Alan");
  EXPECT_EQ(currentProfile(), profileManager.profile);
}

// What the game has to tell about the saved games is shown in its message box over the menu,
// each in turn, before the name of a new player is asked (the player may be the one whose game
// it is).
TEST_F(MainMenuTest, SavedGameNoticesComeBeforeTheNameIsAsked) {
  profileManager.loadProfiles();
  takePlayerNotices();
  tellPlayer("The first word.");
  tellPlayer("The second word.");
  std::vector<std::string> seen;
  TAutoInput hand;
  plat::headless::setInputHook([&](int) {
    if (hand.waitFrames > 0) {
      --hand.waitFrames;
      return;
    }
    TEkran* front = TEkran::inFront();
    if (front == &myPopUp) {
      seen.push_back(myPopUp.txt);
      hand.key(plat::key::Enter);
    } else if (front == &enterText && enterText.alpha == 1) {
      seen.push_back("name");
      hand.type("Ala\r");
    } else if (front == &mainMenu && profileManager.profile) {
      hand.key(plat::key::Escape);
    }
  });
  EXPECT_EQ(mainMenu.mainLoop(), "END");
  plat::headless::setInputHook(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"The first word.", "The second word.", "name"}));
  EXPECT_EQ(myPopUp.ekran, &mainMenu);
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Ala");
}

// The developer keys work beside the marker entry, whatever the case of its name and whether it
// is a file or a folder: B, P, C and R run their games and M the cup-won screen, in that order
// when all five come in one frame. Without the marker they do nothing.
TEST_F(MainMenuTest, DeveloperKeysBesideTheMarker) {
  winCup.setup();
  // A working folder of our own that sees the game's data, so the marker stays in it.
  const std::string work = home_ + "/work";
  std::filesystem::create_directories(work);
  for (const auto& entry : std::filesystem::directory_iterator(plat::currentDir()))
    std::filesystem::create_symlink(entry.path(), work + "/" + entry.path().filename().string());
  ASSERT_TRUE(plat::changeDir(work));
  static std::vector<std::string> ran;
  menuMiniGames.findBall = [] { ran.push_back("B"); };
  menuMiniGames.penaltyKick = [] { ran.push_back("P"); };
  menuMiniGames.freeKick = [] { ran.push_back("C"); };
  menuMiniGames.shootOut = [] { ran.push_back("R"); };
  struct Case {
    const char* marker;
    bool folder;
    std::vector<std::string> ran;
  } cases[] = {
      {nullptr, false, {}},
      {"Cheats.txt", false, {"B", "P", "C", "R", "M"}},
      {"cheats.txt", false, {"B", "P", "C", "R", "M"}},
      {"CHEATS.txt", true, {"B", "P", "C", "R", "M"}},
      {"cheats.dat", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker ? c.marker : "no marker");
    if (c.marker && c.folder) std::filesystem::create_directory(work + "/" + c.marker);
    if (c.marker && !c.folder) std::ofstream(work + "/" + c.marker) << "\n";
    player(false);
    ran.clear();
    int keysAt = -1;
    bool escaped = false;
    plat::headless::setInputHook([&](int frame) {
      TEkran* front = TEkran::inFront();
      if (front == &winCup) {
        if (std::find(ran.begin(), ran.end(), "M") == ran.end()) ran.push_back("M");
        if (frame % 30 == 0) plat::headless::postKey(plat::key::Enter);
      } else if (front == &mainMenu && keysAt < 0 && frame > 20) {
        for (char key : {'M', 'R', 'C', 'P', 'B'})
          plat::headless::postKey(plat::key::A + (key - 'A'));
        keysAt = frame;
      } else if (front == &mainMenu && keysAt >= 0 && frame >= keysAt + 10 && !escaped) {
        plat::headless::postKey(plat::key::Escape);
        escaped = true;
      }
    });
    EXPECT_EQ(mainMenu.mainLoop(), "END");
    plat::headless::setInputHook(nullptr);
    EXPECT_EQ(ran, c.ran);
    if (c.marker) std::filesystem::remove_all(work + "/" + c.marker);
  }
  menuMiniGames = TMenuMiniGames{};
  ASSERT_TRUE(plat::changeDir(VANTORRA_SOURCE_DIR "/game"));
}

TEST_F(MainMenuTest, ManagerCaptionGreetsThePlayer) {
  mainMenu._prepareProfileManagerButton();
  EXPECT_EQ(mainMenu.Gui->getItemAs<TButton>("manager")->_txt, "Who is playing?");
  player(false);
  mainMenu._prepareProfileManagerButton();
  EXPECT_EQ(mainMenu.Gui->getItemAs<TButton>("manager")->_txt, "Hello, Ala!");
}

// The menu's layout declares the seven widgets the menu answers and no other: a link the
// layout showed and the menu did not answer would be a dead spot on the screen.
TEST_F(MainMenuTest, TheLayoutDeclaresTheSevenWidgetsTheMenuAnswers) {
  std::vector<std::string> ids;
  for (const auto& w : mainMenu.Gui->_listaObiektow) ids.push_back(utf8::upper(w->_id));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"CREDITS", "EDITOR", "EXIT", "MANAGER", "MORE",
                                           "PLAYQUEST", "SETTINGS"}));
}

// The greeting is the whole name between the file's two texts, centred where the layout puts
// it, however long the name: a name as long and as wide as a name can be typed stays on the
// screen and clear of the links beside it, and a click on its end, where it is drawn, opens the
// players panel. A longer name (only a hand-edited index holds one) is shown whole as well.
TEST_F(MainMenuTest, TheGreetingIsTheWholeNameWhereTheLayoutPutsIt) {
  const float home = loadGui("gfx/gui/mainMenu/MainMenu.gui")->getItem("manager")->dim.x;
  const struct {
    const char* name;
    bool typable;
  } cases[] = {
      {"Ala", true},
      {"Christopher", true},
      {"WWWWWWWWWWWWWWW", true},
      {"MMMMMMMMMMMMMMM", true},
      {"ŻŻŻŻŻŻŻŻŻŻŻŻŻŻŻ", true},
      {"Żaneta-Małgorzata Świątkowska", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player(false)->name = c.name;
    mainMenu._prepareProfileManagerButton();
    // Measured at rest: the last case left a caption grown under the pointer.
    for (const auto& w : mainMenu.Gui->_listaObiektow)
      if (auto b = std::dynamic_pointer_cast<TButton>(w)) b->_buttonScale = b->_dButtonScale = 1;
    const auto greeting = mainMenu.Gui->getItemAs<TButton>("manager");
    EXPECT_EQ(greeting->_txt, "Hello, " + std::string(c.name) + "!");
    EXPECT_EQ(greeting->dim.x, home);
    if (!c.typable) continue;
    const TDim g = greeting->drawnRect();
    EXPECT_GE(g.x, 0);
    for (const char* link : {"EDITOR", "MORE"}) {
      const TDim l = mainMenu.Gui->getItem(link)->drawnRect();
      EXPECT_LE(g.x + g.w + 8, l.x) << link;
    }

    int panels = 0;
    const int written = plat::headless::frameCount();
    plat::headless::setInputHook([&](int) {
      if (TEkran::inFront() == &profileManager && panels++ == 0)
        plat::headless::postKey(plat::key::Escape);
    });
    const auto end = clickAt(250, static_cast<int>(g.x + g.w) - 2, static_cast<int>(g.y + g.h / 2));
    runScript({end[0], end[1], at(420, EventKind::Key, plat::key::Escape)}, written);
    EXPECT_EQ(mainMenu.mainLoop(), "END");
    plat::headless::setInputHook(nullptr);
    EXPECT_GE(panels, 1) << "the greeting opened the players panel";
  }
}

// A first start asks for the name in the first frame whose update has cleared the veil, over
// the menu as that frame left it: the logo is still dropping in.
TEST_F(MainMenuTest, FirstNamePromptOpensAsTheVeilClears) {
  profileManager.loadProfiles();
  ASSERT_FALSE(profileManager.profile);
  int promptAt = -1, clearFrames = 0, menuFrames = 0;
  plat::headless::setInputHook([&](int frame) {
    if (promptAt >= 0) return;
    if (TEkran::inFront() == &mainMenu) {
      ++menuFrames;
      if (mainMenu.fade == 0) ++clearFrames;
      return;
    }
    if (TEkran::inFront() != &enterText) return;
    promptAt = frame;
    EXPECT_EQ(mainMenu.fade, 0);
    EXPECT_EQ(clearFrames, 1) << "menu frames with the veil cleared before the prompt";
    EXPECT_LT(mainMenu.p, mainMenu.startP) << "the logo is still dropping";
    plat::headless::postType("Ala\r");
  });
  plat::headless::setScript({at(600, EventKind::Key, plat::key::Escape)});
  EXPECT_EQ(mainMenu.mainLoop(), "END");
  plat::headless::setInputHook(nullptr);
  EXPECT_GT(promptAt, 0);
  EXPECT_GT(menuFrames, 1);
  ASSERT_TRUE(profileManager.profile);
  EXPECT_EQ(profileManager.profile->name, "Ala");
}

// The players panel opens over the menu; the menu's links at the foot of the
// screen stay in view and clear of it, and every button of the panel stands
// on the panel. Both come from the shipped pictures and layouts.
TEST_F(MainMenuTest, PlayersPanelLeavesTheMenuLinksInView) {
  player(false);
  mainMenu._prepareProfileManagerButton();
  const auto panel = plat::loadPixmap("gfx/gui/profileManager/panel.png");
  ASSERT_NE(panel, nullptr);
  // The panel's drawn part on the screen (it is drawn at (250, 200)),
  // its soft shadow's faint edge aside.
  float left = 1e9f, top = 1e9f, right = -1, bottom = -1;
  for (int y = 0; y < panel->height(); ++y)
    for (int x = 0; x < panel->width(); ++x)
      if ((panel->readPixel(x, y) >> 24) > 40) {
        left = std::min(left, 250.0f + x), right = std::max(right, 251.0f + x);
        top = std::min(top, 200.0f + y), bottom = std::max(bottom, 201.0f + y);
      }
  for (const char* link : {"manager", "EDITOR", "MORE"}) {
    SCOPED_TRACE(link);
    const auto item = mainMenu.Gui->getItem(link);
    ASSERT_NE(item, nullptr);
    const bool apart = item->dim.x2 <= left || item->dim.x1 >= right || item->dim.y2 <= top ||
                       item->dim.y1 >= bottom;
    EXPECT_TRUE(apart) << item->dim.x1 << ", " << item->dim.y1 << " to " << item->dim.x2 << ", "
                       << item->dim.y2;
  }
  for (const char* id : {"NEW", "RENAME", "DELETE", "OK", "CANCEL", "UP", "DOWN"}) {
    SCOPED_TRACE(id);
    const auto item = profileManager.Gui->getItem(id);
    ASSERT_NE(item, nullptr);
    EXPECT_GE(item->dim.x1, left);
    EXPECT_LE(item->dim.x2, right);
    EXPECT_GE(item->dim.y1, top);
    EXPECT_LE(item->dim.y2, bottom);
  }
}

// The buttons stay hidden until the last bar has come to rest, then fade in and stay.
TEST_F(MainMenuTest, ButtonsAppearWhenTheLastBarRests) {
  player(false);
  mainMenu.prepare();
  int frames = 0;
  while (mainMenu.perP[3] < mainMenu.startP && frames < 400) {
    mainMenu.update();
    plat::flip();
    EXPECT_EQ(mainMenu.guiA, 0) << frames;
    ++frames;
  }
  ASSERT_LT(frames, 400);
  for (int i = 0; i < 60; ++i) {
    mainMenu.update();
    plat::flip();
  }
  EXPECT_EQ(mainMenu.guiA, 1);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(mainMenu.perP[static_cast<size_t>(i)], 0.7f);
  EXPECT_FLOAT_EQ(mainMenu.perP[4], 0) << "MORE has no bar";
}

// The logo's drop: above the screen at 0, its top at y = 6 when at rest (progress 0.7).
TEST_F(MainMenuTest, LogoCurve) {
  struct Case {
    float p;
    int y;
  } cases[] = {{0, -200}, {0.7f, 6}, {1, 60}};
  for (const auto& c : cases) {
    const float t = std::sin(c.p * 90 * 3.14159265f / 180);
    const TDim point = mainMenu.countBrDim(mainMenu.d3, t);
    EXPECT_EQ(point.x, 512) << c.p;
    EXPECT_EQ(point.y, c.y) << c.p;
  }
}

}  // namespace
