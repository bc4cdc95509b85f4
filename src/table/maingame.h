#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cards/cardpair.h"
#include "fonts/bmfont.h"
#include "gui/dim.h"
#include "levels/tablemotions.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"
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
  void installHooks();
  // The per-frame trace of the table state on standard output.
  static bool trace;

  // ---- screen ----
  void setup() override;
  void draw() override;
  void update() override;
  void _updateGui() override;
  int _setupGUI();
  int _setupGFX();
  int _setupFonts();
  int _setupTxt();

  // ---- matching and scoring ----
  int goal();
  int goalOpponent();
  int addScore(int points, const TCardPtr& card1 = nullptr, const TCardPtr& card2 = nullptr);
  int getGoalScore();
  int removeScore(int points);
  int addScoreCaption(int value, const std::string& kind, int x, int y);
  int eraseErasedCards();
  int matchSequenceReset(const TCardPtr& card);
  int matchSequence(const TCardPtr& card);
  int matchCards(const TCardPtr& card1, const TCardPtr& card2);
  int matchSequenceRight(const TCardPtr& card);
  int clickCard(const TCardPtr& card);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int theSameColor(const TCardDataPtr& a, const TCardDataPtr& b);
  int removePass(float amount);
  int addPass(float amount);
  int giveSequencePass();
  int _updatePass();
  int levelWynikGracza();
  int levelWynikWroga();

  // ---- wild cards ----
  int clickSpecCard(const TCardPtr& card);
  int clickSpecCardUse(const TCardPtr& card);
  int clickRealySpecialCard(const TCardPtr& card);
  TCardDataList createCardsFiguresList();
  // A wild-card rank the fan does not hold; null when it holds every one.
  TCardDataPtr getRandomSpecCard();
  int giveNewRandomSpecCard();
  int _updateSpecCards();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  std::string getSequenceCardTxt();

  // ---- bonuses, reshuffle, undo and retry ----
  int checkIfBonus(const TCardPtr& card);
  int foundBonus_shuffle(const TCardPtr& card);
  int foundBonus_retry(const TCardPtr& card);
  int foundBonus_undo(const TCardPtr& card);
  int foundBonus_restore(const TCardPtr& card);
  // Where the ball bow of a bonus type lands (reshuffle, retry, undo,
  // restore); none for other kinds, and for the restore without a level.
  std::optional<TDim> bonusBowTarget(int bonusType) const;
  int shuffle();
  int _updateCardsShuffle();
  // 1 from the first frame of a reshuffle until its last card has landed
  // (and the face-up pass it held has run): no move is taken back meanwhile.
  int reshuffleRunning() const;
  // Puts every card of a running reshuffle on its slot at once (help-deck
  // cards back into the deck), as the level is left mid-way.
  int finishShuffle();
  int zdarzenie(const TZdarzeniePtr& record);
  // 1 while no move may be taken back (a reshuffle runs). The undo and its
  // button both ask it.
  int undoWaits() const;
  int cofnij();
  int retry();

  // ---- table operations for match events ----
  int addDeckCards(int n);
  int eraseCards(int n);
  int eraseDeckCards(int n);

  // ---- deck, reserves, out-of-moves ----
  int giveDeckCard();
  // Everything on its way to or from the table, the deck or a counter: the
  // level's cards' motions and the flights the table holds (new cards into
  // the deck, an undone pair back to its places, every bonus ball). The win,
  // the deck's click, the restore, the out-of-moves check and the undo all go
  // by it.
  TableMotions tableMotions() const;
  // 1 when a click on the deck is taken now.
  int deckTakesClick() const;
  int giveDeckCards();
  int sendToRezerwowy(const TCardPtr& card, const TCardPtr& substitute);
  TDim getEraseDim(int i);
  std::shared_ptr<TDim> getRandomCardPosition(std::vector<TDim>& positions);
  TCardList getShowedCards();
  TCardList getOnlyGameCards();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int _GAME_update_match(const TCardDataPtr& a, const TCardDataPtr& b);
  int _GAME_update_checkDeck();
  int _GAME_update_over();

  // ---- level end and special cards ----
  int _GAME_update_winOrLose();
  int WIN();
  int LOSE();
  int specialEvent(const TCardPtr& card);
  int enemyGoalHit(const TCardPtr& card);
  // A dealt event or attack card that rests on the table (the player left
  // before its event was decided) comes into play as the level resumes, as
  // its landing brought it into play.
  int playPendingCards();
  // An event or attack under way as the player leaves is played once: once
  // its panel has picked a card it is counted and its card is spent; before,
  // its card stays on the table and it is still to come.
  int settleEventsForLeaving();

  // ---- idle hint and pair search ----
  TCardPairPtr getPaire(TCardList& list, const TCardPtr& card);
  std::vector<TCardPairPtr> getPairesList();
  std::vector<TCardPairPtr> getCardsPairesList();
  int countPaires();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int thereIsPair();
  TCardPairPtr getRandomPair();
  int nothingIsHappening();
  int _prepareHint();
  int _updateHint();
  int _updatePaires();
  int _drawPair();
  int _drawPairesInfo();

  // ---- HUD ----
  int _drawBack();
  int _drawMask();
  int _drawRestore();
  int _drawLevel();
  // Outlined texts centred on (x, y), the second word-wrapped; no colour
  // means white. Each is also handed to `infoTextSink` when one is set.
  struct InfoText {
    int kind;  // 1 plain, 2 word-wrapped
    std::string text;
    int x, y;
    std::optional<TRGB> colour;
  };
  std::function<void(const InfoText&)> infoTextSink;
  int _drawInfoText(const std::string& text, int x, int y, const std::optional<TRGB>& colour);
  int _drawInfoText2(const std::string& text, int x, int y, const std::optional<TRGB>& colour);
  int _drawPicked();
  int _drawRezerwowi();
  int _drawPanel();
  int _drawWyniki();
  int _drawPass();
  int _drawPassFlag(float value, int tilt, int dx, int dy);
  int _drawOnEditor();
  int _drawInfo();
  int _drawErasedCards();
  int _drawBackCards();
  int _drawSpecCards();
  int _drawPanel2();
  int _drawDEBUG();
  int _updateErasedCards();
  int _updateBackCards();
  int _updateWyniki();
  int _updateMask();
  int _updateBows();
  int showWyniki();
  int getMatchLevelNumber();
  // The match clock: "mm:ss" of the level's share of the match.
  std::string getTimeString(int minute, float progress);
  // The share of the level's playable cards cleared, 0..1.
  float progressCount();
  std::string getLevelTime();
  std::string getBestPassTxt();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  std::string getPassTxt();

  // ---- states ----
  int _STATE_normal();
  int _STATE_Begin();
  int _STATE_check_match();
  int _STATE_Begin1();
  int _STATE_Win();
  int _STATE_Lose();
  int _STATE_Main_menu();
  int _STATE_Restart();
  int _STATE_Event();
  int _updateState();
  int _updateFromOtherScreen();

  // ---- preparation and the loop ----
  static int sortCards(const TCard& a, const TCard& b);
  int _prepareSelf(int testing);
  int _prepareSound();
  int _prepareCards();
  int _preparePass();
  int _prepareSounds();
  int prepare(int testing);
  // Plays the level to its end: "GET-NEXT-LEVEL", "RESTART-LEVEL",
  // "MAIN-MENU", or the empty string in the editor's test run.
  std::string mainLoop(int testing);
  // One frame of the loop (clear, update, draw, flip, controls, end test);
  // false once the loop is over. mainLoop is prepare + frames + finish.
  bool frame();
  // The table's steps after each frame's flip: its buttons and keys once the
  // fade-in is over, then its end test; false once the loop is over.
  bool _controlFrame();
  // Update and draw, timed into `lastUpdateDrawMs`.
  void _updateAndDraw() override;
  // The automatic player's move for this frame (table/autoplayer.cpp).
  void autoPlay(TAutoInput& input) override;
  std::string finish();
  // Every way of leaving the game brings the level to rest through this
  // before the save (the quit request, the window's close and the end of the
  // program through the shell's saveOnLeaving): the cards land where they
  // were going, the points and bonuses in flight arrive, a won level that has
  // not yet been counted is counted, a chosen retry is carried out, and a
  // level that has ended keeps no cards, so the saved quest resumes with what
  // follows it. Once per level; the table's own end (the level's end, MAIN
  // MENU, a retry) saves through it too.
  int settleForLeaving();
  // The shell's way in (saveOnLeaving): only while the table's loop is open.
  int settleIfPlaying();
  // A level whose result is counted keeps nothing to play: the cards that
  // flew off the table and the reserves leave it (a resumed quest takes an
  // empty level for an ended one and goes on with what follows).
  int closeEndedLevel();
  int _controlGUI();
  int _controlKEYBOARD();
  int goMENU();
  // Brings every card to the end of its motion (the reshuffle gathered and
  // flown back, the table's, the reserves', the returns', the new deck
  // cards', the erase pile's and the fan's), each as its last frame would
  // leave it.
  int finalizeLevel();
  // Lands everything on its way to or from the table, the deck or a counter:
  // every card motion (finalizeLevel), every pair's points and every bonus
  // ball. Every save lands through this, through settleForLeaving.
  int landTableMotions();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int setStartData();
  int setLevel(const TLevelPtr& level, const std::shared_ptr<TMecz>& mecz);
  int setState(TableState state);
  int newGame();
  // The pass and the sequence as a level is prepared from its start (not as
  // a saved level resumes): no multiplier, no sequence card, the combo at 0
  // until the table's preparation opens it at 1.
  int resetPass();
  // The table's play values before a level's first move: the pass reset, the
  // sequence open at 1, no best values, no reshuffle under way, nothing
  // picked and no bows in flight.
  int resetPlay();
  int clearLastLevel();
  // A chosen retry as every save after it holds it: the level's points go
  // back and the profile's quest level is the level dealt afresh, the retry
  // staying spent. The table's end for the retry and a game left during its
  // fade both save through this, and the next pass plays that deal, so a
  // game cut short before it resumes the deal the uninterrupted game plays,
  // never the played level without its points. Once per retry: a second
  // call deals nothing more.
  int carryOutRetry();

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
  // The attack card whose panel is open.
  TCardPtr attackCard;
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
  // Set while the table's loop (its prepare to its finish) is open; `settled`
  // once the level has been brought to rest for leaving.
  int live = 0;
  int settled = 0;
  // The number of table moves made by the player in this level (pairs,
  // deals, substitutes); the automatic player reports it.
  int movesCounter = 0;
  // CPU milliseconds of update and draw in the last frame of the loop.
  double lastUpdateDrawMs = 0;
};

extern TMainGame mainGame;

// Lets the match events and their panels (minigames) act on this table.
void installMatchTable(TMainGame& game);

// Shows caption picture `index` (a captionimg) at (x, y) for `ms`, swinging
// or still; a picture that failed to load shows nothing.
void captionIf(int index, float x, float y, int ms, bool swinging);
