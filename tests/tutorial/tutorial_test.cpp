// The context tutorial: conditions against a prepared game, the action queue frame by frame, the
// erase rule, which tip starts, and each profile's progress.
#include <algorithm>
#include <cmath>
#include <numbers>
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

  // The group phase: only a tournament before its knockout rounds.
  for (const auto& [cup, phase, holds] : {std::tuple{false, 0, 0}, {true, 0, 1}, {true, 1, 0}}) {
    SCOPED_TRACE(cup ? "phase " + std::to_string(phase) : std::string("no tournament"));
    profile->worldCup = cup ? std::make_shared<TWorldCup>() : nullptr;
    if (cup) profile->worldCup->faza = phase;
    EXPECT_EQ(tip.checkCondition(tutorialTokens("GROUP-PHASE"), tables), holds);
  }
  profile->worldCup = nullptr;

  // No pair in view: only the card table has cards to look at.
  game.paires = 0;
  EXPECT_EQ(tip.checkCondition(tutorialTokens("NO-MATCH"), table), 1);
  EXPECT_EQ(tip.checkCondition(tutorialTokens("no-match"), table), 1);
  EXPECT_EQ(tip.checkCondition(tutorialTokens("NO-MATCH"), panel), 0);
  EXPECT_EQ(tip.checkCondition(tutorialTokens("MATCH"), table), 0);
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

// Arrows that point at a pair follow the pair the game still has in view:
// while it is there they stay; once it is taken they move to another pair,
// or fade when there is none; a tip on its way out leaves them be.
TEST_F(TutorialTest, PairArrowsFollowAPairInView) {
  const std::vector<TDim> first = {TDim{.x = 100, .y = 300}, TDim{.x = 300, .y = 300}};
  const std::vector<TDim> second = {TDim{.x = 500, .y = 500}, TDim{.x = 700, .y = 520}};
  struct Case {
    const char* what;
    bool inView, leaving;
    std::vector<TDim> next;  // the pair the game offers then
    float wantX, wantY, wantA;
  } cases[] = {
      {"the pair still in view", true, false, second, 100, 260, 1},
      {"the pair taken, another in view", false, false, second, 500, 460, 1},
      {"the pair taken, none left", false, false, {}, 100, 260, 0},
      {"the tip on its way out", false, true, second, 100, 260, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTutorialTip tip;
    game.pair = first;
    game.pairInView = true;
    tip.createArrow(tutorialTokens("ARROW 512 300 90"));  // an arrow of its own stays put
    tip.createArrow(tutorialTokens("ARROW MATCH"));
    ASSERT_EQ(tip.arrows.size(), 3u);
    game.pairInView = c.inView;
    game.pair = c.next;
    if (c.leaving) tip.hide();
    tip._updateArrows();
    EXPECT_EQ(tip.arrows[1]->x, c.wantX);
    EXPECT_EQ(tip.arrows[1]->y, c.wantY);
    EXPECT_EQ(tip.arrows[1]->dA, c.wantA);
    EXPECT_EQ(tip.arrows[2]->dA, c.wantA);
    EXPECT_EQ(tip.arrows[0]->x, 512);
    EXPECT_EQ(tip.arrows[0]->dA, c.leaving ? 0 : 1);
  }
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
  // A tip of the tables screen waits over the card table for its own screen.
  tutorialObj.actTip = nullptr;
  frame(tables);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "ON-TABLES");
  frames(table, 30);
  EXPECT_EQ(tutorialObj.actTip->a, 0);
  frames(tables, 30);
  EXPECT_EQ(tutorialObj.actTip->a, 1);
}

// A tip of the card table still due as a level ends is neither drawn nor run
// over the tables that follow (a click there does not take it away), and no
// tip of the tables starts in its place; it shows once the table is back. A
// tip that was leaving as its screen closed ends over the next screen, and
// that screen's own tip follows; so does one that has shown itself, once its
// screen has closed.
TEST_F(TutorialTest, ATipShowsOnlyOnTheScreenItNames) {
  loadTips({{.id = "DECK"}, {.id = "TABLES", .screen = "TABELE"}, {.id = "NEXT"}});
  const auto drawnAt = [](int x, int y) {
    return plat::grabFramebuffer()->readPixel(x, y) & 0xffffff;
  };
  const auto frameOver = [&](TEkran& host) {
    plat::cls();
    frame(host);
    return drawnAt(512, 300);
  };
  frames(table, 2);  // started, its SHOW-ME fetched: still to be shown
  auto tip = tutorialObj.actTip;
  ASSERT_TRUE(tip);
  ASSERT_EQ(tip->id, "DECK");
  ASSERT_EQ(tip->a, 0);
  int drawnOverTables = 0;
  for (int k = 0; k < 40; ++k) {
    if (k == 30) clickNextFrame(1);
    if (frameOver(tables) != 0) ++drawnOverTables;
  }
  EXPECT_EQ(drawnOverTables, 0);
  EXPECT_EQ(tutorialObj.actTip, tip);
  EXPECT_EQ(tip->a, 0);
  EXPECT_EQ(tip->erase, 0);
  EXPECT_EQ(tutorialObj.getTipById("TABLES"), TTutorialObj::tipsList[0]);  // still waits
  frames(table, 30);
  EXPECT_EQ(tip->a, 1);
  EXPECT_NE(frameOver(table), 0u);

  clickNextFrame(1);
  frame(table);
  ASSERT_EQ(tip->erase, 1);
  ASSERT_GT(tip->a, 0);  // fading out as the level ends
  EXPECT_EQ(frameOver(tables), 0u);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  frames(tables, 30);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "TABLES");
  EXPECT_NE(frameOver(tables), 0u);

  EXPECT_EQ(frameOver(table), 0u);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
  frames(table, 30);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "NEXT");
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

TEST_F(TutorialTest, EachProfileKeepsItsOwnProgress) {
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
  auto first = read("\t\ti = 2\n\t\ttip1 = \"A\"\n\t\ttip2 = \"gone\"\n");
  EXPECT_EQ(waiting(), "BC");
  EXPECT_EQ(first->lekcjeTutoriala, (std::vector<std::string>{"A", "gone"}));

  // A second player read later in the run sees every tip the first one took out.
  auto second = read("\t\ti = 1\n\t\ttip1 = \"C\"\n");
  EXPECT_EQ(waiting(), "AB");
  setCurrentProfile(second);
  frame(table);
  ASSERT_TRUE(tutorialObj.actTip);
  EXPECT_EQ(tutorialObj.actTip->id, "A");
  EXPECT_EQ(second->lekcjeTutoriala, (std::vector<std::string>{"C", "A"}));

  // Back to the first: its progress is its own, and the other's active tip is gone.
  auto again = read("\t\ti = 2\n\t\ttip1 = \"A\"\n\t\ttip2 = \"gone\"\n");
  EXPECT_EQ(waiting(), "BC");
  EXPECT_EQ(tutorialObj.actTip, nullptr);

  // A new tournament makes every tip wait again.
  again->lekcjeTutoriala.clear();
  TProfile::hooks.reloadTutorial();
  EXPECT_EQ(waiting(), "ABC");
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
// tip only when no pair is in view; the panel tips speak of what the panels
// show.
TEST_F(TutorialTest, ShippedTipsComeAtTheirMoment) {
  for (const char* file : {"data/tutorial.dat", "txt/tutorialTips.txt"}) {
    std::ifstream in(std::string(VANTORRA_SOURCE_DIR "/game/") + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    write(file, text.str());
  }
  tutorialObj.setup();
  captionsList.clear();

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
  game.matches = 6;
  game.paires = 2;
  EXPECT_EQ(deckTip->check(table), 0);  // a pair in view: no need to deal
  game.paires = 0;
  EXPECT_EQ(deckTip->check(table), 1);
}

}  // namespace

// A tip of the card table waits while a panel runs over the table: the
// panel's frames neither run it nor let their clicks take it away, the
// table behind draws it nowhere; with the panel gone it goes on.
TEST_F(TutorialTest, ATipWaitsWhileAPanelCoversItsScreen) {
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
  ASSERT_NE(tipDrawn(table), 0u);
  {
    const TEkran::Running panelRuns(panel);
    clickNextFrame(1);
    frames(panel, 30);
    EXPECT_EQ(tutorialObj.actTip, tip);
    EXPECT_EQ(tip->erase, 0);
    EXPECT_EQ(tipDrawn(table), 0u);  // behind the panel
    EXPECT_EQ(tipDrawn(panel), 0u);  // over it
  }
  EXPECT_NE(tipDrawn(table), 0u);
  clickNextFrame(1);
  frames(table, 30);
  EXPECT_EQ(tutorialObj.actTip, nullptr);
}
