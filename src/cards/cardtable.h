#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cards/carddata.h"
#include "gui/dim.h"

class TCard;
using TCardPtr = std::shared_ptr<TCard>;
using TCardList = std::vector<TCardPtr>;

// What a card needs of the layout it lies in (a level): the lists it leaves
// and joins as it moves, and the uncovering pass after it moved.
class TCardLayout {
 public:
  virtual ~TCardLayout() = default;
  virtual int checkCards(int instant) = 0;

  TCardList listaRezerwowych;
  TCardList cards;     // stacking order: a later card lies above every earlier one
  TCardDataList deck;  // the last entry is the top, dealt next
};

using TCardLayoutPtr = std::shared_ptr<TCardLayout>;

// What a card needs of the card table above it. The table installs its own
// (TCard::table); until then cards answer "no", do nothing and keep the lists
// of cards in flight to themselves.
class TCardTable {
 public:
  virtual ~TCardTable() = default;
  // The layout on the table: a card without a layout of its own moves on it.
  virtual TCardLayoutPtr tableLayout() = 0;
  // The table's lists of cards in flight: to the erase pile, back by undo and
  // back into the deck.
  virtual TCardList& erasedCards() = 0;
  virtual TCardList& backCards() = 0;
  virtual TCardList& additionalCards() = 0;
  virtual bool isPair(const TCard& card) = 0;            // one of the idle hint's pair
  virtual bool isSpecOver(const TCard& card) = 0;        // the fan card under the pointer
  virtual bool isSpecHeld(const TCard& card) = 0;        // under the pointer or clicked
  virtual void specialEvent(const TCardPtr& card) = 0;   // a dealt event card landed
  virtual void enemyGoalHit(const TCardPtr& card) = 0;   // a dealt attack card landed
  virtual void clickSpecCard(const TCardPtr& card) = 0;  // a wild card finished turning up
  virtual void prepareHint() = 0;                        // restarts the idle hint
};

// What a card needs of the player's wild-card fan. The profiles install theirs
// (TCard::fan); without a profile there is no fan and every answer is "none".
class TCardFan {
 public:
  virtual ~TCardFan() = default;
  virtual bool holds(const TCard& card) = 0;
  // Takes the card out of the fan and fans the rest out again; false when the
  // fan did not hold it.
  virtual bool leave(const TCardPtr& card) = 0;
  // Takes the card out without fanning the rest out again.
  virtual bool forget(const TCardPtr& card) = 0;
  // Where a card flying into the fan lands; none when it holds the rank already.
  virtual std::optional<TDim> flyPosition(const TCardPtr& card) = 0;
  // The card's place in the fan.
  virtual std::optional<TDim> place(const TCard& card) = 0;
  virtual void setStartData2(TCard& card) = 0;
  virtual void sort() = 0;
};

// The card without a table: no hint, no fan card under the pointer, no events
// (a turned-up wild card just lies there), and the lists of cards in flight kept here.
class TNoCardTable : public TCardTable {
 public:
  TCardLayoutPtr tableLayout() override { return nullptr; }
  TCardList& erasedCards() override { return erased; }
  TCardList& backCards() override { return back; }
  TCardList& additionalCards() override { return additional; }
  bool isPair(const TCard&) override { return false; }
  bool isSpecOver(const TCard&) override { return false; }
  bool isSpecHeld(const TCard&) override { return false; }
  void specialEvent(const TCardPtr&) override {}
  void enemyGoalHit(const TCardPtr&) override {}
  // A wild card finished turning up with no table to take it: it just lies there.
  void clickSpecCard(const TCardPtr& card) override;
  void prepareHint() override {}

 private:
  TCardList erased, back, additional;
};

// No profile, no fan.
class TNoCardFan : public TCardFan {
 public:
  bool holds(const TCard&) override { return false; }
  bool leave(const TCardPtr&) override { return false; }
  bool forget(const TCardPtr&) override { return false; }
  std::optional<TDim> flyPosition(const TCardPtr&) override { return std::nullopt; }
  std::optional<TDim> place(const TCard&) override { return std::nullopt; }
  void setStartData2(TCard&) override {}
  void sort() override {}
};
