#pragma once

// The context tutorial on the headless backend: a working folder of its own holding the tip file
// under test (the pictures and fonts are the shipped ones), a current profile, a stand-in game
// whose state each test prepares, and host screens that call the hooks once per frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/delta.h"
#include "gui/mouse.h"
#include "headless_test.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "shellbase/ekran.h"
#include "tutorial/tutorialgame.h"
#include "tutorial/tutorialobj.h"

// The game as the tips see it, set field by field.
class FakeGame : public TTutorialGame {
 public:
  std::optional<std::string> hostState(const TEkran& host) const override {
    if (host.id == "MAIN-GAME") return tableState;
    if (host.id == "EVENT-PANEL") return panelState;
    return std::nullopt;
  }
  int playerGoals() const override { return goals; }
  int opponentGoals() const override { return opponentGoalsScored; }
  int countedPaires() const override { return paires; }
  bool anyMatched() const override { return matched; }
  int matchesCounter() const override { return matches; }
  bool hasReserves() const override { return reserves; }
  bool cardFaceUp(int cardId) const override { return cardId == faceUpCard; }
  std::optional<TDim> firstCard(int cardId) const override {
    if (cardId != onTable) return std::nullopt;
    return cardAt;
  }
  std::vector<TDim> randomPair() override {
    ++pairsDrawn;
    return pair;
  }
  void putOffHint() override { ++hintsPutOff; }
  void showScores() override { ++scoresShown; }

  std::string tableState = "GAME";
  std::string panelState = "RANDOM";
  int goals = 0, opponentGoalsScored = 0, paires = 0, matches = 0;
  bool matched = false, reserves = false;
  int faceUpCard = 0, onTable = 0;
  TDim cardAt;
  std::vector<TDim> pair;
  int pairsDrawn = 0;
  int hintsPutOff = 0, scoresShown = 0;
};

class TutorialTest : public HeadlessTest {
 protected:
  void SetUp() override {
    startHeadless();
    dir_ = makeTempDir();
    ASSERT_FALSE(dir_.empty());
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "txt");
    std::filesystem::create_directory_symlink(VANTORRA_SOURCE_DIR "/game/gfx", dir_ / "gfx");
    write("txt/tutorial.txt", "t1\nt2\nt3\nt4\nt5\nClick to go on\n");
    write("txt/tips.txt", "First title\nFirst text\nSecond title\nSecond text\n");
    ASSERT_TRUE(plat::changeDir(dir_.string()));
    ASSERT_TRUE(plat::graphics(1024, 768));
    delta = 1;
    table.id = "MAIN-GAME";
    panel.id = "EVENT-PANEL";
    tables.id = "TABELE";
    profile = std::make_shared<TProfile>();
    setCurrentProfile(profile);
    TTutorialObj::game = &game;
    resetTutorial();
  }

  void TearDown() override {
    TTutorialObj::game = nullptr;
    resetTutorial();
    TProfile::hooks.reloadTutorial = nullptr;
    TProfile::hooks.tipShown = nullptr;
    setCurrentProfile(nullptr);
    HeadlessTest::TearDown();
  }

  void write(const std::string& relative, const std::string& text) {
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }

  // One tip of the file: its lines as "key = value" pairs inside its group.
  struct Tip {
    std::string id = "";
    std::string screen = "MAIN-GAME";
    std::vector<std::string> conditions = {};
    std::vector<std::string> actions = {"SHOW-ME"};
    std::vector<std::string> erase = {"MOUSE LEFT"};
    std::string pos = "POSITION 512 300";
    int title = 1, txt = 2;
  };

  // Writes the tip file and runs the manager's set-up.
  void loadTips(const std::vector<Tip>& tips) {
    std::string text =
        "tutorial {\n\ti = " + std::to_string(tips.size()) + "\n\ttxtFile = \"txt/tips.txt\"\n";
    int n = 0;
    for (const auto& tip : tips) {
      text += "\ttut" + std::to_string(++n) + " {\n";
      text += "\t\tid = \"" + tip.id + "\"\n\t\tscreen = \"" + tip.screen + "\"\n";
      text += "\t\ttitle = " + std::to_string(tip.title) +
              "\n\t\ttxt = " + std::to_string(tip.txt) + "\n";
      text += "\t\tpos = \"" + tip.pos + "\"\n";
      auto lines = [&](const char* count, const char* key, const std::vector<std::string>& v) {
        text += std::string("\t\t") + count + " = " + std::to_string(v.size()) + "\n";
        for (size_t k = 0; k < v.size(); ++k)
          text += std::string("\t\t") + key + std::to_string(k + 1) + " = \"" + v[k] + "\"\n";
      };
      lines("conds", "condition", tip.conditions);
      lines("actions", "action", tip.actions);
      lines("eraseConds", "eraseCondition", tip.erase);
      text += "\t}\n";
    }
    write("data/tutorial.dat", text + "}\n");
    tutorialObj.setup();
  }

  // One frame of a host: the clock moves a 60 Hz frame, the mouse takes its hits, the host
  // calls both hooks.
  void frame(TEkran& host) {
    plat::flip();
    plat::pollSystem();
    mouse.update();
    _updateTutorial(&host);
    _drawTutorial(&host);
  }
  void frames(TEkran& host, int count) {
    for (int i = 0; i < count; ++i) frame(host);
  }
  void clickNextFrame(int button) {
    plat::headless::postMove(10, 10);
    plat::headless::postClick(button);
  }

  std::filesystem::path dir_;
  FakeGame game;
  TEkran table, panel, tables;
  TProfilePtr profile;
};
