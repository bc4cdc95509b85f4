// The quest's own screens: the resume question, the team choice and the
// tournament tables, driven through the headless input.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "datafile/vcmfile.h"
#include "gui/guiobject.h"
#include "levels/grupa.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "menufixture.h"
#include "platform/keys.h"
#include "platform/pixmap.h"
#include "platform/textrec.h"
#include "screens/questcontinue.h"
#include "screens/tabele.h"
#include "screens/wyborkraju.h"
#include "shellbase/autoinput.h"
#include "tutorial/tutorialobj.h"

namespace {

using plat::headless::EventKind;

class QuestScreensTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    static bool loaded = false;
    if (!loaded) {
      questContinue.setup();
      wyborKraju.setup();
      tabele.setup();
      loaded = true;
    }
    loadTeams();
    // A tournament's group fixtures are the match catalogue's own objects: one that an earlier
    // test of this program played would start this test's tournament with its results.
    levelManager.mecze.clear();
  }

  void TearDown() override {
    autoinput::uninstall();
    MenuTest::TearDown();
  }

  // A current profile with a new tournament for the team of that id (the
  // drawn groups; no level is loaded).
  std::shared_ptr<TProfile> startTournament(int teamId) {
    auto player = std::make_shared<TProfile>();
    player->team = getTeamById(teamId);
    profileManager.profile = player;
    setCurrentProfile(player);
    player->QUEST_startNew();
    return player;
  }

  static std::pair<int, int> centreOf(const TEkran& screen, const std::string& id) {
    const auto w = screen.Gui->getItem(id);
    return {static_cast<int>((w->dim.x1 + w->dim.x2) / 2),
            static_cast<int>((w->dim.y1 + w->dim.y2) / 2)};
  }
};

// ---------------------------------------------------------------- resume question

TEST_F(QuestScreensTest, QuestContinueAnswers) {
  const auto [rx, ry] = centreOf(questContinue, "resume");
  const auto [nx, ny] = centreOf(questContinue, "new");
  const auto [ex, ey] = centreOf(questContinue, "exit");
  const int written = plat::headless::frameCount();
  struct Case {
    const char* name;
    std::vector<plat::headless::Event> script;
    std::string answer;
  } cases[] = {
      {"resume", clickAt(2, rx, ry), "RESUME"},
      {"new", clickAt(2, nx, ny), "NEW"},
      {"exit", clickAt(2, ex, ey), ""},
      {"escape", {at(2, EventKind::Key, plat::key::Escape)}, ""},
      // Escape is read after the buttons and has the last word.
      {"resume and escape in one frame",
       {at(2, EventKind::Move, rx, ry), at(3, EventKind::Click, 1),
        at(3, EventKind::Key, plat::key::Escape)},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runScript(c.script, written);
    EXPECT_EQ(questContinue.mainLoop(&mainMenu), c.answer);
  }
}

TEST_F(QuestScreensTest, QuestContinueAutoPlayResumes) {
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(questContinue.mainLoop(&mainMenu), "RESUME");
}

// ---------------------------------------------------------------- team choice

// "next" turns to the other page of teams, and is there to click even when the teams fill one
// page: the second page is then empty. A click on it while the pages still cross-fade does
// nothing; the pick made on the first page stays picked on the empty one and is what "exit"
// confirms.
TEST_F(QuestScreensTest, TeamChoiceNextTurnsToTheOtherPageWithOnePageOfTeams) {
  ASSERT_LE(teamsList.size(), 32u) << "the shipped teams fill one page";
  const size_t teams = teamsList.size();
  wyborKraju.prepare();
  const auto next = wyborKraju.Gui->getItem("next");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->_v, 1);
  EXPECT_EQ(next->_a, 1);
  const TDim n = next->drawnRect();
  const int nx = static_cast<int>(n.x + n.w / 2), ny = static_cast<int>(n.y + n.h / 2);
  const auto [ex, ey] = centreOf(wyborKraju, "exit");
  const auto wanted = teamsList[8];
  std::vector<plat::headless::Event> script;
  for (const auto& step : {clickAt(30, TWyborKraju::cellX(8), TWyborKraju::cellY(8)),
                           clickAt(40, nx, ny),   // to the empty page
                           clickAt(45, nx, ny),   // the pages still cross-fade: nothing
                           clickAt(80, nx, ny),   // back to the first page
                           clickAt(110, nx, ny),  // to the empty page again
                           clickAt(140, ex, ey)})
    for (const auto& e : step) script.push_back(e);
  plat::headless::setScript(script);
  std::vector<std::pair<int, size_t>> pages;  // each page shown: its first index and its teams
  plat::headless::setInputHook([&](int) {
    if (TEkran::inFront() != &wyborKraju) return;
    const std::pair<int, size_t> shown{wyborKraju.startI, wyborKraju.listaDruzyn.size()};
    if (pages.empty() || pages.back() != shown) pages.push_back(shown);
  });
  const auto picked = wyborKraju.mainLoop();
  plat::headless::setInputHook(nullptr);
  EXPECT_EQ(pages, (std::vector<std::pair<int, size_t>>{{0, teams}, {32, 0}, {0, teams}, {32, 0}}));
  EXPECT_EQ(picked, wanted);
  EXPECT_EQ(teamsList.size(), teams - 1);
}

TEST_F(QuestScreensTest, TeamGridFillsPagesOf32AndTurns) {
  // Forty teams: a full first page, eight on the second.
  while (teamsList.size() < 40) {
    auto extra = std::make_shared<TTeam>();
    extra->id = 100 + static_cast<int>(teamsList.size());
    extra->name = "Extra " + std::to_string(extra->id);
    teamsList.push_back(extra);
  }
  wyborKraju.prepare();
  ASSERT_EQ(wyborKraju.listaDruzyn.size(), 32u);
  EXPECT_EQ(wyborKraju.listaDruzyn.front(), teamsList[0]);
  EXPECT_EQ(wyborKraju.listaDruzyn.back(), teamsList[31]);

  wyborKraju.pickedTeam = teamsList[3];
  wyborKraju.nextSite();
  ASSERT_EQ(wyborKraju.listaDruzyn.size(), 8u);
  EXPECT_EQ(wyborKraju.listaDruzyn.front(), teamsList[32]);
  EXPECT_EQ(wyborKraju.oldList.size(), 32u);
  EXPECT_EQ(wyborKraju.oldA, 1.0f);
  EXPECT_EQ(wyborKraju.newA, 0.0f);
  // The pick survives the page turn.
  EXPECT_EQ(wyborKraju.pickedTeam, teamsList[3]);

  wyborKraju.nextSite();
  EXPECT_EQ(wyborKraju.listaDruzyn.size(), 32u);
  EXPECT_EQ(wyborKraju.listaDruzyn.front(), teamsList[0]);
  // Every opening starts on the first page.
  wyborKraju.nextSite();
  wyborKraju.prepare();
  EXPECT_EQ(wyborKraju.startI, 0);
  EXPECT_EQ(wyborKraju.listaDruzyn.size(), 32u);
}

TEST_F(QuestScreensTest, TeamGridHoverCellsAndSharedEdges) {
  wyborKraju.prepare();
  ASSERT_GE(wyborKraju.listaDruzyn.size(), 8u);
  const auto& page = wyborKraju.listaDruzyn;
  struct Case {
    const char* name;
    int x, y;
    TTeamPtr over;
  } cases[] = {
      {"centre of the first cell", 380, 280, page[0]},
      {"row 1, column 1", 380 + 55 * 1, 280 + 40 * 1, page[7]},
      // 408 is the right edge of cell 0 and the left edge of cell 1.
      {"shared vertical edge goes to the later cell", 408, 280, page[1]},
      {"shared horizontal edge goes to the row below", 380, 300, page[6]},
      {"left of the grid", 352, 280, nullptr},
      {"above the grid", 380, 259, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mouse.x = c.x;
    mouse.y = c.y;
    mouse.leftPressed = 0;
    wyborKraju._updateTeams();
    EXPECT_EQ(wyborKraju.overT, c.over);
  }
}

TEST_F(QuestScreensTest, TeamChoiceConfirmsOnlyAPickAndTakesItOut) {
  const size_t teams = teamsList.size();
  wyborKraju.prepare();
  const auto [ex, ey] = centreOf(wyborKraju, "exit");
  const auto wanted = teamsList[8];  // row 1, column 2
  std::vector<plat::headless::Event> script;
  // "exit" before a pick does nothing; then a flag, then "exit".
  for (auto& e : clickAt(40, ex, ey)) script.push_back(e);
  for (auto& e : clickAt(50, TWyborKraju::cellX(8), TWyborKraju::cellY(8))) script.push_back(e);
  for (auto& e : clickAt(60, ex, ey)) script.push_back(e);
  plat::headless::setScript(script);
  const auto picked = wyborKraju.mainLoop();
  EXPECT_EQ(picked, wanted);
  EXPECT_EQ(teamsList.size(), teams - 1);
  EXPECT_EQ(std::find(teamsList.begin(), teamsList.end(), wanted), teamsList.end());
}

TEST_F(QuestScreensTest, TeamChoiceAutoPlayPicksByItsSeed) {
  for (unsigned seed : {0u, 5u}) {
    SCOPED_TRACE(seed);
    loadTeams();
    const auto expected = teamsList[seed];
    TAutoInput input;
    input.seed = seed;
    autoinput::install(input);
    EXPECT_EQ(wyborKraju.mainLoop(), expected);
    autoinput::uninstall();
  }
}

// ---------------------------------------------------------------- tables

TEST_F(QuestScreensTest, StandingsCellsAndScores) {
  TTeam team;
  team.name = "Spain";
  team.mecze = 2;
  team.remisy = 1;
  team.zwyciestwa = 1;
  team.bramki1 = 3;
  team.bramki2 = 2;
  team.punkty = 4.0f;
  const std::array<std::string, 7> row{"Spain", "2", "1", "1", "0", "3:2", "4"};
  EXPECT_EQ(TTabele::standingsCells(team), row);
  // A new team: every count 0, goals "0:0", points a whole number.
  const std::array<std::string, 7> fresh{"", "0", "0", "0", "0", "0:0", "0"};
  EXPECT_EQ(TTabele::standingsCells(TTeam{}), fresh);

  TMecz match;
  match.wynik1 = 2;
  match.wynik2 = 1;
  EXPECT_EQ(TTabele::fixtureScore(match), "-:-");
  match.roztrzygniety = 1;
  EXPECT_EQ(TTabele::fixtureScore(match), "2:1");
}

TEST_F(QuestScreensTest, EntryShowsThePlayersGroupSortedByPoints) {
  auto player = startTournament(5);
  auto cup = player->worldCup;
  ASSERT_TRUE(cup && cup->grupaGracza);
  // A new tournament: nothing decided, the player's group shown.
  for (const auto& m : cup->grupaGracza->mecze) EXPECT_EQ(TTabele::fixtureScore(*m), "-:-");

  // Points out of order, two teams level: the level pair keeps its order.
  auto& teams = cup->grupaGracza->team;
  const auto a = teams[0], b = teams[1], c = teams[2], d = teams[3];
  a->punkty = 1;
  b->punkty = 3;
  c->punkty = 0;
  d->punkty = 3;
  tabele.grupa = cup->grupa[0] == cup->grupaGracza ? cup->grupa[1] : cup->grupa[0];
  tabele.prepare();
  EXPECT_EQ(tabele.grupa, cup->grupaGracza);
  EXPECT_EQ(tabele.wynik, "PLAY");
  const std::array<std::shared_ptr<TTeam>, 4> sorted{b, d, a, c};
  EXPECT_EQ(cup->grupaGracza->team, sorted);
}

TEST_F(QuestScreensTest, TabHitBoxesAndClicks) {
  auto cup = startTournament(5)->worldCup;
  tabele.prepare();
  const int shown = static_cast<int>(std::find(cup->grupa.begin(), cup->grupa.end(), tabele.grupa) -
                                     cup->grupa.begin());
  const auto rects = tabele.tabHitRects();
  const int wPicked = plat::imageWidth(tabele.tab_picked);
  const int wNormal = plat::imageWidth(tabele.tab_normal);
  int x = 79;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rects[i].x, x);
    EXPECT_EQ(rects[i].y, i == shown ? 47 : 60);
    x += (i == shown ? wPicked : wNormal) + 6;
  }

  const int other = shown == 0 ? 1 : 0;
  const auto click = [&](int px, int py) {
    mouse.x = px;
    mouse.y = py;
    mouse.leftPressed = 1;
    tabele._updateGrupowa();
    mouse.leftPressed = 0;
  };
  // Above another tab's box (y 59) nothing changes; inside it, that group shows.
  click(rects[other].x + 10, 59);
  EXPECT_EQ(tabele.grupa, cup->grupa[shown]);
  click(rects[other].x + 10, 61);
  EXPECT_EQ(tabele.grupa, cup->grupa[other]);
  // Hovering without a click only marks the tab.
  mouse.x = rects[shown].x + 10;
  mouse.y = 70;
  tabele._updateGrupowa();
  EXPECT_EQ(tabele.overGrupa, cup->grupa[shown]);
  EXPECT_EQ(tabele.grupa, cup->grupa[other]);
}

// The shipped tabs and panel leave room around every tab's label: inside its
// tab with a margin on both sides, and above the panel's top edge.
TEST_F(QuestScreensTest, TabLabelsHaveRoomInsideTheirTabs) {
  auto cup = startTournament(5)->worldCup;
  tabele.prepare();
  const auto panel = plat::loadPixmap("gfx/gui/tabele/tab_back.png");
  ASSERT_NE(panel, nullptr);
  int panelTop = 0;  // the panel's drawn top edge on the screen, in its middle
  while (panelTop < panel->height() && (panel->readPixel(panel->width() / 2, panelTop) >> 24) < 128)
    ++panelTop;
  panelTop += 92;
  plat::textrec::enable(true);
  plat::textrec::clear();
  tabele._draw_GRUPOWA_Tabs();
  const auto drawn = plat::textrec::drawing();
  plat::textrec::enable(false);
  ASSERT_EQ(drawn.size(), 16u);  // a shadow and the label for each of the eight tabs
  const int margin = 8;
  int x = 83;
  for (int i = 0; i < 8; ++i) {
    const auto& image = cup->grupa[i] == tabele.grupa ? tabele.tab_picked : tabele.tab_normal;
    const int w = plat::imageWidth(image);
    for (const auto& t : {drawn[2 * i], drawn[2 * i + 1]}) {
      SCOPED_TRACE(t.text);
      EXPECT_GE(t.ink.x, x + margin);
      EXPECT_LE(t.ink.right(), x + w - margin);
      EXPECT_GE(t.ink.y, 56 + margin);
      EXPECT_LE(t.ink.bottom(), panelTop - margin);
    }
    x += w + 5;
  }
}

// N jumps to the end of the knockout bracket whether or not the developer
// marker file is there, from the group phase and from the knockout phase
// alike: every group fixture and bracket match decided 4:2, level 4 current.
// Escape then plays on.
TEST_F(QuestScreensTest, KeyNStepsToTheFinalInEitherPhaseWithOrWithoutTheMarker) {
  struct Case {
    const char* what;
    bool marker;
    bool knockout;  // the tournament is at its first bracket level already
  };
  for (const Case& c : {Case{"group phase, no marker file", false, false},
                        Case{"group phase, marker file", true, false},
                        Case{"knockout phase, no marker file", false, true}}) {
    SCOPED_TRACE(c.what);
    auto player = startTournament(5);
    auto cup = player->worldCup;
    if (c.knockout) {
      cup->faza = 1;
      cup->createFazaPucharowa(*player);
      ASSERT_EQ(cup->poziom, 1);
    }
    const std::string work = home_ + "/work";
    std::filesystem::create_directories(work);
    if (c.marker) std::ofstream(work + "/Cheats.txt") << "\n";
    // The marker is looked for in the working folder; the screen's data is
    // loaded already.
    ASSERT_TRUE(plat::changeDir(work));
    plat::headless::setScript(
        {at(5, EventKind::Key, 'N'), at(8, EventKind::Key, plat::key::Escape)});
    EXPECT_EQ(tabele.mainLoop(), "MAIN-GAME");
    ASSERT_TRUE(plat::changeDir(VANTORRA_SOURCE_DIR "/game"));
    std::filesystem::remove(work + "/Cheats.txt");
    EXPECT_EQ(cup->faza, 1);
    EXPECT_EQ(cup->poziom, 4);
    int decided = 0;
    for (const auto& m : cup->grupaGracza->mecze) decided += m->roztrzygniety;
    EXPECT_EQ(decided, 6);
    for (int level = 1; level <= 4; ++level) {
      const auto bracket = cup->getPoziom(level);
      ASSERT_TRUE(bracket) << level;
      for (const auto& m : bracket->mecze) {
        EXPECT_EQ(m->roztrzygniety, 1) << level;
        EXPECT_EQ(m->wynik1, 4) << level;
        EXPECT_EQ(m->wynik2, 2) << level;
      }
    }
  }
}

// The shipped tables tip is drawn where it covers none of the group's texts
// (its fixtures, the player's next one among them); in the knockout phase,
// where the bracket fills the screen and there is no group to speak of, it
// waits.
TEST_F(QuestScreensTest, TheTablesTipCoversNoTextOfTheGroupAndWaitsInTheKnockout) {
  tutorialObj.setup();
  struct Unload {  // the other tests run without tips
    ~Unload() {
      tutorialObj.actTip = nullptr;
      TTutorialObj::tipsList.clear();
    }
  } unload;
  for (const int phase : {0, 1}) {
    SCOPED_TRACE(phase == 0 ? "group tables" : "knockout bracket");
    auto player = startTournament(5);
    player->tutorialOn = 1;
    if (phase == 1) player->worldCup->goToPucharowa();
    tutorialObj.actTip = nullptr;
    tabele.prepare();
    for (int frame = 0; frame < 90; ++frame) {
      plat::cls();
      tabele.update();
      tabele.draw();
      plat::flip();
    }
    const auto tip = tutorialObj.actTip;
    if (phase == 1) {
      EXPECT_EQ(tip, nullptr);
      continue;
    }
    ASSERT_TRUE(tip);
    ASSERT_EQ(tip->id, "TABLES");
    ASSERT_EQ(tip->a, 1);
    // The tip's drawn pixels, alone on a cleared screen.
    plat::cls();
    tip->draw();
    const auto shot = plat::grabFramebuffer();
    int top = 768, bottom = 0, left = 1024, right = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        if (!(shot->readPixel(x, y) & 0xffffff)) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    ASSERT_LT(top, bottom);
    // Its words whole on the screen.
    plat::textrec::enable(true);
    plat::textrec::clear();
    tip->draw();
    for (const auto& t : plat::textrec::drawing()) {
      SCOPED_TRACE(t.text);
      EXPECT_GE(t.ink.y, 0);
      EXPECT_LT(t.ink.bottom(), 768);
    }
    plat::textrec::enable(false);
    // The texts of the group: its table and its fixtures.
    plat::textrec::enable(true);
    plat::textrec::clear();
    tabele._drawGrupowa();
    const auto drawn = plat::textrec::drawing();
    plat::textrec::enable(false);
    ASSERT_FALSE(drawn.empty());
    for (const auto& t : drawn) {
      SCOPED_TRACE(t.text);
      const bool apart =
          t.ink.right() < left || t.ink.x > right || t.ink.bottom() < top || t.ink.y > bottom;
      EXPECT_TRUE(apart) << "text " << t.ink.x << ", " << t.ink.y << " to " << t.ink.right() << ", "
                         << t.ink.bottom() << "; tip " << left << ", " << top << " to " << right
                         << ", " << bottom;
    }
  }
}

// The knockout bracket draws both names of the tournament's note of the
// player's match in red and every other name in grey. The profile file keeps
// no such note: a tournament read back draws no red until it fills its next
// level, as the step after the player's won match does.
TEST_F(QuestScreensTest, TheBracketRedsTheTournamentsPlayersMatch) {
  // The knockout matches read back need their templates.
  levelManager.setup();
  ASSERT_TRUE(levelManager.getMecz(4) && levelManager.getMecz(5));
  auto player = startTournament(5);
  player->team->punkty = 9;  // first of its group
  ASSERT_EQ(player->worldCup->startFazaPucharowa(*player), "FAZA-PUCHAROWA-START");
  // A long name is drawn cut, with "…" after its beginning.
  const auto shows = [](const std::string& text, const std::string& team) {
    const std::string cut = "\u2026";
    if (text.size() >= cut.size() && text.ends_with(cut))
      return team.starts_with(text.substr(0, text.size() - cut.size()));
    return text == team;
  };
  const auto check = [&](const char* moment, bool reds) {
    SCOPED_TRACE(moment);
    const auto cup = player->worldCup;
    plat::textrec::enable(true);
    plat::textrec::clear();
    tabele._drawPucharowa();
    const auto drawn = plat::textrec::drawing();
    plat::textrec::enable(false);
    std::vector<std::string> red;
    int grey = 0;
    for (const auto& t : drawn) {
      if (t.r == 200 && t.g == 0 && t.b == 0) red.push_back(t.text);
      if (t.r == 100 && t.g == 100 && t.b == 100) ++grey;
    }
    EXPECT_GT(grey, 0);
    if (!reds) {
      EXPECT_TRUE(red.empty()) << red.front();
      return;
    }
    const auto own = cup->meczGracza;
    ASSERT_TRUE(own && own->sideA && own->sideB);
    const auto& level = cup->getPoziom(cup->poziom)->mecze;
    EXPECT_NE(std::find(level.begin(), level.end(), own), level.end());
    EXPECT_TRUE(own->sideA == player->team || own->sideB == player->team);
    ASSERT_EQ(red.size(), 2u);
    EXPECT_TRUE(shows(red[0], own->sideA->name)) << red[0];
    EXPECT_TRUE(shows(red[1], own->sideB->name)) << red[1];
  };
  check("the group phase just over", true);

  TVCMFile file;
  file.setString("profile::name", player->name);  // the profile's first key names the top group
  player->worldCup->save(file);
  auto back = std::make_shared<TWorldCup>();
  ASSERT_EQ(back->loadWC(file, *player), 0);
  player->worldCup = back;
  player->mecz = back->getPlayerMecz2(player->meczID, *player);
  ASSERT_TRUE(player->mecz);
  check("the tournament read back", false);

  // The player wins the match read back: the step fills the next level.
  auto& m = *player->mecz;
  (m.sideA == player->team ? m.wynik1 : m.wynik2) = 2;
  ASSERT_EQ(back->pucharMeczWygrany(*player), "TABELE");
  ASSERT_EQ(back->poziom, 2);
  check("the next level filled", true);
}

TEST_F(QuestScreensTest, TablesAutoPlayPlaysOn) {
  startTournament(5);
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(tabele.mainLoop(), "MAIN-GAME");
}

}  // namespace
