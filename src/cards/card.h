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

class TCoverIndex;

// One card as the player sees it: on the table, on a help-deck spot, in the
// reserve area, on the erase pile or in flight. Its position `dim` is the
// card's centre (every card image has a centred handle).
class TCard : public std::enable_shared_from_this<TCard> {
 public:
  TCard();
  ~TCard() = default;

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
  std::string getStateString() const;
  int giveSubCards(const TCardList& list);
  int inWildCards() const;
  int isPair() const;
  int isMoving() const;
  int setCardData(const TCardDataPtr& data);
  TCardPtr removeLastSubCard();
  int manyCards() const;
  int rotate(int angle);
  int countCards() const;

  // ---- uncovering and hit tests ----
  float countXSCaleBYRot(float angle, int trace);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int Obstructed();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int countLastDim();
  int check(const TCardList& cards, int instant);
  // check against only the cards the index of `cards` finds that may cover
  // this one.
  int checkAbove(const TCardList& cards, const TCoverIndex& index, int instant);
  int collide1();
  int collide2();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int collideWithDraw1();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int collideWithDraw2();
  // The face a reshuffled card lands on, against the cards at the given places
  // of the list or those the index finds.
  int checkShuffleAbove(const TCardList& cards, const std::vector<size_t>& above);
  int checkShuffleAbove(const TCardList& cards, const TCoverIndex& index);
  int collideShuffle1();
  int collideShuffle2();
  int updateOVER(int faceUpOnly);
  int updateOverDEBUG();
  int updateEDITOR_OVER();

  // ---- drawing ----
  int _drawSettings();
  int _drawShadow();
  int _drawSide(const TDim* d = nullptr);
  int _drawSpecOver();
  int _drawOver();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int _drawEDITOR_DEBUG();
  int _drawInfo(const TDim* d = nullptr);
  int _drawErased();
  int _drawPair();
  int draw();

  // ---- per-frame update ----
  // The card table adds the remaining motions of the state machine to
  // `_updateState`; the ones here are those the level itself starts.
  int _updateOverAlpha();
  int _update_STATE_SHOW();
  int _update_STATE_MOVE();
  int _update_STATE_SHUFFLE3();
  // The table's motions (card_motion.cpp).
  int _update_STATE_ERASE();
  int _update_STATE_ERASE2();
  int _update_STATE_ERASE3();
  int _update_STATE_ERASE4();
  int _update_STATE_ERASE_SPEC();
  int _update_STATE_FLY_OUT();
  int _update_STATE_REZERWA();
  int _update_STATE_MOVE_SHOW();
  int _update_STATE_MOVE_BACK();
  int _update_STATE_MOVE_BACK_TO_DECK();
  int _update_STATE_MOVE_TO_DECK();
  int _update_STATE_DESTROY();
  // The reshuffle flights and the wild-card fan (card_fan.cpp).
  int _update_STATE_SHUFFLE1();
  int _update_STATE_FLYOFF();
  int _update_STATE_FLY_PREPARE();
  int _update_STATE_FLY_TO_SPEC();
  int _update_STATE_HIDE_DOWN();
  int _update_STATE_PULL_UP();
  int _update_STATE_PULL_DOWN();
  int _updateSpec();
  int _update_spec_kat();
  int _update_spec_position();
  // One frame of the idle hint's pulse.
  int _updatePair();
  int _updateState();
  int update();
  int update_off();
  // Ends the card's motion at once, as its last frame would end it: the card
  // on the motion's end point, with the face, the state and the lists that
  // end gives it (a motion still waiting for its start time included; a
  // motion that ends in another, as the trip into the wild-card fan does,
  // ends with it, the card sunk into its fan place). A card at rest, waiting
  // off the table for the reshuffle to bring it back (SHUFFLE2) or raised
  // under the pointer is left as it is. A save, the reshuffle's gather and
  // every other place that cannot wait for a motion go through this.
  int finishMotion();
  // Ends the motion the card is in now; true when that left it in another.
  bool finishOneMotion();
  int updateEDITOR();
  int isFlying() const;
  int isSpecFree() const;
  int isCardErased() const;

  // ---- starters ----
  int showUp();
  int moveToSpot(const TDim& spot);
  int shuffle3(int delay);
  int setState(CardState s);
  // The table's starters (card_motion.cpp). A null target sends the card to
  // its escape point, 400 px away in the direction of randRotFromPosition.
  int countCwiartka() const;
  int randRotFromPosition() const;
  int erase(const TDim* target, int delay);
  int eraseDefinitly(int delay);
  int eraseDefinitly2(const TDim* target, int delay);
  int destroyMe(const TDim* target, int delay);
  int showOnBegining(int delay);
  int moveBack(const TDim& target);
  int moveToDeck(const TDim& target, int delay);
  int moveToDeck2(const TDim& target, int delay);
  int rezerwa(const TCardPtr& target);
  int flyOut(int delay);
  // The reshuffle: off the left edge to wait, then back to a new slot.
  int shuffle(int delay, const TDim& target);
  int shuffle2();
  // Into the wild-card fan; 1 when the fan already holds the rank and the
  // card is discarded instead.
  int pickUp();
  int moveBackSpec(const TDim& target);
  int eraseSpec();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int setWildCardOnPosition();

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
  // The face a reshuffled card shows at its slot, fixed when its flight back
  // starts; the flight's turns only animate it.
  int landingSide = 0;
  std::optional<TDim> startDim;
  std::optional<TDim> endDim;
  std::optional<TDim> mDim;
  // The card's home slot: its place on the table, its help-deck spot or its fan slot.
  std::optional<TDim> dimPam;
  float moveP = 0;
  int spec = 0;
  float overA = 0;
  float dOverA = 0;
  int over = 0;
  int helpDeck = 0;
  // A deck card a match event sends off: still a help-deck card until its
  // flight ends, so a restore in that time takes it back.
  bool sentFromDeck = false;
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
  float sSpecOdl = 0;  // a fan card's lift, in card heights, where its move began
  float specOdl = 0;   // a fan card's lift now
  float dSpecOdl = 0;  // a fan card's lift where its move ends
  int pickedUp = 0;
  int oznacz1 = 0;  // debug mark: the card is drawn tinted green
  int oznacz2 = 0;  // debug mark: the card is drawn tinted red (wins over oznacz1)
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
