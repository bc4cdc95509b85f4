// The card table screen: set-up, handing over and preparing a level, the
// screen loop, the table state machine and the order of one frame.

#include "table/maingame.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "cards/tablehelpers.h"
#include "datafile/numeric.h"
#include "datafile/txtfile.h"
#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/captionimg.h"
#include "effects/particle.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "minigames/backdrop.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "screens/ingamemenu.h"
#include "screens/losescreen.h"
#include "screens/matchstartinfo.h"
#include "screens/winscreen.h"
#include "shellbase/options.h"
#include "shellbase/shellhooks.h"
#include "shellbase/states.h"
#include "shellbase/systemtick.h"
#include "sound/globalsnd.h"
#include "table/overlayhooks.h"
#include "table/rules.h"
#include "table/tablestates.h"
#include "table/tutorialhooks.h"
#include "tutorial/tutorialobj.h"

TMainGame mainGame;

bool TMainGame::trace = true;

namespace {

using tablehelp::upper;

plat::ImagePtr image(const std::string& path) { return plat::loadImage(path); }

plat::ImagePtr centred(const std::string& path) {
  auto img = plat::loadImage(path);
  if (img) plat::midHandleImage(img);
  return img;
}

}  // namespace

TMainGame::TMainGame() { id = states::MAIN_GAME; }

// ---- set-up ----

void TMainGame::setup() {
  _setupGUI();
  _setupGFX();
  _setupFonts();
  _setupTxt();
  installHooks();
}

namespace {

// The card table as its cards see it.
class TTableForCards : public TCardTable {
 public:
  TMainGame* game = nullptr;

  TCardLayoutPtr tableLayout() override { return game->level; }
  TCardList& erasedCards() override { return game->erasedCards; }
  TCardList& backCards() override { return game->backCards; }
  TCardList& additionalCards() override { return game->additionalCards; }
  bool isPair(const TCard& c) override {
    const auto& pair = game->hintPair;
    return pair && (pair->card1.get() == &c || pair->card2.get() == &c);
  }
  bool isSpecOver(const TCard& c) override { return game->specOver.get() == &c; }
  bool isSpecHeld(const TCard& c) override {
    return game->specOver.get() == &c || game->specClicked.get() == &c;
  }
  void specialEvent(const TCardPtr& c) override {
    if (!game->finalizing) game->specialEvent(c);
  }
  void enemyGoalHit(const TCardPtr& c) override {
    if (!game->finalizing) game->enemyGoalHit(c);
  }
  void clickSpecCard(const TCardPtr& c) override { game->clickSpecCard(c); }
  void prepareHint() override { game->_prepareHint(); }
};

}  // namespace

void TMainGame::installHooks() {
  // A mini-game opened with no screen of its own shows the table behind it.
  miniGameTable = this;
  installTutorialGame(*this);
  static TTableForCards forCards;
  forCards.game = this;
  TCard::table = &forCards;
  TCard::fan = &profileFan();
  installMatchTable(*this);
  connectTableOverlays(*this);
  TBonusBow::hooks.addScore = [this](int points) { addScore(points); };
  TBonusBow::hooks.addBonus = [](int type) {
    if (auto profile = currentProfile()) tablerules::earnBonus(*profile, type);
  };
  TLevel::hooks.preparePass = [this] { resetPass(); };
  TProfile::hooks.setLevel = [this](const TLevelPtr& l, const std::shared_ptr<TMecz>& m) {
    setLevel(l, m);
  };
  TProfile::hooks.readTable = [this] {
    TTableSequence s;
    s.seqCombo = seqCombo;
    s.dPass = dPass;
    s.pass = pass;
    s.sequenceCard = sequenceCard;
    return s;
  };
  TProfile::hooks.writeTable = [this](const TTableSequence& s, bool withCard) {
    seqCombo = s.seqCombo;
    dPass = s.dPass;
    pass = s.pass;
    if (withCard) sequenceCard = s.sequenceCard;
  };
}

int TMainGame::_setupGUI() {
  Gui = loadGui("gfx/gui/mainGame/game.gui");
  driveDim = createDim(528, 744, 161, 83);
  pilka = centred("gfx/gui/mainGame/pilka.png");
  maxPass = 2.0f;
  return 0;
}

int TMainGame::_setupGFX() {
  TCard::ramka = centred("gfx/gui/mainGame/ramka.png");
  panelGorny = image("gfx/gui/mainGame/panel_gorny.png");
  panelDolny = image("gfx/gui/mainGame/panel.png");
  panelCzasu = image("gfx/gui/mainGame/panel_czasu.png");
  imgRestore[0] = centred("gfx/cards/restore_card.png");
  imgRestore[1] = centred("gfx/cards/restore_end.png");
  driveImg = image("gfx/gui/mainGame/driveGFX.png");
  kickAnim = plat::loadAnimImage("gfx/gui/mainGame/kick-anim.png", 62, 93, 0, 10);
  if (kickAnim) plat::setImageHandle(kickAnim, 23, 88);
  flag = image("gfx/gui/mainGame/flag.png");
  if (flag) plat::setImageHandle(flag, 27, 23);
  mask = image("gfx/gui/mainGame/maska.png");
  eraseDim[0] = createSimpleDim(485, 755);
  eraseDim[1] = createSimpleDim(565, 755);
  holderImg[0] = image("gfx/gui/mainGame/deck-holder.png");
  holderImg[1] = image("gfx/gui/mainGame/deck-holder-green.png");
  singleHolder[0] = centred("gfx/gui/mainGame/deck-1.png");
  singleHolder[1] = centred("gfx/gui/mainGame/deck-2.png");
  for (auto& h : holderImg)
    if (h) plat::setImageHandle(h, 140, 57);
  panelWynikow = centred("gfx/gui/mainGame/panel_Wynikow.png");
  return 0;
}

int TMainGame::_setupFonts() {
  scoreFont = TBMFont::Create("gfx/fonts/", "whitesmall_22.fnt");
  cardFont = TBMFont::Create("gfx/fonts/", "whitesmall_22.fnt");
  deckFont = TBMFont::Create("gfx/fonts/", "whitesmall_22.fnt");
  scorePanelFont = plat::loadImageFont("gfx/fonts/terminal.ttf", 12);
  timeFont = plat::loadImageFont("gfx/fonts/terminal.ttf", 16);
  ballFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 20);
  passFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 16);
  pairsFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 20);
  infoFont = plat::loadImageFont("gfx/fonts/bluehigh.ttf", 26);
  scoreInfoFont = plat::loadImageFont("gfx/fonts/font.ttf", 36);
  capFont = plat::loadImageFont("gfx/fonts/blueHigh.ttf", 48);
  if (cardFont) cardFont->Align = 0;
  if (deckFont) deckFont->Align = 0;
  if (scoreFont) scoreFont->Align = 1;
  return 0;
}

int TMainGame::_setupTxt() {
  auto file = loadTxtFile("txt/mainGame.txt");
  std::string* fields[14] = {&txtPass,       &txtScore,        &txtSeqCard,  &txtNone,
                             &txtCardsLeft,  &txtTime,         &txtPaires,   &txtPointsMatch,
                             &txtColorMatch, &txtPerfectMatch, &txtCzyRetry, &txtWinInfo,
                             &txtRestore,    &txtNoRestore};
  for (int i = 0; i < 14; ++i) *fields[i] = readTxtData(file, i + 1);
  return 0;
}

// ---- handing over and preparing a level ----

int TMainGame::newGame() {
  level = std::make_shared<TLevel>();
  erasedCards.clear();
  backCards.clear();
  zapis.clear();
  return 0;
}

int TMainGame::resetPass() {
  pass = 0;
  dPass = 0;
  seqCombo = 0;
  sequenceCard = nullptr;
  return 0;
}

int TMainGame::resetPlay() {
  resetPass();
  seqCombo = 1;
  lastSeqN = 0;
  bestPass = 0;
  bestMultiplier = 0;
  _shuffle = 0;
  picked = nullptr;
  specClicked = nullptr;
  bowsList.clear();
  return 0;
}

int TMainGame::setLevel(const TLevelPtr& l, const std::shared_ptr<TMecz>& m) {
  newGame();
  if (l) level = l;
  mecz = m;
  settled = 0;
  level->checkCards(1);
  return 0;
}

int TMainGame::_prepareSelf(int t) {
  testing = t;
  wynik.clear();
  dFade = 0;
  fade = 1;
  toExit = 0;
  picked = nullptr;
  deckCount = 0;
  over = nullptr;
  dWP = 0;
  maskA = 0;
  matchesCounter = 0;
  dMaskA = 1;
  allreadyWin = 0;
  wP = 0;
  eventsCards.clear();
  additionalCards.clear();
  // Bows still under way from an earlier level would pay into this one.
  bowsList.clear();
  movesCounter = 0;
  return 0;
}

int TMainGame::_prepareSound() {
  globalSnd.playMySound("start-" + std::to_string(plat::rand(1, 2)));
  setState(TableState::Begin);
  return 0;
}

int TMainGame::_prepareCards() {
  int k = 0;
  for (const auto& c : level->cards) c->showOnBegining(30 * ++k);
  matchSequenceReset(nullptr);
  _shuffle = 0;
  draw();
  plat::cls();
  return 0;
}

int TMainGame::_preparePass() {
  erasedCards.clear();
  dKickFrame = 0;
  kickFrame = 0;
  bestPass = 0;
  bestMultiplier = 0;
  return 0;
}

int TMainGame::_prepareSounds() {
  auto profile = currentProfile();
  int meczID = profile ? profile->meczID : 0;
  pickedCommentator = meczID % 2 != 0 ? "" : "orvan-";
  if (options.mute == 0)
    globalSnd.playLevelMusic();
  else
    globalSnd.stopAllMusic();
  if (getMatchLevelNumber() == 1) {
    globalSnd.playIntroComment(pickedCommentator, 1);
    // A match's first level kicks off each time it is prepared, resumed too.
    if (TImgCaption::image[captionimg::matchBegin])
      createImageCaption(TImgCaption::image[captionimg::matchBegin],
                         plat::virtualResolutionWidth() / 2,
                         plat::virtualResolutionHeight() / 2 - 200, 2000, nullptr);
  }
  globalSnd.playBeginComment(pickedCommentator, 0);
  return 0;
}

int TMainGame::prepare(int t) {
  if (!level) level = std::make_shared<TLevel>();
  _prepareSelf(t);
  _prepareSound();
  _prepareCards();
  _preparePass();
  _prepareDelta();
  _prepareHint();
  _prepareSounds();
  return 0;
}

// ---- the screen loop ----

std::string TMainGame::mainLoop(int t) {
  live = 1;
  settled = 0;
  runLoop([&] { prepare(t); }, [this] { return _controlFrame(); });
  std::string next = finish();
  live = 0;
  return next;
}

bool TMainGame::frame() {
  return runFrame([this] { return _controlFrame(); });
}

// The runner and the benchmark read what the table's own work costs a frame.
void TMainGame::_updateAndDraw() {
  const std::clock_t start = std::clock();
  update();
  draw();
  lastUpdateDrawMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

bool TMainGame::_controlFrame() {
  if (fade == 0) {
    _controlGUI();
    _controlKEYBOARD();
  }
  if (fade == 1 && dFade == 1) toExit = 1;
  return toExit == 0;
}

std::string TMainGame::finish() {
  plat::print("WYNIK : " + wynik);
  // However the table ends (the level's end, MAIN MENU, a retry) the level
  // is saved at rest, through the one way every save takes.
  settleForLeaving();
  saveProfiles();
  return wynik;
}

int TMainGame::settleIfPlaying() { return live ? settleForLeaving() : 0; }

int TMainGame::settleForLeaving() {
  if (settled || !level) return 0;
  settled = 1;
  // An event or attack under way is decided first: what its effect starts
  // (cards sent off, cards added to the deck) is brought to rest with the rest.
  settleEventsForLeaving();
  landTableMotions();
  if (testing) return 0;
  // A retry's save holds the level dealt afresh; what the played level had
  // on its way has arrived first, so its points go back with the rest and
  // the balls it earned are counted.
  if (state == TableState::Restart || wynik == states::RESTART_LEVEL) return carryOutRetry();
  // The last pair has landed but the table has not yet seen the win: it is
  // counted here, as the next frame would count it.
  if (!allreadyWin && state == TableState::Game && level->playerWins()) {
    WIN();
    landTableMotions();
  }
  closeEndedLevel();
  return 0;
}

int TMainGame::closeEndedLevel() {
  if (!allreadyWin || !level) return 0;
  level->cards.clear();
  level->deck.clear();
  level->listaRezerwowych.clear();
  return 0;
}

int TMainGame::landTableMotions() {
  finalizeLevel();
  // A pair's points travel to the scoreboard and a bonus to its counter: they
  // arrive now, as they would a moment later.
  for (const auto& bow : TBonusBowList(bowsList)) bow->destroy();
  landBonuses();
  return 0;
}

int TMainGame::finalizeLevel() {
  // Every card is brought to the end of its motion so the saved level shows
  // it where it was going, as the motion's last frame leaves it. What a
  // landing would fire (an event or attack card dealt just now) does not
  // fire as the player leaves, and cards flying back by undo land on the
  // table before the level is saved.
  finalizing = 1;
  finishShuffle();
  const auto finishAll = [](const TCardList& cards) {
    for (const auto& c : TCardList(cards)) c->finishMotion();
  };
  finishAll(backCards);
  if (level) {
    finishAll(level->cards);
    finishAll(level->listaRezerwowych);
  }
  // Cards a match event adds fly into the deck; they join it now.
  finishAll(additionalCards);
  finishAll(erasedCards);
  // A wild card on its way into the fan, after those the table turned up.
  if (auto profile = currentProfile()) finishAll(profile->specCards);
  finalizing = 0;
  return 0;
}

int TMainGame::clearLastLevel() {
  if (!level) return 0;
  auto profile = currentProfile();
  auto m = profile && profile->mecz ? profile->mecz : mecz;
  if (!m) {
    level->score = 0;
    return 0;
  }
  const bool sideA = profile && profile->team && profile->team == m->sideA;
  tablerules::takeBackLevel(*m, *level, sideA, getGoalScore());
  return 0;
}

int TMainGame::carryOutRetry() {
  clearLastLevel();
  // The retry is paid for as it is chosen: the level starts again, dealt
  // once, here. The saves hold this deal and the next pass plays it.
  // A level its match does not name (one played on its own, by the runner's
  // play mode) has no file to be dealt from again.
  auto profile = currentProfile();
  if (profile && profile->mecz && profile->questLevel == level &&
      profile->mecz->getLevel(profile->levelId))
    profile->questLevel = profile->levelAtStart();
  return 0;
}

int TMainGame::setStartData() {
  setState(TableState::Begin);
  toExit = 0;
  return 0;
}

// ---- one frame ----

void TMainGame::update() {
  _updateSystem();
  _updateMask();
  _updateState();
  _updateFade();
  _updateCardsShuffle();
  _updateErasedCards();
  _updateSpecCards();
  _updateEmitters(nullptr);
  _updateParticles(nullptr);
  _updateWyniki();
  _updateBows();
  _updatePass();
  _updateBackCards();
  _updateCaptions(nullptr);
  _updateHint();
  _updateGui();
  _updatePaires();
  _updateTutorial(this);
}

void TMainGame::draw() {
  _drawBack();
  _drawMask();
  _drawLevel();
  _drawPicked();
  _drawRezerwowi();
  _drawPanel();
  _drawWyniki();
  _drawPass();
  _drawGui();
  _drawInfo();
  _drawErasedCards();
  _drawBackCards();
  _drawSpecCards();
  _drawPanel2();
  _drawCaptions(nullptr);
  _drawParticles(nullptr);
  _drawPair();
  _drawPairesInfo();
  _drawTutorial(this);
  _drawFade();
  _drawMouse();
  _drawDEBUG();
}

void TMainGame::_updateGui() {
  if (!Gui) return;
  auto profile = currentProfile();
  int reshuffle = profile ? profile->CReshuffle : 0;
  int undo = profile ? profile->CUndo : 0;
  int retries = profile ? profile->CRetry : 0;
  // A layout without one of the buttons still plays: the missing one is skipped.
  // A button is offered only while its counter is above 0; undo also waits
  // for a running reshuffle, until its last card has landed.
  if (auto b = Gui->getItem("shuffle")) b->setState(1, reshuffle > 0 ? 1 : 0);
  if (auto b = Gui->getItem("back"))
    b->setState(1, undo > 0 && !zapis.empty() && undoWaits() == 0 ? 1 : 0);
  if (auto b = Gui->getItem("retry")) b->setState(1, retries > 0 ? 1 : 0);
  Gui->update();
}

int TMainGame::_controlGUI() {
  if (!Gui) return 0;
  if (Gui->clickedItem("MENU")) goMENU();
  if (Gui->clickedItem("shuffle")) shuffle();
  if (Gui->clickedItem("back")) cofnij();
  if (Gui->clickedItem("retry")) retry();
  return 0;
}

int TMainGame::goMENU() {
  std::string answer = upper(inGameMenu.mainLoop(this));
  if (answer == TInGameMenu::RESTART) retry();
  if (answer == states::MAIN_MENU) setState(TableState::MainMenu);
  return 0;
}

int TMainGame::_updateFromOtherScreen() { return 0; }

int TMainGame::sortCards(const TCard& a, const TCard& b) { return a.numer - b.numer; }

// ---- the table state ----

int TMainGame::setState(TableState s) {
  state = s;
  if (state == TableState::Game) globalSnd.playMySound("gwizdek-begin");
  return 0;
}

int TMainGame::_updateState() {
  if (trace) plat::print("STAN STOLU : " + std::string(name(state)));
  switch (state) {
    case TableState::Begin:
      return _STATE_Begin();
    case TableState::Begin1:
      return _STATE_Begin1();
    case TableState::Win:
      return _STATE_Win();
    case TableState::Lose:
      return _STATE_Lose();
    case TableState::MainMenu:
      return _STATE_Main_menu();
    case TableState::Restart:
      return _STATE_Restart();
    case TableState::Game:
      return _STATE_normal();
    case TableState::CheckMatch:
      return _STATE_check_match();
    case TableState::Event:
      return _STATE_Event();
    case TableState::End:
      return 0;
    case TableState::None:
    case TableState::BackFromEvent:
      break;
  }
  // Nothing started yet, or a match event is over: back to play.
  setState(TableState::Game);
  return 0;
}

int TMainGame::_STATE_Begin() {
  level->updateCards();
  size_t idle = std::count_if(level->cards.begin(), level->cards.end(),
                              [](const TCardPtr& c) { return c->state == CardState::None; });
  if (idle == level->cards.size()) setState(TableState::CheckMatch);
  return 0;
}

int TMainGame::_STATE_Begin1() { return 0; }
int TMainGame::_STATE_Lose() { return 0; }

int TMainGame::_STATE_Main_menu() {
  toExit = 1;
  wynik = states::MAIN_MENU;
  return 0;
}

int TMainGame::_STATE_Restart() {
  toExit = 1;
  wynik = states::RESTART_LEVEL;
  return 0;
}

int TMainGame::_STATE_normal() {
  _GAME_update_over();
  _GAME_update_winOrLose();
  return 0;
}

void captionIf(int index, float x, float y, int ms, bool swinging) {
  const auto& img = TImgCaption::image[index];
  if (!img) return;
  if (swinging)
    createSpecImageCaption(img, x, y, ms, nullptr);
  else
    createImageCaption(img, x, y, ms, nullptr);
}
