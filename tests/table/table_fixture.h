#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "datafile/delta.h"
#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/particle.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "screens/ingamemenu.h"
#include "screens/winscreen.h"
#include "shell/base/deltatime.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "tutorial/decision.h"

// The card table on the headless backend in the shipped data folder: the
// catalogues loaded, a friendly match of two made-up teams (the player's side
// first, goal score 1000) held by a fresh current profile, and an empty level
// handed to the table in the state "GAME". Cards are placed by the tests.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::startup(plat::BackendKind::Headless);
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    plat::seedRnd(11);
    deltaTime.SetFPS(60);
    delta = 1;
    if (previous_.empty()) previous_ = plat::currentDir();  // SetUp may run again in a test
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    loadCollidePoint();
    rsCardsList.clear();
    loadCards();
    loadSpecCards();
    loadBackGrounds();
    TMainGame::trace = false;
    mainGame.installHooks();
    mainGame.maxPass = 2.0f;
    mainGame.eraseDim[0] = createSimpleDim(485, 755);
    mainGame.eraseDim[1] = createSimpleDim(565, 755);

    us = std::make_shared<TTeam>();
    them = std::make_shared<TTeam>();
    us->goalScore = 900;
    them->goalScore = 1000;
    match = std::make_shared<TMecz>();
    match->sideA = us;
    match->sideB = them;
    profile = std::make_shared<TProfile>();
    profile->team = us;
    profile->mecz = match;
    profile->levelId = 2;
    profile->meczID = 1;
    setCurrentProfile(profile);

    level = std::make_shared<TLevel>();
    level->countSpots();
    mainGame.setLevel(level, match);
    mainGame._prepareSelf(0);
    mainGame._preparePass();
    mainGame._prepareHint();
    mainGame.specClicked = nullptr;
    mainGame.fade = 0;
    mainGame.state = "GAME";
    mainGame.dPass = mainGame.pass = 0;
    mainGame.seqCombo = 1;
    mainGame.lastSeqN = 0;
    mainGame.sequenceCard = nullptr;
    mainGame.bestPass = 0;
    mainGame.bestMultiplier = 0;
    mainGame._shuffle = 0;
    mainGame.bowsList.clear();
    mainGame.Gui = nullptr;
    captionsList.clear();
    particlesList.clear();
    emittersList.clear();
    for (auto& img : TImgCaption::image) img = nullptr;
    globalSnd.played.clear();
    globalSnd.commentBlockedUntil = 0;
    playerDecision.answers.clear();
    playerDecision.calls = 0;
    eventPanel.calls = 0;
    enemyGoal.answers.clear();
    enemyGoal.calls = 0;
    winScreen.calls = 0;
    inGameMenu.answers.clear();
    inGameMenu.calls = 0;
  }

  void TearDown() override {
    setCurrentProfile(nullptr);
    plat::changeDir(previous_);
  }

  // A card of the level at (x, y), face up and idle unless told otherwise.
  TCardPtr card(int id, float x, float y, int side = 1) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(id);
    c->dim.x = x;
    c->dim.y = y;
    c->side = side;
    c->state = "NORMAL";
    c->level = level;
    c->revers = TCard::reversImg[0];
    level->cards.push_back(c);
    return c;
  }

  // The id of the ordinary card of a rank ("2".."10", "J", "Q", "K", "A") and suit 1..4.
  static int idOf(const std::string& rank, int suit) {
    auto d = getCardData(rank, suit);
    return d ? d->id : 0;
  }

  // Runs every score bow of the table to its end.
  static void landBows() {
    for (int i = 0; i < 200 && !mainGame.bowsList.empty(); ++i) mainGame._updateBows();
  }

  // Runs the cards of the level, the erase pile and the returns for n frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      level->updateCards();
      mainGame._updateErasedCards();
      mainGame._updateBackCards();
    }
  }

  std::shared_ptr<TTeam> us, them;
  std::shared_ptr<TMecz> match;
  std::shared_ptr<TProfile> profile;
  TLevelPtr level;

 private:
  std::string previous_;
};
