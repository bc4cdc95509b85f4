#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/dim.h"

class TEkran;

// What the tips read of, and do to, the game above the tutorial: the card table and the panels
// opened over it. The tutorial lies below them, so the card table installs one of these
// (TTutorialObj::game); without one, every condition that reads it fails and the actions that
// act on it do nothing.
class TTutorialGame {
 public:
  virtual ~TTutorialGame() = default;

  // The state of a host screen that has one (the card table and its two panels); none for any
  // other host, the tables screen included.
  virtual std::optional<std::string> hostState(const TEkran& host) const = 0;
  virtual int playerGoals() const = 0;    // the player's goals in the current level
  virtual int opponentGoals() const = 0;  // the opponent's goals in the current level
  virtual int countedPaires() const = 0;  // pairs among the cards the player can see
  virtual bool anyMatched() const = 0;    // the erase pile holds a card
  virtual int matchesCounter() const = 0;
  virtual bool hasReserves() const = 0;
  // Whether a card of that definition id lies face up among the level's table cards.
  virtual bool cardFaceUp(int cardId) const = 0;
  // The centre of the first table card of that definition id, face up or not.
  virtual std::optional<TDim> firstCard(int cardId) const = 0;
  // The centres of the two cards of a random matching pair; empty when there is none.
  virtual std::vector<TDim> randomPair() = 0;
  // No idle hint while a tip is on the card table.
  virtual void putOffHint() = 0;
  virtual void showScores() = 0;
};
