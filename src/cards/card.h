#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/carddata.h"
#include "cards/cardstates.h"
#include "cards/cardtable.h"
#include "gui/dim.h"
#include "platform/image.h"

// The point image of the hover test, "gfx/point.png", handle at its top-left
// corner; start-up loads it (loadCollidePoint).
extern plat::ImagePtr collidePoint;
int loadCollidePoint();

// One card as the player sees it: on the table, on a help-deck spot, in the
// reserve area, on the erase pile or in flight. Its position `dim` is the
// card's centre (every card image has a centred handle).
class TCard : public std::enable_shared_from_this<TCard> {
 public:
  TCard();
  virtual ~TCard() = default;

  // What the card needs of the screens above it: the card table and the
  // profile's wild-card fan. They install their own; until then these point
  // at noTable() and noFan(), which answer "no" and do nothing.
  static TCardTable* table;
  static TCardFan* fan;
  static TCardTable& noTable();
  static TCardFan& noFan();

  // Class images, loaded with the card catalogue (the frame by the table's set-up).
  static std::array<plat::ImagePtr, 3> reversImg;
  static plat::ImagePtr mask;
  static std::array<plat::ImagePtr, 5> bonusImg;
  static plat::ImagePtr ramka;

  // ---- queries and editor helpers ----
  virtual std::string getStateString() const;
  virtual int giveSubCards(const TCardList& list);
  virtual int inWildCards() const;
  virtual int isPair() const;
  virtual int isMoving() const;
  virtual int setCardData(const TCardDataPtr& data);
  virtual TCardPtr removeLastSubCard();
  virtual int manyCards() const;
  virtual int rotate(int angle);
  virtual int countCards() const;

  // ---- uncovering and hit tests ----
  virtual float countXSCaleBYRot(float angle, int trace);
  virtual int Obstructed();
  virtual int countLastDim();
  virtual int check(const TCardList& cards, int instant);
  // check against only the cards at the given places of the list (those that
  // may cover this one, in list order).
  int checkAbove(const TCardList& cards, const std::vector<size_t>& above, int instant);
  virtual int collide1();
  virtual int collide2();
  virtual int collideWithDraw1();
  virtual int collideWithDraw2();
  int checkShuffleAbove(const TCardList& cards, const std::vector<size_t>& above);
  virtual int collideShuffle1();
  virtual int collideShuffle2();
  virtual int updateOVER(int faceUpOnly);
  virtual int updateOverDEBUG();
  virtual int updateEDITOR_OVER();

  // ---- drawing ----
  virtual int _drawSettings();
  virtual int _drawShadow();
  virtual int _drawSide(const TDim* d = nullptr);
  virtual int _drawSpecOver();
  virtual int _drawOver();
  virtual int _drawEDITOR_DEBUG();
  virtual int _drawInfo(const TDim* d = nullptr);
  virtual int _drawErased();
  virtual int _drawPair();
  virtual int draw();

  // ---- per-frame update ----
  // The card table adds the remaining motions of the state machine to
  // `_updateState`; the ones here are those the level itself starts.
  virtual int _updateOverAlpha();
  virtual int _update_STATE_SHOW();
  virtual int _update_STATE_MOVE();
  virtual int _update_STATE_SHUFFLE3();
  // The table's motions (card_motion.cpp).
  virtual int _update_STATE_ERASE();
  virtual int _update_STATE_ERASE2();
  virtual int _update_STATE_ERASE3();
  virtual int _update_STATE_ERASE4();
  virtual int _update_STATE_ERASE_SPEC();
  virtual int _update_STATE_FLY_OUT();
  virtual int _update_STATE_REZERWA();
  virtual int _update_STATE_MOVE_SHOW();
  virtual int _update_STATE_MOVE_BACK();
  virtual int _update_STATE_MOVE_BACK_TO_DECK();
  virtual int _update_STATE_MOVE_TO_DECK();
  virtual int _update_STATE_DESTROY();
  // The reshuffle flights and the wild-card fan (card_fan.cpp).
  virtual int _update_STATE_SHUFFLE1();
  virtual int _update_STATE_FLYOFF();
  virtual int _update_STATE_FLY_PREPARE();
  virtual int _update_STATE_FLY_TO_SPEC();
  virtual int _update_STATE_HIDE_DOWN();
  virtual int _update_STATE_PULL_UP();
  virtual int _update_STATE_PULL_DOWN();
  virtual int _updateSpec();
  virtual int _update_spec_kat();
  virtual int _update_spec_position();
  // One frame of the idle hint's pulse.
  virtual int _updatePair();
  virtual int _updateState();
  virtual int update();
  virtual int update_off();
  virtual int updateEDITOR();
  virtual int isFlying() const;
  virtual int isSpecFree() const;
  virtual int isCardErased() const;

  // ---- starters ----
  virtual int showUp();
  virtual int moveToSpot(const TDim& spot);
  virtual int shuffle3(int delay);
  virtual int setState(CardState s);
  // The table's starters (card_motion.cpp). A null target sends the card to
  // its escape point, 400 px away in the direction of randRotFromPosition.
  virtual int countCwiartka() const;
  virtual int randRotFromPosition() const;
  virtual int erase(const TDim* target, int delay);
  virtual int eraseDefinitly(int delay);
  virtual int eraseDefinitly2(const TDim* target, int delay);
  virtual int destroyMe(const TDim* target, int delay);
  virtual int showOnBegining(int delay);
  virtual int moveBack(const TDim& target);
  virtual int moveToDeck(const TDim& target, int delay);
  virtual int moveToDeck2(const TDim& target, int delay);
  virtual int rezerwa(const TCardPtr& target);
  virtual int flyOut(int delay);
  // The reshuffle: off the left edge to wait, then back to a new slot.
  virtual int shuffle(int delay, const TDim& target);
  virtual int shuffle2();
  // Into the wild-card fan; 1 when the fan already holds the rank and the
  // card is discarded instead.
  virtual int pickUp();
  virtual int moveBackSpec(const TDim& target);
  virtual int eraseSpec();
  virtual int setWildCardOnPosition();

  TCardLayoutPtr getLevel() const { return level.lock(); }

  std::weak_ptr<TCard> copyOf;
  std::weak_ptr<TCard> _parent;
  plat::ImagePtr revers;
  std::weak_ptr<TCardLayout> level;  // the level owns its cards, so the card only looks back
  int bonusC = 0;                    // a bonus:: code (cards/cardstates.h), bonus::none without
  TCardDataPtr cd;
  int numer = 0;
  TDim dim;
  float rot = 0;
  float dRot = 0;
  float sx = 1;
  float sy = 1;
  float dsx = 1;
  int side = 0;  // 0 back, 1 face
  std::optional<TDim> startDim;
  std::optional<TDim> endDim;
  std::optional<TDim> mDim;
  std::optional<TDim> dimPam;
  float moveP = 0;
  int spec = 0;
  float overA = 0;
  float dOverA = 0;
  int over = 0;
  int helpDeck = 0;
  float alpha = 1;
  float _p = 0;
  float ca = 1;
  float dca = 1;
  CardState state = CardState::None;
  int time = 0;
  std::optional<TDim> point;
  std::optional<TDim> lastDim;
  TCardList subCards;
  int released = 1;
  std::optional<TDim> scDim;
  float scSpace = 0;
  float scK = 0;
  float dscK = 0;
  float sPer = 0;
  float startK = 0;
  float rememberK = 0;
  float sSpecOdl = 0;
  float specOdl = 0;
  float dSpecOdl = 0;
  int pickedUp = 0;
  int oznacz1 = 0;
  int oznacz2 = 0;
  CardState _lastState = CardState::None;
  int pairTime = 0;
  float pairP = 0;
  float dPairp = 0;
  int pairCount = 0;
  // The level whose `cards` a card returning by undo joins when it lands.
  std::weak_ptr<TCardLayout> whereTo;

 private:
  bool coveredBy(TCard& upper);
  bool coveredAtSlotBy(TCard& upper);
  void settleFace(bool covered, int instant);
  void settleSlotFace(bool covered);
  void startFlight(const TDim* target, int delay, float angle);
  void cornerControl();
  bool spinningFlightStep(float speed);
  void flipBy(float angle);
  void bezierStep();
  void turningCycle();
};

// A new card copying the given one's definition, place (in whole pixels),
// rotation and state; it points back to its source through `copyOf`.
TCardPtr copyCard(const TCardPtr& card);

// 1 when `upper` covers `lower` by the pixel-accurate card shape test.
int collideCards(TCard& lower, TCard& upper);
// The same at the cards' reshuffle slots.
int collideCardsShuffle(TCard& lower, TCard& upper);
