#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "datafile/delta.h"
#include "editor/editor.h"
#include "gui/mouse.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "shellbase/deltatime.h"
#include "shellbase/userfolder.h"
#include "table/maingame.h"

// The level editor on the headless backend in the shipped data folder, with
// the catalogues, the teams and the card table set up, a per-user folder in
// a temporary folder, and the editor entered (a fresh level, faded in).
// Tests drive it with the real mouse and keys, one editor frame at a time.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    plat::seedRnd(7);
    deltaTime.SetFPS(60);
    delta = 1;
    previous_ = plat::currentDir();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantorra-editor-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    temp_ = pattern;
    myDocsFolder = temp_;
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    loadCollidePoint();
    rsCardsList.clear();
    loadCards();
    loadSpecCards();
    loadBackGrounds();
    loadTeams();
    TMainGame::trace = false;
    mainGame.setup();
    setCurrentProfile(nullptr);
    editor.~TEditor();
    new (&editor) TEditor();
    editor.setup();
    editor.prepare();
    editor.fade = 0;
    pointAt(600, 200);
  }

  void TearDown() override {
    plat::headless::setPresentHook(nullptr);
    setCurrentProfile(nullptr);
    plat::changeDir(previous_);
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }

  // Runs editor frames as its loop does; false once the loop would end.
  bool frames(int n) {
    for (int i = 0; i < n; ++i) {
      plat::cls();
      editor.update();
      editor.draw();
      plat::flip();
      if (!editor._controls()) return false;
      if (editor.fade == 1 && editor.dFade == 1) return false;
    }
    return true;
  }

  void pointAt(int x, int y) {
    plat::headless::postMove(x, y);
    frames(1);
  }
  void leftClick(int x, int y) {
    plat::headless::postMove(x, y);
    plat::headless::postClick(1);
    frames(1);
  }
  void rightClick(int x, int y) {
    plat::headless::postMove(x, y);
    plat::headless::postClick(2);
    frames(1);
  }
  void key(int vk) {
    plat::headless::postKey(vk);
    frames(1);
  }
  void button(plat::headless::EventKind kind) { plat::headless::post({0, kind, 1, 0, {}}); }

  // Presses at `from`, holds and drags to `to` in steps, releases.
  void dragLine(int fx, int fy, int tx, int ty, int steps = 20) {
    plat::headless::postMove(fx, fy);
    button(plat::headless::EventKind::Down);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      plat::headless::postMove(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
      frames(1);
    }
    button(plat::headless::EventKind::Up);
    frames(2);
  }

  // The cards of the edited level, deck and table, add up to the catalogue
  // while fewer cards than that are placed, and no definition is held twice.
  void expectDeckAccounted() const {
    std::multiset<const TCardData*> all;
    for (const auto& c : editor.level->cards)
      if (c->cd && c->cd->id < 100) all.insert(c->cd.get());
    for (const auto& d : editor.level->deck) all.insert(d.get());
    EXPECT_EQ(all.size(), createSimpleDeck().size());
    for (const auto* d : all) EXPECT_EQ(all.count(d), 1u) << "definition " << d->id;
  }

  std::string temp_;

 private:
  std::string previous_;
};
