#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/cardpair.h"
#include "fonts/bmfont.h"
#include "gui/dim.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shell/base/ekran.h"
#include "table/tablestates.h"
#include "table/zdarzenie.h"

class TLevel;
class TMecz;
class TBonusBow;
using TLevelPtr = std::shared_ptr<TLevel>;

// The playing screen of one level: the level's cards on the table, the deck
// with its help-deck spots, the reserves, the erase pile, the score, the pass
// multiplier and the football layer that turns points into goals of the
// match. One instance, `mainGame`, set up once and re-prepared for every
// level.
class TMainGame : public TEkran {
 public:
  TMainGame();

  // Connects the cards, bows, level and profile to this table.
  virtual void installHooks();
  // The per-frame trace of the table state on standard output.
  static bool trace;

  // ---- screen ----
  void setup() override;
  void draw() override;
  void update() override;
  void _updateGui() override;
  virtual int _setupGUI();
  virtual int _setupGFX();
  virtual int _setupFonts();
  virtual int _setupTxt();

  // ---- matching and scoring ----
  virtual int goal();
  virtual int goalOpponent();
  virtual int addScore(int points, const TCardPtr& card1 = nullptr,
                       const TCardPtr& card2 = nullptr);
  virtual int getGoalScore();
  virtual int removeScore(int points);
  virtual int addScoreCaption(int value, const std::string& kind, int x, int y);
  virtual int eraseErasedCards();
  virtual int matchSequenceReset(const TCardPtr& card);
  virtual int matchSequence(const TCardPtr& card);
  virtual int matchCards(const TCardPtr& card1, const TCardPtr& card2);
  virtual int matchSequenceRight(const TCardPtr& card);
  virtual int clickCard(const TCardPtr& card);
  virtual int theSameColor(const TCardDataPtr& a, const TCardDataPtr& b);
  virtual int removePass(float amount);
  virtual int addPass(float amount);
  virtual int giveSequencePass();
  virtual int _updatePass();
  virtual int levelWynikGracza();
  virtual int levelWynikWroga();

  // ---- wild cards ----
  virtual int clickSpecCard(const TCardPtr& card);
  virtual int clickSpecCardUse(const TCardPtr& card);
  virtual int clickRealySpecialCard(const TCardPtr& card);
  virtual TCardDataList createCardsFiguresList();
  // A wild-card rank the fan does not hold; null when it holds every one.
  virtual TCardDataPtr getRandomSpecCard();
  virtual int giveNewRandomSpecCard();
  virtual int _updateSpecCards();
  virtual std::string getSequenceCardTxt();

  // ---- bonuses, reshuffle, undo and retry ----
  virtual int checkIfBonus(const TCardPtr& card);
  virtual int foundBonus_shuffle(const TCardPtr& card);
  virtual int foundBonus_retry(const TCardPtr& card);
  virtual int foundBonus_undo(const TCardPtr& card);
  virtual int foundBonus_restore(const TCardPtr& card);
  // The plate on which the count a bonus adds to is drawn (reshuffle, retry,
  // undo, restore); the bonus's reward flies to its centre. Empty for other
  // kinds, and for the restore count without a level.
  struct CountPlate {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
  };
  CountPlate countPlate(int bonusType) const;
  virtual int shuffle();
  virtual int _updateCardsShuffle();
  // Puts every card of a running reshuffle on its slot at once (help-deck
  // cards back into the deck), as the level is left mid-way.
  virtual int finishShuffle();
  virtual int zdarzenie(const TZdarzeniePtr& record);
  virtual int cofnij();
  virtual int retry();

  // ---- table operations for match events ----
  virtual int addDeckCards(int n);
  virtual int eraseCards(int n);
  virtual int eraseDeckCards(int n);

  // ---- deck, reserves, out-of-moves ----
  virtual int giveDeckCard();
  virtual int giveDeckCards();
  virtual int sendToRezerwowy(const TCardPtr& card, const TCardPtr& substitute);
  virtual TDim getEraseDim(int i);
  virtual std::shared_ptr<TDim> getRandomCardPosition(std::vector<TDim>& positions);
  virtual TCardList getShowedCards();
  virtual TCardList getOnlyGameCards();
  virtual int _GAME_update_match(const TCardDataPtr& a, const TCardDataPtr& b);
  virtual int _GAME_update_checkDeck();
  virtual int _GAME_update_over();

  // ---- level end and special cards ----
  virtual int _GAME_update_winOrLose();
  virtual int WIN();
  virtual int LOSE();
  virtual int specialEvent(const TCardPtr& card);
  virtual int enemyGoalHit(const TCardPtr& card);

  // ---- idle hint and pair search ----
  virtual TCardPairPtr getPaire(TCardList& list, const TCardPtr& card);
  virtual std::vector<TCardPairPtr> getPairesList();
  virtual std::vector<TCardPairPtr> getCardsPairesList();
  virtual int countPaires();
  virtual int thereIsPair();
  virtual TCardPairPtr getRandomPair();
  virtual int nothingIsHappening();
  virtual int _prepareHint();
  virtual int _updateHint();
  virtual int _updatePaires();
  virtual int _drawPair();
  virtual int _drawPairesInfo();

  // ---- HUD ----
  virtual int _drawBack();
  virtual int _drawMask();
  virtual int _drawRestore();
  virtual int _drawLevel();
  // Outlined texts centred on (x, y), the second word-wrapped; no colour
  // means white.
  virtual int _drawInfoText(const std::string& text, int x, int y,
                            const std::optional<TRGB>& colour);
  virtual int _drawInfoText2(const std::string& text, int x, int y,
                             const std::optional<TRGB>& colour);
  virtual int _drawPicked();
  virtual int _drawRezerwowi();
  virtual int _drawPanel();
  virtual int _drawWyniki();
  virtual int _drawPass();
  virtual int _drawPassFlag(float value, int tilt, int dx, int dy);
  virtual int _drawOnEditor();
  virtual int _drawInfo();
  virtual int _drawErasedCards();
  virtual int _drawBackCards();
  virtual int _drawSpecCards();
  virtual int _drawPanel2();
  virtual int _drawDEBUG();
  virtual int _updateErasedCards();
  virtual int _updateBackCards();
  virtual int _updateWyniki();
  virtual int _updateMask();
  virtual int _updateBows();
  virtual int showWyniki();
  virtual int getMatchLevelNumber();
  // The match clock: "mm:ss" of the level's share of the match.
  virtual std::string getTimeString(int minute, float progress);
  // The share of the level's playable cards cleared, 0..1.
  virtual float progressCount();
  virtual std::string getLevelTime();
  virtual std::string getBestPassTxt();
  virtual std::string getPassTxt();

  // ---- states ----
  virtual int _STATE_normal();
  virtual int _STATE_Begin();
  virtual int _STATE_check_match();
  virtual int _STATE_Begin1();
  virtual int _STATE_Win();
  virtual int _STATE_Lose();
  virtual int _STATE_Main_menu();
  virtual int _STATE_Restart();
  virtual int _STATE_Event();
  virtual int _updateState();
  virtual int _updateFromOtherScreen();

  // ---- preparation and the loop ----
  static int sortCards(const TCard& a, const TCard& b);
  virtual int _prepareSelf(int testing);
  virtual int _prepareSound();
  virtual int _prepareCards();
  virtual int _preparePass();
  virtual int _prepareSounds();
  virtual int prepare(int testing);
  // Plays the level to its end: "GET-NEXT-LEVEL", "RESTART-LEVEL",
  // "MAIN-MENU", or the empty string in the editor's test run.
  virtual std::string mainLoop(int testing);
  // One frame of the loop (clear, update, draw, flip, controls, end test);
  // false once the loop is over. mainLoop is prepare + frames + finish.
  virtual bool frame();
  // The automatic player's move for this frame (table/autoplayer.cpp).
  void autoPlay(TAutoInput& input) override;
  virtual std::string finish();
  virtual int _controlGUI();
  virtual int _controlKEYBOARD();
  virtual int goMENU();
  virtual int finalizeLevel();
  virtual int setStartData();
  virtual int setLevel(const TLevelPtr& level, const std::shared_ptr<TMecz>& mecz);
  virtual int setState(TableState state);
  virtual int newGame();
  // The pass and the sequence as a level is prepared from its start (not as
  // a saved level resumes): no multiplier, no sequence card, the combo at 0
  // until the table's preparation opens it at 1.
  virtual int resetPass();
  // The table's play values before a level's first move: the pass reset, the
  // sequence open at 1, no best values, no reshuffle under way, nothing
  // picked and no bows in flight.
  virtual int resetPlay();
  virtual int clearLastLevel();

  // ---- fields ----
  plat::ImagePtr deck;
  plat::ImagePtr panelGorny;
  plat::ImagePtr panelDolny;
  std::array<plat::ImagePtr, 2> imgRestore;
  plat::ImagePtr driveImg;
  plat::ImagePtr panelWynikow;
  plat::ImagePtr panelCzasu;
  plat::ImagePtr flag;
  std::array<plat::ImagePtr, 2> holderImg;
  std::array<plat::ImagePtr, 2> singleHolder;
  float maskA = 0;
  float dMaskA = 0;
  plat::ImagePtr mask;
  std::shared_ptr<TMecz> mecz;
  int matchesCounter = 0;
  int bestPass = 0;
  float bestMultiplier = 0;
  TableState state = TableState::None;
  int _shuffle = 0;
  int deckCount = 0;
  float wP = 0;
  float dWP = 0;
  int wynikiTime = 0;
  std::string pickedCommentator;
  TLevelPtr level;
  TCardPtr over;
  TCardPtr picked;
  TCardPtr specOver;
  TCardPtr specClicked;
  int countedPaires = 0;
  TCardPtr lastOver;
  TCardPtr lastSpecOver;
  int lastSeqN = 0;
  int seqCombo = 1;
  TCardDataPtr sequenceCard;
  int minPassCombo = 2;
  TCardList erasedCards;
  TCardList backCards;
  TCardList eventsCards;
  TCardList additionalCards;
  std::array<TDim, 2> eraseDim{};
  std::vector<std::shared_ptr<TBonusBow>> bowsList;
  std::vector<TZdarzeniePtr> zapis;
  int toExit = 0;
  TCardPairPtr hintPair;
  int hintTime = 0;
  int testing = 0;
  int allreadyWin = 0;
  std::shared_ptr<TBMFont> scoreFont;
  std::shared_ptr<TBMFont> cardFont;
  std::shared_ptr<TBMFont> deckFont;
  plat::ImageFontPtr passFont;
  plat::ImageFontPtr ballFont;
  plat::ImageFontPtr scorePanelFont;
  plat::ImageFontPtr scoreInfoFont;
  plat::ImageFontPtr timeFont;
  plat::ImageFontPtr pairsFont;
  plat::ImageFontPtr infoFont;
  plat::ImageFontPtr capFont;
  std::string txtScore, txtSeqCard, txtNone, txtPass, txtCardsLeft, txtTime, txtPaires,
      txtPointsMatch, txtColorMatch, txtPerfectMatch, txtCzyRetry, txtWinInfo, txtRestore,
      txtNoRestore;
  std::string textOne, textTwo, textTree, textFour;
  plat::ImagePtr kickAnim;
  float kickFrame = 0;
  float dKickFrame = 0;
  TDim driveDim;
  plat::ImagePtr pilka;
  std::array<plat::ImagePtr, 2> ludziki;
  float pass = 0;
  float dPass = 0;
  float maxPass = 0;

  // While set, cards brought to the end of their motion do not fire what
  // their landing would (an event or attack card dealt as the player leaves).
  int finalizing = 0;
  // The number of table moves made by the player in this level (pairs,
  // deals, substitutes); the automatic player reports it.
  int movesCounter = 0;
  // CPU milliseconds of update and draw in the last frame of the loop.
  double lastUpdateDrawMs = 0;
};

extern TMainGame mainGame;

// Lets the match events and their panels (minigames) act on this table.
void installMatchTable(TMainGame& game);
