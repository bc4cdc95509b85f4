// The context tutorial: conditions against a prepared game, the action queue frame by frame, the
// erase rule, which tip starts, and each profile's progress.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <tuple>

#include "datafile/vcmfile.h"
#include "effects/caption.h"
#include "levels/worldcup.h"
#include "tutorial_fixture.h"

namespace {

TEST_F(TutorialTest, ConditionsReadThePreparedGame) {
  loadTips({{.id = "WAITING"}, {.id = "STARTED"}});
  tutorialObj.startTutorial("STARTED");
  profile->meczID = 3;
  profile->levelId = 2;
  game.tableState = "GAME";
  game.panelState = "PICKED";
  game.goals = 1;
  game.paires = 2;
  game.matches = 3;
  game.faceUpCard = 104;
  table.fade = 0;
  panel.fade = 0.5f;
  captionsList.clear();

  struct Case {
    const char* line;
    TEkran* host;
    int holds;
  };
  const Case cases[] = {
      {"", &table, 1},
      {"FADE 0", &table, 1},
      {"FADE 0", &panel, 0},  // still fading in
      {"fade 0", &table, 1},
      {"STATE game", &table, 1},
      {"STATE GAME", &panel, 0},
      {"STATE PICKED", &panel, 1},
      {"STATE GAME", &tables, 0},  // the tables screen has no state
      {"STATE  GAME", &table, 0},  // two blanks: the state compared is ""
      {"GOAL", &table, 1},
      {"GOAL", &tables, 1},  // read from the game, whichever screen hosts the tip
      {"OPPONENT-GOAL", &table, 0},
      {"NO-CAPTIONS", &table, 1},
      {"MATCH", &table, 1},
      {"MATCH", &panel, 0},  // only on the card table
      {"NO-MATCH", &table, 0},
      {"MATCHED", &table, 0},
      {"KLODKA", &table, 1},
      {"KLUCZ", &table, 0},
      {"REZERWOWI", &table, 0},
      {"MATCHES 3", &table, 1},
      {"MATCHES 4", &table, 0},
      {"MATCHES 0", &table, 1},
      {"MATCHES x", &table, 1},  // a word that is no number reads as 0
      {"MATCHID 3", &table, 1},
      {"MATCHID 4", &table, 0},
      {"LEVELID 2", &table, 1},
      {"HAVE-WILD-CARD", &table, 0},
      {"TIP-EXECUTED STARTED", &table, 1},
      {"TIP-EXECUTED started", &table, 1},
      {"TIP-EXECUTED WAITING", &table, 0},
      {"TIP-EXECUTED NO-SUCH-TIP", &table, 1},
      {"SOMETHING-ELSE", &table, 0},
  };
  TTutorialTip tip;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " on " + c.host->id);
    EXPECT_EQ(tip.checkCondition(tutorialTokens(c.line), *c.host), c.holds);
  }

  // Words the table does not name never hold, even where what they seem to ask is so: the
  // tournament in its group phase, no pair in view.
  profile->worldCup = std::make_shared<TWorldCup>();
  profile->worldCup->faza = 0;
  game.paires = 0;
  for (const char* line : {"GROUP-PHASE", "NO-MATCH", "no-match"})
    for (TEkran* host : {&table, &tables}) {
      SCOPED_TRACE(std::string(line) + " on " + host->id);
      EXPECT_EQ(tip.checkCondition(tutorialTokens(line), *host), 0);
    }
  profile->worldCup = nullptr;
  game.paires = 2;

  // Without the game above the tutorial, what it would read never holds; the profile still does.
  TTutorialObj::game = nullptr;
  EXPECT_EQ(tip.checkCondition(tutorialTokens("STATE GAME"), table), 0);
  EXPECT_EQ(tip.checkCondition(tutorialTokens("MATCHES 0"), table), 0);
  EXPECT_EQ(tip.checkCondition(tutorialTokens("LEVELID 2"), table), 1);
}

TEST_F(TutorialTest, ActionsRunFrameByFrame) {
  loadTips({{.id = "T", .actions = {"SHOW-ME", "WAIT 2000", "ARROW MATCH"}}});
  game.pair = {TDim{.x = 300.7f, .y = 200}, TDim{.x = 500, .y = 260}};
  frame(table);  // starts the tip
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->dA, 0);
  frame(table);  // fetches SHOW-ME
  EXPECT_EQ(tip->dA, 0);
  frame(table);  // runs it
  EXPECT_EQ(tip->dA, 1);
  frame(table);  // fetches WAIT
  const int deadline = plat::millisecs() + 2000;
  EXPECT_EQ(tip->time, deadline);
  int waited = 0;
  while (tip->arrows.empty() && waited < 400) {
    frame(table);
    ++waited;
  }
  // The wait ends on the first frame past the deadline; fetching the arrow and running it take
  // one frame each.
  EXPECT_GT(plat::millisecs(), deadline);
  EXPECT_LE(plat::millisecs() - deadline, 17 * 3);
  EXPECT_EQ(waited, 2000 * 60 / 1000 + 3);
  ASSERT_EQ(tip->arrows.size(), 2u);
  EXPECT_EQ(tip->arrows[0]->x, 300);
  EXPECT_EQ(tip->arrows[0]->y, 160);
  EXPECT_EQ(tip->arrows[1]->y, 220);
  EXPECT_EQ(tip->arrows[0]->rot, 180);
  // Every frame of the running tip on the card table puts off the idle hint.
  EXPECT_EQ(game.hintsPutOff, 3 + waited);
}

TEST_F(TutorialTest, ArrowsArePlacedPulsedAndFaded) {
  TTutorialTip tip;
  tip.createArrow(tutorialTokens("ARROW MATCH"));   // no pair in view
  tip.createArrow(tutorialTokens("ARROW KLODKA"));  // no padlock on the table
  EXPECT_TRUE(tip.arrows.empty());
  game.onTable = 105;
  game.cardAt = TDim{.x = 40, .y = 90};
  tip.createArrow(tutorialTokens("ARROW klucz"));
  tip.createArrow(tutorialTokens("ARROW 512 300 90"));
  ASSERT_EQ(tip.arrows.size(), 2u);
  EXPECT_EQ(tip.arrows[0]->y, 50);
  EXPECT_EQ(tip.arrows[0]->rot, 180);
  EXPECT_EQ(tip.arrows[1]->x, 512);
  EXPECT_EQ(tip.arrows[1]->y, 300);
  EXPECT_EQ(tip.arrows[1]->rot, 90);

  // It fades in over 20 frames while the pulse rises, then the pulse turns back.
  TArrow arrow;
  for (int i = 0; i < 10; ++i) arrow.update();
  EXPECT_FLOAT_EQ(arrow.a, 0.5f);
  for (int i = 0; i < 10; ++i) arrow.update();
  EXPECT_EQ(arrow.a, 1);
  EXPECT_EQ(arrow.p, 1);
  EXPECT_EQ(arrow.dP, 0);
  // Hidden half way in, it turns round from where it is.
  TArrow late;
  for (int i = 0; i < 6; ++i) late.update();
  tip.arrows = {std::make_shared<TArrow>(late)};
  tip.hide();
  tip.arrows[0]->update();
  EXPECT_LT(tip.arrows[0]->a, late.a);
}

// Arrows are placed once, when their action runs: when the pair's cards are
// taken or another pair comes into view, the arrows stay where they were put
// and no other pair is looked for.
TEST_F(TutorialTest, ArrowsStayWhereTheyWerePlaced) {
  loadTips({{.id = "T", .actions = {"SHOW-ME", "ARROW MATCH", "ARROW 512 300 90"}}});
  game.pair = {TDim{.x = 100, .y = 300}, TDim{.x = 300, .y = 300}};
  game.paires = 1;
  frames(table, 8);
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  ASSERT_EQ(tip->arrows.size(), 3u);
  const int looked = game.pairsDrawn;
  game.pair = {TDim{.x = 500, .y = 500}, TDim{.x = 700, .y = 520}};
  frames(table, 40);
  ASSERT_EQ(tutorialObj.actTip, tip);
  struct Place {
    float x, y;
  };
  const Place places[] = {{100, 260}, {300, 260}, {512, 300}};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(tip->arrows[k]->x, places[k].x);
    EXPECT_EQ(tip->arrows[k]->y, places[k].y);
    EXPECT_EQ(tip->arrows[k]->dA, 1);
  }
  EXPECT_EQ(game.pairsDrawn, looked);
}

TEST_F(TutorialTest, EraseRules) {
  struct Case {
    const char* name;
    std::vector<std::string> actions;
    std::vector<std::string> erase;
    int settle;  // frames before the click
    int button;
    bool leaves;
  };
  const Case cases[] = {
      {"a left click once shown", {"SHOW-ME"}, {"MOUSE LEFT"}, 30, 1, true},
      {"a right click", {"SHOW-ME"}, {"MOUSE LEFT"}, 30, 2, false},
      {"a left click while fading in", {"SHOW-ME"}, {"MOUSE LEFT"}, 8, 1, false},
      {"either button for MOUSE alone", {"SHOW-ME"}, {"MOUSE"}, 30, 2, true},
      {"an unknown button word", {"SHOW-ME"}, {"MOUSE MIDDLE"}, 30, 1, false},
      {"a click during a wait", {"SHOW-ME", "WAIT 5000"}, {"MOUSE LEFT"}, 30, 1, false},
      {"a lower-case wait does not hold", {"SHOW-ME", "wait 5000"}, {"MOUSE LEFT"}, 30, 1, true},
      {"an erase line of another word", {"SHOW-ME"}, {"KEY SPACE"}, 30, 1, false},
      {"every erase line must hold", {"SHOW-ME"}, {"MOUSE LEFT", "MOUSE RIGHT"}, 30, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loadTips({{.id = "T", .actions = c.actions, .erase = c.erase}});
    frames(table, c.settle);
    auto tip = tutorialObj.actTip;
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->erase, 0);
    clickNextFrame(c.button);
    frame(table);
    EXPECT_EQ(tip->erase, c.leaves ? 1 : 0);
    frames(table, 25);
    EXPECT_EQ(tutorialObj.actTip == nullptr, c.leaves);
    tutorialObj.actTip = nullptr;
  }
}

TEST_F(TutorialTest, ATipWithoutEraseLinesEndsUnseen) {
  loadTips({{.id = "T", .actions = {"WAIT 100"}, .erase = {}}});
  frame(table);
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  frames(table, 12);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  EXPECT_EQ(tip->a, 0);
  EXPECT_EQ(profile->lekcjeTutoriala, std::vector<std::string>{"T"});
}

TEST_F(TutorialTest, HiddenTipsComeBackUntilAskedToLeave) {
  loadTips({{.id = "T",
             .actions = {"SHOW-ME", "WAIT 1000", "HIDE-ME", "WAIT 1000", "SHOW-ME"},
             .erase = {"KEY"}}});
  frames(table, 40);  // shown by the third frame, fully 20 frames later
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->a, 1);
  frames(table, 50);  // the wait ran out near frame 65; hidden two frames later
  EXPECT_EQ(tip->a, 0);
  EXPECT_EQ(tutorialObj.actTip, tip);  // hidden, still active
  frames(table, 70);
  EXPECT_EQ(tip->a, 1);
  tutorialObj.hideAll();
  tip->actions = {tutorialTokens("SHOW-ME")};  // cannot bring it back any more
  frames(table, 30);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  EXPECT_EQ(tip->a, 0);
  EXPECT_TRUE(tip->actions.empty());
}

TEST_F(TutorialTest, TheFirstTipOfTheFileWhoseConditionsHoldStarts) {
  loadTips({{.id = "ON-TABLES", .screen = "TABELE"},
            {.id = "NEEDS-A-GOAL", .conditions = {"GOAL"}},
            {.id = "FIRST", .conditions = {"MATCH"}},
            {.id = "SECOND", .conditions = {"MATCH"}}});
  frames(table, 3);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  game.paires = 1;
  frame(table);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "FIRST");
  // The other waits until the first has ended, and starts then only if it still holds.
  frames(table, 30);
  EXPECT_EQ(tutorialObj.actTip->id, "FIRST");
  game.paires = 0;
  clickNextFrame(1);
  frames(table, 30);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  game.paires = 1;
  frame(table);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "SECOND");
  EXPECT_EQ(profile->lekcjeTutoriala, (std::vector<std::string>{"FIRST", "SECOND"}));
  // A tip of the tables screen starts only there, and goes on over the card table.
  tutorialObj.actTip = nullptr;
  frame(tables);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "ON-TABLES");
  frames(table, 30);
  EXPECT_EQ(tutorialObj.actTip->a, 1);
}

// The active tip updates and draws over whichever host calls the hooks until
// it has faded out: a card-table tip still to show as the level ends shows
// over the tables, a tables tip goes on over the card table, a panel's tip
// still up as the panel closes goes on over the table. A click there takes it
// away once it is fully shown, and only then does the next screen's own tip
// start: none waits for a screen that has closed.
TEST_F(TutorialTest, TheActiveTipGoesOnOverWhicheverHostCallsTheHooks) {
  struct Case {
    const char* name;
    TEkran* first;  // the screen the tip starts on
    int settle;     // its frames there
    TEkran* then;   // the screen that comes after
  } cases[] = {
      {"a table tip still to show as the level ends", &table, 2, &tables},
      {"a tables tip as the card table follows", &tables, 30, &table},
      {"a panel tip still up as the panel closes", &panel, 30, &table},
  };
  const auto drawnOver = [&](TEkran& host) {
    plat::cls();
    frame(host);
    return (plat::grabFramebuffer()->readPixel(512, 300) & 0xffffff) != 0;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loadTips({{.id = "FIRST", .screen = c.first->id}, {.id = "NEXT", .screen = c.then->id}});
    frames(*c.first, c.settle);
    auto tip = tutorialObj.actTip;
    ASSERT_TRUE(tip);
    ASSERT_EQ(tip->id, "FIRST");
    int drawn = 0;
    for (int k = 0; k < 30; ++k) drawn += drawnOver(*c.then) ? 1 : 0;
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(tip->a, 1);
    EXPECT_EQ(tutorialObj.actTip, tip);
    EXPECT_TRUE(tutorialObj.getTipById("NEXT"));  // waits while another is active
    clickNextFrame(1);
    frame(*c.then);
    EXPECT_EQ(tip->erase, 1);
    frames(*c.then, 30);
    ASSERT_TRUE(tutorialObj.actTip);
    EXPECT_EQ(tutorialObj.actTip->id, "NEXT");
    tutorialObj.actTip = nullptr;
  }
}

TEST_F(TutorialTest, NothingRunsWithoutAProfile) {
  loadTips({{.id = "T"}});
  setCurrentProfile(nullptr);
  frames(table, 3);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  setCurrentProfile(profile);
  frames(table, 30);
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  setCurrentProfile(nullptr);
  frames(table, 5);
  EXPECT_EQ(tip->actions.size(), 0u);
  EXPECT_EQ(tutorialObj.actTip, tip);  // stands still
}

TEST_F(TutorialTest, TheTipFileIsRead) {
  loadTips({{.id = "lower", .pos = "position 120 80"},
            {.id = "Twice", .pos = ""},
            {.id = "TWICE", .pos = "AT 10 10"},
            {.id = "SHORT", .pos = "POSITION 5", .title = 9}});
  ASSERT_EQ(TTutorialObj::tipsList.size(), 4u);
  auto first = tutorialObj.getTipById("LoWeR");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, "LOWER");
  EXPECT_EQ(first->title, "First title");
  EXPECT_EQ(first->txt, "First text");
  EXPECT_EQ(first->screen, "MAIN-GAME");
  EXPECT_EQ(TTutorialTip::txtClick, "Click to go on");
  struct Place {
    size_t tip;
    float x, y;
  };
  for (const auto& p :
       {Place{0, 120, 80}, Place{1, 400, 300}, Place{2, 400, 300}, Place{3, 400, 300}}) {
    SCOPED_TRACE(p.tip);
    EXPECT_EQ(TTutorialObj::tipsList[p.tip]->dim.x, p.x);
    EXPECT_EQ(TTutorialObj::tipsList[p.tip]->dim.y, p.y);
  }
  EXPECT_EQ(TTutorialObj::tipsList[3]->title, "(BEYOND TEXT ARRAY LENGTH!)");
  // The block of title and text is centred 10 pixels above the tip's centre, inside its panel.
  EXPECT_LT(first->titleY, 80);
  EXPECT_GT(first->ty, first->titleY);
  EXPECT_GT(first->tx, 120 - 200);
  EXPECT_GT(first->tw, 0);

  // Two tips of one id: the earlier that still waits is found, and the id counts as shown only
  // once both have started.
  auto earlier = TTutorialObj::tipsList[1];
  EXPECT_EQ(tutorialObj.getTipById("twice"), earlier);
  tutorialObj.startTutorial("TWICE");
  EXPECT_EQ(tutorialObj.actTip, earlier);
  EXPECT_EQ(tutorialObj.bylTutorial("TWICE"), 0);
  tutorialObj.startTutorial("TWICE");
  EXPECT_EQ(tutorialObj.bylTutorial("TWICE"), 1);
  tutorialObj.startTutorial("");
  tutorialObj.startTutorial("NO-SUCH-TIP");
  EXPECT_EQ(profile->lekcjeTutoriala, (std::vector<std::string>{"TWICE", "TWICE"}));

  // Without a tip file nothing ever shows.
  std::filesystem::remove(dir_ / "data/tutorial.dat");
  tutorialObj.actTip = nullptr;
  tutorialObj.setup();
  EXPECT_TRUE(TTutorialObj::tipsList.empty());
  frames(table, 5);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
}

// A profile read back takes its shown tips out of the tips still waiting; only
// a new tournament makes them wait again. A player read later in the run does
// not get back the tips an earlier one took out, and a player read twice
// restores nothing the second time, yet keeps every id it stored.
TEST_F(TutorialTest, TipsTakenOutStayOutUntilANewTournament) {
  loadTips({{.id = "A"}, {.id = "B"}, {.id = "C"}});
  auto read = [](const std::string& ids) {
    auto file = createVCMFile();
    file->LoadText("Profile {\n\ttutorial {\n" + ids + "\t}\n}\n");
    auto p = std::make_shared<TProfile>();
    _loadProfileTutorial(*file, *p);
    return p;
  };
  auto waiting = [] {
    std::string ids;
    for (const auto& tip : TTutorialObj::tipsList) ids += tip->id;
    return ids;
  };
  const std::string firstIds = "\t\ti = 2\n\t\ttip1 = \"A\"\n\t\ttip2 = \"gone\"\n";
  auto first = read(firstIds);
  EXPECT_EQ(waiting(), "BC");
  EXPECT_EQ(first->lekcjeTutoriala, (std::vector<std::string>{"A", "gone"}));

  // A second player read later in the run: A stays out.
  auto second = read("\t\ti = 1\n\t\ttip1 = \"C\"\n");
  EXPECT_EQ(waiting(), "B");
  setCurrentProfile(second);
  frame(table);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "B");
  EXPECT_EQ(second->lekcjeTutoriala, (std::vector<std::string>{"C", "B"}));

  // The first read again: nothing comes back, the active tip goes on, its ids are kept.
  auto again = read(firstIds);
  EXPECT_EQ(waiting(), "");
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "B");
  EXPECT_EQ(again->lekcjeTutoriala, first->lekcjeTutoriala);

  // A new tournament makes every tip wait again, none on screen.
  TProfile::hooks.reloadTutorial();
  EXPECT_EQ(waiting(), "ABC");
  EXPECT_EQ(tutorialObj.actTip, nullptr);
}

}  // namespace

namespace {

// The brightest channel of the pixel at (x, y) of what was drawn since the last clear.
int brightness(int x, int y) {
  auto shot = plat::grabPixmap(static_cast<float>(x), static_cast<float>(y), 1, 1);
  const uint32_t c = shot->readPixel(0, 0);
  return std::max({(c >> 16) & 255u, (c >> 8) & 255u, c & 255u});
}

TEST_F(TutorialTest, NothingIsDrawnUntilTheTipShows) {
  loadTips({{.id = "T", .actions = {"ARROW 100 100 0", "WAIT 300", "SHOW-ME"}, .erase = {"KEY"}}});
  frames(table, 5);  // started, arrow made, waiting
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  ASSERT_EQ(tip->arrows.size(), 1u);
  tip->arrows[0]->a = 1;
  plat::setClsColor(0, 0, 0);
  plat::cls();
  _drawTutorial(&table);
  EXPECT_EQ(brightness(512, 300), 0);
  EXPECT_EQ(brightness(100, 100), 0);  // the arrow neither, while its tip is invisible
  frames(table, 50);
  EXPECT_EQ(tip->a, 1);
  plat::cls();
  _drawTutorial(&table);
  EXPECT_GT(brightness(512 - 150, 300), 0);  // the panel
  // The arrow over it, bobbing down its own axis (rotation 0 points up, the bob runs down).
  const auto& arrow = *tip->arrows[0];
  const float bob = 25 * std::sin(arrow.p * std::numbers::pi_v<float> / 2);
  EXPECT_GT(brightness(100, static_cast<int>(100 + bob)), 0);
  // Without a profile the hook draws nothing.
  setCurrentProfile(nullptr);
  plat::cls();
  _drawTutorial(&table);
  EXPECT_EQ(brightness(512 - 150, 300), 0);
}

// The shipped tips come at the moment their words describe: the match-event
// tip while the panel's cards are cycling (not as the panel leaves), the deck
// tip once the pair tip was shown and two pairs were matched; the panel tips
// speak of what the panels show.
TEST_F(TutorialTest, ShippedTipsComeAtTheirMoment) {
  for (const char* file : {"data/tutorial.dat", "txt/tutorialTips.txt"}) {
    std::ifstream in(std::string(VANTORRA_SOURCE_DIR "/game/") + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    write(file, text.str());
  }
  tutorialObj.setup();
  captionsList.clear();
  // Every condition is a word the tips know: any other never holds, and its tip would never come.
  const std::set<std::string> known = {"FADE",          "TIP-EXECUTED", "STATE",         "GOAL",
                                       "OPPONENT-GOAL", "NO-CAPTIONS",  "MATCH",         "MATCHED",
                                       "KLODKA",        "KLUCZ",        "REZERWOWI",     "MATCHES",
                                       "MATCHID",       "LEVELID",      "HAVE-WILD-CARD"};
  ASSERT_FALSE(TTutorialObj::tipsList.empty());
  for (const auto& tip : TTutorialObj::tipsList)
    for (const auto& line : tip->conditions) {
      SCOPED_TRACE(tip->id);
      ASSERT_FALSE(line.empty());
      EXPECT_TRUE(known.contains(line[0])) << line[0];
    }

  // The panel closing: no longer darkening the table, its cards gone.
  game.panelState = "END";
  panel.fade = 0;
  frames(panel, 3);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  // The panel up, darkening the table, its cards cycling.
  game.panelState = "RANDOM";
  panel.fade = 0.7f;
  frame(panel);
  ASSERT_NE(tutorialObj.actTip, nullptr);
  EXPECT_EQ(tutorialObj.actTip->id, "EVENT");

  // The panels show one spinning card and their STOP button: the words send
  // the player there, not to a choice of cards.
  for (const char* id : {"EVENT", "ATTACK"}) {
    SCOPED_TRACE(id);
    auto tip = id == std::string("EVENT") ? tutorialObj.actTip : tutorialObj.getTipById(id);
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->txt.find("STOP"), std::string::npos) << tip->txt;
    EXPECT_EQ(tip->txt.find("Pick"), std::string::npos) << tip->txt;
  }

  auto deckTip = tutorialObj.getTipById("DECK");
  ASSERT_NE(deckTip, nullptr);
  tutorialObj.startTutorial("PAIR");
  game.tableState = "GAME";
  table.fade = 0;
  game.paires = 2;
  game.matches = 1;
  EXPECT_EQ(deckTip->check(table), 0);
  game.matches = 2;
  EXPECT_EQ(deckTip->check(table), 1);
}

}  // namespace

// A tip of the card table runs on while a panel is up over the table: the
// panel's frames run it and their click takes it away; the panel, which
// paints the table behind itself, draws it twice, once in the table's picture
// and once over itself.
TEST_F(TutorialTest, ATipGoesOnWhileAPanelIsUpOverItsScreen) {
  loadTips({{.id = "ON-TABLE"}});
  const TEkran::Running tableRuns(table);
  frames(table, 30);
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  ASSERT_EQ(tip->a, 1);
  const auto tipDrawn = [&](TEkran& host) {
    plat::cls();
    _drawTutorial(&host);
    return plat::grabFramebuffer()->readPixel(512, 300) & 0xffffff;
  };
  const TEkran::Running panelRuns(panel);
  EXPECT_NE(tipDrawn(table), 0u);  // behind the panel
  EXPECT_NE(tipDrawn(panel), 0u);  // over it
  clickNextFrame(1);
  frame(panel);
  EXPECT_EQ(tip->erase, 1);
  frames(panel, 30);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
}
