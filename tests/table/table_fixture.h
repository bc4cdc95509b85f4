#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "datafile/delta.h"
#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/effectsreset.h"
#include "effects/particle.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "screens/decision.h"
#include "screens/ingamemenu.h"
#include "screens/losescreen.h"
#include "screens/matchstartinfo.h"
#include "screens/popup.h"
#include "screens/screensreset.h"
#include "screens/winscreen.h"
#include "shellbase/autoinput.h"
#include "shellbase/deltatime.h"
#include "shellbase/shellhooks.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"

// Whether `c` is one of the cards of `list`.
inline bool has(const TCardList& list, const TCardPtr& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The shell's hooks as they were, back when the scope ends.
struct HooksKept {
  HooksKept() : before(shellHooks) {}
  ~HooksKept() { shellHooks = before; }
  HooksKept(const HooksKept&) = delete;
  HooksKept& operator=(const HooksKept&) = delete;
  TShellHooks before;
};

// The card table on the headless backend in the shipped data folder: the
// card catalogue loaded, a friendly match of two made-up teams (the player's
// side first, goal score 1000) held by a fresh current profile, and an empty
// level handed to the table in the state "GAME". Cards are placed by the
// tests.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = plat::currentDir();
    freshTable();
  }

  void TearDown() override {
    autoinput::uninstall();
    setCurrentProfile(nullptr);
    plat::changeDir(previous_);
  }

  // The table and every global it plays with as a test starts them; a test
  // that plays twice builds a fresh one between its runs.
  void freshTable() {
    plat::startup(plat::BackendKind::Headless);
    ASSERT_TRUE(plat::graphics(1024, 768, 0, 60));
    plat::seedRnd(11);
    deltaTime.SetFPS(60);
    // The backend's clock starts again at 0: a frame timer left at a later
    // test's time would measure the first frames as going backwards.
    deltaTime.OldTime = deltaTime.CurrTime = deltaTime.CheckTime = 0;
    delta = 1;
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    rsCardsList.clear();  // loadCards appends the special cards
    loadCards();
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
    mainGame.resetPlay();
    mainGame.fade = 0;
    mainGame.state = TableState::Game;
    mainGame.Gui = nullptr;
    resetEffects();
    // The score captions are drawn without their pictures.
    for (auto& img : TImgCaption::image) img = nullptr;
    resetSound();
    // The real panels with their layouts; no card in their tables, so they
    // do not open unless a test gives them one (panelCards).
    static const bool panelsSet = [] {
      eventPanel.setup();
      enemyGoal.setup();
      return true;
    }();
    (void)panelsSet;
    panelCards(eventPanel, {});
    panelCards(enemyGoal, {});
    // The out-of-moves dialog and the level summary are real screens: the
    // automatic player answers them, choosing the end of the level unless a
    // test asks for a sensible choice.
    if (!playerDecision.Gui) playerDecision.setup();
    if (!winScreen.Gui) winScreen.setup();
    resetTutorial();
    resetScreens();  // the pause menu holds no answer until it has run
    input = TAutoInput{};
    input.losing = true;
    autoinput::install(input);
  }

  // The panel's table becomes cards of these ids (in this order), and its
  // state "" so a test sees whether it opened.
  static void panelCards(TCardDrawPanel& panel, const std::vector<int>& ids) {
    panel.listaEventow.clear();
    for (int id : ids) {
      auto c = std::make_shared<TEventCard>();
      c->id = id;
      panel.listaEventow.push_back(c);
    }
    panel.state = DrawState::None;
  }

  // The pause menu opens for real; the automatic player resumes play.
  void playMenu() {
    loadMenu();
    autoinput::install(input);
  }

  // The pause menu opens for real and, once its buttons are shown, the
  // player clicks `widget`; a question it asks is answered yes (Enter).
  void clickInMenu(const std::string& widget) {
    loadMenu();
    auto clicked = std::make_shared<bool>(false);
    plat::headless::setInputHook([this, widget, clicked](int) {
      TEkran* front = TEkran::inFront();
      if (front == &inGameMenu) {
        if (inGameMenu.state == MenuState::Rest && !*clicked) {
          *clicked = true;
          TAutoInput hand;
          hand.clickWidget(inGameMenu, widget);
        }
      } else if (front == &myPopUp) {
        plat::headless::postKey(plat::key::Enter);
      } else if (front) {
        // Any other screen (a panel over the table) the automatic player answers.
        if (input.waitFrames > 0)
          --input.waitFrames;
        else
          front->autoPlay(input);
      }
    });
  }

  // Loaded once for the whole run, from the shipped data whatever folder the
  // test that first opens the menu works in.
  static void loadMenu() {
    static bool loaded = false;
    if (loaded) return;
    const std::string here = plat::currentDir();
    ASSERT_TRUE(plat::changeDir(std::string(VANTORRA_SOURCE_DIR) + "/game"));
    inGameMenu.setup();
    myPopUp.setup();
    plat::changeDir(here);
    loaded = true;
  }

  // A click where the point lies on the screen, taken in the table's next frame.
  static void clickAt(float x, float y) {
    plat::headless::postMove(static_cast<int>(x), static_cast<int>(y));
    plat::headless::postClick(1);
    mainGame.frame();
  }

  // A click on the top of the deck, where the deck is drawn.
  void clickOnTheDeck() {
    const TDim top = level->getDeckDim();
    clickAt(top.x, top.y);
  }

  // A card of the level at (x, y), face up and idle unless told otherwise.
  TCardPtr card(int id, float x, float y, int side = 1) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(id);
    c->dim.x = x;
    c->dim.y = y;
    c->side = side;
    c->state = CardState::Normal;
    c->level = level;
    c->revers = TCard::reversImg[0];
    level->cards.push_back(c);
    return c;
  }

  // Whether `c` lies on a place of `layout` a card may rest on: a slot of
  // the layout or a help-deck spot (a level read back from a save has both).
  static bool onAPlace(const TCard& c, const TLevel& layout) {
    auto at = [&](float x, float y) { return c.dim.x == x && c.dim.y == y; };
    for (const auto& s : layout.allCards)
      if (at(s.x, s.y)) return true;
    for (const auto& s : layout.spot)
      if (at(s.x, s.y)) return true;
    return false;
  }

  // A layout of six slots, two of them overlapping (the second lies over the
  // first), with a card on each: ranks 2 to 7 of suit 1 on slots 1 to 6.
  TCardList layoutOfSix() {
    const int slots[6][4] = {{300, 300, 0, 1},  {330, 320, 0, 2}, {500, 300, 0, 3},
                             {700, 300, 10, 4}, {300, 500, 0, 5}, {500, 500, 0, 6}};
    const char* ranks[6] = {"2", "3", "4", "5", "6", "7"};
    TCardList cards;
    for (int i = 0; i < 6; ++i) {
      const auto& s = slots[i];
      level->allCards.push_back(createDim(s[0], s[1], s[2], s[3]));
      auto c = card(idOf(ranks[i], 1), static_cast<float>(s[0]), static_cast<float>(s[1]));
      c->rot = static_cast<float>(s[2]);
      c->numer = s[3];
      cards.push_back(c);
    }
    return cards;
  }

  // The id of the ordinary card of a rank ("2".."10", "J", "Q", "K", "A") and suit 1..4.
  static int idOf(const std::string& rank, int suit) {
    auto d = getCardData(rank, suit);
    return d ? d->id : 0;
  }

  // Runs every score bow of the table to its end, the clock moving on a
  // frame at a time.
  static void landBows() {
    for (int i = 0; i < 200 && !mainGame.bowsList.empty(); ++i) {
      plat::delay(17);
      mainGame._updateBows();
    }
  }

  // Runs the cards of the level, the erase pile and the returns for n frames.
  // The sound manager with the shipped effects and music, every channel let
  // go, and a comment catalogue of the match's voice only (clips 1 to 7 of
  // each category), so that every comment request not refused queues a clip.
  static void resetSound() {
    if (globalSnd.sounds.empty()) globalSnd._setupSounds();
    if (globalSnd.musics.empty()) {
      globalSnd._setupMusic();
      for (size_t i = 0; i < globalSnd.musics.size(); ++i)
        if (globalSnd.musics[i]->id == "match-win")
          globalSnd._setupExctMusic(static_cast<int>(i) + 1);
    }
    globalSnd.reset();
    struct Category {
      TSoundList* list;
      const char* word;
      const char* typ;
    } categories[] = {{&globalSnd.goodFeedbacks, "good", "GOOD"},
                      {&globalSnd.badFeedbacks, "bad", "BAD"},
                      {&globalSnd.neutralFeedbacks, "neutral", "NEUTRAL"},
                      {&globalSnd.introFeedbacks, "intro", "INTRO"},
                      {&globalSnd.beginFeedbacks, "begin", "BEGIN"},
                      {&globalSnd.goalFeedbacks, "goal", "GOAL"}};
    for (const auto& c : categories) {
      c.list->clear();
      for (int n = 1; n <= 7; ++n) {
        auto clip = std::make_shared<TSoundData>();
        clip->id = std::string(c.word) + "-" + std::to_string(n);
        clip->typ = c.typ;
        c.list->push_back(clip);
      }
    }
  }

  // How many instances of the effect play now (at most six).
  static int sounding(const std::string& id) {
    auto effect = globalSnd.getSoundData(id);
    if (!effect) return -1;
    int n = 0;
    for (const auto& channel : effect->chn) n += plat::channelPlaying(channel) ? 1 : 0;
    return n;
  }

  // Waiting comments of one category ("GOOD", "BAD", "NEUTRAL", ...).
  static int queued(const std::string& typ) {
    int n = 0;
    for (const auto& clip : globalSnd.comList) n += clip->typ == typ ? 1 : 0;
    return n;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      level->updateCards();
      mainGame._updateErasedCards();
      mainGame._updateBackCards();
    }
  }

  // The pointer at rest in the corner, its button up, and the clock started: the frames that
  // follow move the cards by their own motion alone.
  void restPointerAndStartClock() {
    mouse.x = mouse.y = 0;
    mouse.leftPressed = 0;
    deltaTime.Update();
  }

  // One frame of the table's moving cards once the clock has moved: the frame
  // factor is taken from the clock in whole milliseconds, as in play.
  void moveCards() {
    deltaTime.Update();
    delta = deltaTime.CurrDelta();
    mainGame._updateCardsShuffle();
    level->updateCards();
    mainGame._updateErasedCards();
    mainGame._updateBackCards();
  }

  TAutoInput input;
  std::shared_ptr<TTeam> us, them;
  std::shared_ptr<TMecz> match;
  std::shared_ptr<TProfile> profile;
  TLevelPtr level;

 private:
  std::string previous_;
};
