#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "cards/card.h"
#include "cards/cardstates.h"
#include "datafile/delta.h"
#include "minigames/enemygoal.h"
#include "minigames/eventeffects.h"
#include "minigames/eventpanel.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/matchtable.h"
#include "minigames/penaltykick.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/pixmap.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "screens/popup.h"
#include "shellbase/autoinput.h"
#include "shellbase/deltatime.h"

namespace {

// A card table that writes down what the events ask of it.
struct RecordingTable : TMatchTable {
  std::vector<std::string> calls;
  void goal() override { calls.push_back("goal"); }
  void goalOpponent() override { calls.push_back("goalOpponent"); }
  void eraseDeckCards(int n) override { calls.push_back("eraseDeckCards " + std::to_string(n)); }
  void eraseCards(int n) override { calls.push_back("eraseCards " + std::to_string(n)); }
  void addDeckCards(int n) override { calls.push_back("addDeckCards " + std::to_string(n)); }
  void addPass(float a) override { calls.push_back("addPass " + std::to_string(a)); }
  void removePass(float a) override { calls.push_back("removePass " + std::to_string(a)); }
  void addScore(int p) override { calls.push_back("addScore " + std::to_string(p)); }
  void removeScore(int p) override { calls.push_back("removeScore " + std::to_string(p)); }
  void giveNewRandomSpecCard() override { calls.push_back("giveNewRandomSpecCard"); }
  void prepareHint() override { calls.push_back("prepareHint"); }
};

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    deltaTime.SetFPS(60);
    // The backend's clock starts again at 0: a frame timer left at a later
    // test's time would measure the first frames as going backwards.
    deltaTime.OldTime = deltaTime.CurrTime = deltaTime.CheckTime = 0;
    delta = 1;
    plat::seedRnd(5);
    previous_ = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    static const bool loaded = [] {
      eventPanel.setup();
      enemyGoal.setup();
      return true;
    }();
    (void)loaded;
    profile = std::make_shared<TProfile>();
    setCurrentProfile(profile);
    setMatchTable(&table);
  }
  void TearDown() override {
    setMatchTable(nullptr);
    setCurrentProfile(nullptr);
    plat::changeDir(previous_);
  }

  static std::vector<TEventCardPtr> cardsOf(const std::vector<int>& ids) {
    std::vector<TEventCardPtr> out;
    for (int id : ids) {
      auto c = std::make_shared<TEventCard>();
      c->id = id;
      out.push_back(c);
    }
    return out;
  }

  RecordingTable table;
  std::shared_ptr<TProfile> profile;
  std::string previous_;
};

std::set<int> idsOf(const std::vector<TEventCardPtr>& cards) {
  std::set<int> ids;
  for (const auto& c : cards) ids.insert(c->id);
  return ids;
}

TEST_F(PanelTest, ShippedTablesLoadWithPicturesAndTexts) {
  ASSERT_EQ(eventPanel.listaEventow.size(), 15u);
  std::set<int> ids = idsOf(eventPanel.listaEventow);
  EXPECT_EQ(ids.size(), 15u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 15);
  for (const auto* panel :
       {static_cast<TCardDrawPanel*>(&eventPanel), static_cast<TCardDrawPanel*>(&enemyGoal)}) {
    for (const auto& c : panel->listaEventow) {
      EXPECT_NE(c->img, nullptr) << c->id;
      EXPECT_FALSE(c->name.empty());
      EXPECT_EQ(c->opis.find("BEYOND"), std::string::npos) << c->id;
    }
    ASSERT_NE(panel->Gui, nullptr);
    EXPECT_NE(panel->Gui->getItem("stop"), nullptr);
    EXPECT_NE(panel->Gui->getItem("ok"), nullptr);
  }
  EXPECT_TRUE(idsOf(enemyGoal.listaEventow).count(1));
  EXPECT_GT(idsOf(enemyGoal.listaEventow).size(), 1u);
}

// The event and attack tables read their cards by number: a broken count (a billion once made the
// start-up run out of memory) is bounded with a line, and a missing card reads as an empty one at
// its own number.
TEST_F(PanelTest, TablesReadTheirCardsByNumberWithinABound) {
  const std::string card = " {\n  img = \"gfx/events/goal.png\"\n  name = 1\n  opis = 2\n";
  std::vector<int> billion(10000, 0);
  billion[0] = 4;
  const struct {
    const char* what;
    std::string cards;  // the body of "events { ... }"
    std::vector<int> ids;
    std::vector<std::string> problems;
  } cases[] = {
      {"a billion",
       "i = 1000000000\nev1" + card + "  id = 4\n }\n",
       billion,
       {"events::i is 1000000000, more than 10000", "events::ev2 to events::ev10000 are missing"}},
      {"a gap",
       "i = 3\nev1" + card + "  id = 4\n }\nev3" + card + "  id = 6\n }\n",
       {4, 0, 6},
       {"events::ev2 is missing"}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("table.dat", "events {\n" + c.cards + "}\n");
    TCardDrawPanel panel(dir / "table.dat", "txt/events.txt", 100);
    testing::internal::CaptureStdout();
    panel.setup();
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<int> ids;
    for (const auto& e : panel.listaEventow) ids.push_back(e->id);
    EXPECT_EQ(ids, c.ids);
    for (const auto& p : c.problems)
      EXPECT_NE(out.find("Napotkano problem : " + dir.path() + "/table.dat: " + p),
                std::string::npos)
          << out;
  }
}

// Each panel loads its own two instances of the white bitmap font, the title's
// centred, for the wrapped text; the wrapped text breaks its lines at blanks
// where the next word would pass the width, and says the height it drew.
TEST_F(PanelTest, WrappedTextAndItsBitmapFonts) {
  for (const TCardDrawPanel* p :
       {static_cast<TCardDrawPanel*>(&eventPanel), static_cast<TCardDrawPanel*>(&enemyGoal)}) {
    ASSERT_TRUE(p->titleFont && p->opisFont);
    EXPECT_NE(p->titleFont, p->opisFont);
    EXPECT_GT(p->titleFont->FontSize, 0);
    EXPECT_GT(p->opisFont->FontSize, 0);
    EXPECT_EQ(p->titleFont->Align, 0);
    EXPECT_EQ(p->opisFont->Align, -1);
  }
  EXPECT_NE(eventPanel.titleFont, enemyGoal.titleFont);
  EXPECT_NE(eventPanel.opisFont, enemyGoal.opisFont);

  TCardDrawPanel panel("data/events.dat", "txt/events.txt", 100);
  panel.setup();
  TBMFont& font = *panel.opisFont;
  plat::setScale(1, 1);
  const float h = font.TextHeight("one");
  ASSERT_GT(h, 0);
  const struct {
    const char* what;
    const char* text;
    float width;
    int lines;
  } cases[] = {
      {"one line", "one two three", 1000, 1},
      {"a line per word", "one two three", font.TextWidth(" one"), 3},
      {"a first word too wide", "wonderful", 10, 2},  // an empty line, then the word
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::setClsColor(0, 0, 0);
    plat::cls();
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    EXPECT_FLOAT_EQ(panel._drawWrappedText(c.text, 100, 100, c.width, font), c.lines * h);
    // The last line is drawn where it belongs, and nothing below it.
    const auto band = [](float top, float height) {
      const auto pix = plat::grabPixmap(90, static_cast<int>(top), 400, static_cast<int>(height));
      for (int y = 0; y < pix->height(); ++y)
        for (int x = 0; x < pix->width(); ++x)
          if (pix->readPixel(x, y) & 0xFFFFFF) return true;
      return false;
    };
    EXPECT_TRUE(band(100 + (c.lines - 1) * h, h));
    EXPECT_FALSE(band(100 + c.lines * h + 2, 3 * h));
  }
}

// Every card's scene stays inside its window: the cream frame around the
// window shows whole down both sides of every shipped card picture.
TEST_F(PanelTest, ShippedCardScenesStayInsideTheirFrame) {
  for (const char* folder : {"gfx/events", "gfx/enemyGoal"})
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".png") continue;
      SCOPED_TRACE(entry.path().string());
      const auto card = plat::loadPixmap(entry.path().string());
      ASSERT_NE(card, nullptr);
      ASSERT_EQ(card->width(), 170);
      // The frame runs from x 10 to 14 on the left and 153 to 157 on the right,
      // from y 10 to 223; its straight part below the corner badges is tested.
      for (int y = 50; y < 210; ++y)
        for (int x : {12, 155}) {
          const uint32_t c = card->readPixel(x, y);
          const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
          ASSERT_TRUE(r > 236 && g > 232 && b > 220) << "at " << x << ", " << y << std::hex << c;
        }
    }
}

// In the first three levels of the first match the harshest events stay out;
// from level 4 on, and in any other match, every card takes part, once.
TEST_F(PanelTest, DrawLeavesHarshEventsOutOfTheFirstLevels) {
  struct Case {
    int match, level;
    bool harshOut;
  } cases[] = {{1, 1, true}, {1, 3, true}, {1, 4, false}, {2, 1, false}, {5, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.match) + "/" + std::to_string(c.level));
    profile->meczID = c.match;
    profile->levelId = c.level;
    for (int draw = 0; draw < 20; ++draw) {
      eventPanel._prepareCards();
      const auto ids = idsOf(eventPanel.events);
      EXPECT_EQ(ids.size(), eventPanel.events.size());  // each card once
      EXPECT_EQ(eventPanel.events.size(), c.harshOut ? 11u : 15u);
      for (int harsh : {2, 3, 12, 13}) EXPECT_EQ(ids.count(harsh), c.harshOut ? 0u : 1u);
    }
    // The attack panel leaves nothing out.
    enemyGoal._prepareCards();
    EXPECT_EQ(enemyGoal.events.size(), enemyGoal.listaEventow.size());
  }
}

// The height is worked out by each update (before each draw) from the
// drop; a showing starts from wherever the last one's slide-out left it.
TEST_F(PanelTest, BounceDropsFrom400AndRisesLessEachTime) {
  eventPanel.goExit();
  for (int i = 0; i < 30; ++i) eventPanel._updateJump();
  eventPanel._prepareStart();
  EXPECT_FLOAT_EQ(eventPanel.jump, 400);
  EXPECT_FLOAT_EQ(eventPanel.jSpeed, 0.06f);
  eventPanel._updateJump();
  EXPECT_NEAR(eventPanel.jumpH, 400 * std::sin(1.5707963f * 0.94f), 0.01);
  const float rises[] = {160, 64, 25.6f, 10.24f, 4.096f, 1.6384f};
  const float speeds[] = {0.09f, 0.135f, 0.2025f, 0.30375f, 0.455625f, 0.6834375f};
  std::vector<float> seenJumps, seenSpeeds;
  for (int i = 0; i < 400 && eventPanel.jump != 0; ++i) {
    const float before = eventPanel.jump;
    eventPanel._updateJump();
    if (eventPanel.jump != before && eventPanel.jump != 0) {
      seenJumps.push_back(eventPanel.jump);
      seenSpeeds.push_back(eventPanel.jSpeed);
    }
  }
  ASSERT_EQ(seenJumps.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(seenJumps[i], rises[i], 1e-3);
    EXPECT_NEAR(seenSpeeds[i], speeds[i], 1e-5);
  }
  EXPECT_EQ(eventPanel.jump, 0);
  EXPECT_FLOAT_EQ(eventPanel.jSpeed, 1);
  // The slide-out rises 1000 pixels and sets the exit flag as it passes the top.
  eventPanel.goExit();
  int frames = 0;
  while (eventPanel._exit == 0 && frames < 100) {
    eventPanel._updateJump();
    ++frames;
  }
  EXPECT_GE(frames, 20);  // 0.05 a frame: the top is passed after about 20
  EXPECT_LE(frames, 21);
  EXPECT_EQ(eventPanel.state, DrawState::End);
  EXPECT_FLOAT_EQ(eventPanel.dFade, 0);
}

// Each event id's effect on the match; the mini-games' stand-ins report
// failure, so the free kick and the penalty score nothing and the lost ball
// costs 500.
// The mini-game events (4 free kick, 5 penalty, 9 find the ball) really play
// their game, answered by the automatic player: once losing on purpose, once
// trying to win. 4 and 5 score only on a success, 9 costs 500 only on a failure.
TEST_F(PanelTest, EffectsTable) {
  static const bool gamesLoaded = [] {
    myPopUp.setup();
    findBall.setup();
    find3Cards.setup();
    penaltyKick.setup();
    return true;
  }();
  (void)gamesLoaded;
  struct Case {
    int id;
    std::vector<std::string> calls;
    bool destroysTheHeldCard = false;
  };
  const std::vector<Case> always = {
      {1, {"goal"}},
      {2, {"eraseDeckCards 4"}},
      {3, {"eraseDeckCards 2"}},
      {6, {"addPass 0.300000"}},
      {7, {"eraseCards 4"}},
      {8, {"eraseCards 2"}},
      {10, {"removePass 0.300000"}},
      {11, {"addScore 500"}},
      {12, {}, true},
      {13, {"goalOpponent"}},
      {14, {"addDeckCards 5"}},
      {15, {"giveNewRandomSpecCard"}},
      {0, {}},
      {16, {}},
  };
  const std::vector<Case> lost = {{4, {}}, {5, {}}, {9, {"removeScore 500"}}};
  const std::vector<Case> won = {{4, {"goal"}}, {5, {"goal"}}, {9, {}}};
  for (const bool losing : {true, false}) {
    TAutoInput input;
    input.losing = losing;
    autoinput::install(input);
    for (const auto* list : {&always, losing ? &lost : &won}) {
      for (const auto& c : *list) {
        SCOPED_TRACE(std::to_string(c.id) + (losing ? " losing" : " winning"));
        table.calls.clear();
        // The player holds one wild card: only the fan on the field takes it.
        auto held = std::make_shared<TCard>();
        held->spec = 1;
        profile->specCards = {held};
        EXPECT_EQ(applyEvent(c.id), 0);
        EXPECT_EQ(table.calls, c.calls);
        EXPECT_EQ(profile->specCards.empty(), c.destroysTheHeldCard);
        EXPECT_EQ(held->state == CardState::Destroy, c.destroysTheHeldCard) << held->state;
      }
    }
    autoinput::uninstall();
  }
}

// A draw without a card does not open, applies nothing and answers 0.
TEST_F(PanelTest, EmptyDrawDoesNotOpen) {
  auto keepEvents = eventPanel.listaEventow;
  auto keepAttacks = enemyGoal.listaEventow;
  eventPanel.listaEventow.clear();
  enemyGoal.listaEventow.clear();
  EXPECT_EQ(eventPanel.mainLoop(), 0);
  EXPECT_EQ(enemyGoal.mainLoop(nullptr), 0);
  EXPECT_TRUE(table.calls.empty());
  EXPECT_EQ(TEkran::inFront(), nullptr);
  // Only harsh events in the first levels of the first match: nothing to show.
  eventPanel.listaEventow = cardsOf({2, 3, 12, 13});
  profile->meczID = 1;
  profile->levelId = 1;
  EXPECT_EQ(eventPanel.mainLoop(), 0);
  EXPECT_TRUE(table.calls.empty());
  eventPanel.listaEventow = keepEvents;
  enemyGoal.listaEventow = keepAttacks;
}

// The automatic player stops the draw and closes the panel; the picked event
// is applied after the panel has gone.
TEST_F(PanelTest, AutoPlayPicksAndTheEventApplies) {
  auto keep = eventPanel.listaEventow;
  eventPanel.listaEventow = cardsOf({11});
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(eventPanel.mainLoop(), 0);
  autoinput::uninstall();
  EXPECT_EQ(eventPanel.state, DrawState::End);
  ASSERT_NE(eventPanel.pickedEvent, nullptr);
  EXPECT_EQ(table.calls, (std::vector<std::string>{"prepareHint", "addScore 500"}));
  eventPanel.listaEventow = keep;
}

// Escape closes the attack panel in any state: before a pick it answers 0,
// after the pick of a scoring card 1.
TEST_F(PanelTest, AttackPanelEscapeBeforeAndAfterAPick) {
  auto keep = enemyGoal.listaEventow;
  enemyGoal.listaEventow = cardsOf({1});
  for (const bool pickFirst : {false, true}) {
    SCOPED_TRACE(pickFirst);
    int frames = 0;
    plat::headless::setInputHook([&](int) {
      ++frames;
      if (enemyGoal.state == DrawState::Random && pickFirst && !enemyGoal.pickedEvent) {
        enemyGoal.stopEvent();
      } else if ((enemyGoal.state == DrawState::Random || enemyGoal.state == DrawState::Picked) &&
                 frames % 2 == 0) {
        plat::headless::postKey(plat::key::Escape);
      }
      if (frames > 2000) plat::headless::postKey(plat::key::Escape);
    });
    const int r = enemyGoal.mainLoop(nullptr);
    plat::headless::setInputHook(nullptr);
    EXPECT_EQ(r, pickFirst ? 1 : 0);
    EXPECT_EQ(enemyGoal.state, DrawState::End);
    EXPECT_LT(frames, 2000);
  }
  enemyGoal.listaEventow = keep;
}

}  // namespace
