#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

// The penalty shoot-out after a knockout match that ended level: five kicks
// each (the player's in the penalty-kick mini-game, the opponent's in the
// opponent's-attack panel), then pairs of kicks until one is decided. It
// keeps its own count and does not touch the match's score; its screen is
// what the two kicks draw behind themselves. Its setup makes it the
// tournament's shoot-out. The kicks taken are written down as they are
// taken, so a shoot-out left midway goes on from them: the kicks already
// written are counted again, not played again.
class TRemis : public TEkran {
 public:
  void setup() override;
  void draw() override;
  void update() override;
  // Nothing to answer: the kicks take the input, and the fade-out none.
  void autoPlay(TAutoInput& input) override;

  void _drawBack();
  void _drawSFade();
  void _drawInfo();
  // Each returns 1 when the player has won, 2 when the opponent has; the
  // first phase 0 on a tie.
  int _updateSecondPhase();
  int _updateFirstPhase();
  void _updateGame();
  void prepare();
  // The two kicks: the penalty-kick mini-game and the opponent's-attack
  // panel over this screen; non-zero is a goal.
  virtual int _playerKick();
  virtual int _opponentKick();
  // The result of the kick being played (1 a goal) once it is fixed: the
  // player's ball struck, the opponent's card picked; nothing while the kick
  // can still go either way.
  virtual std::optional<int> _playerKickDecided();
  virtual std::optional<int> _opponentKickDecided();
  // The player leaves during a kick (the shell's saveOnLeaving): a kick whose
  // result is fixed is written down with it, so the resumed shoot-out goes
  // on from the next kick; one not yet fixed is still to come.
  void settleForLeaving();
  // One whole shoot-out: shootout::WIN or shootout::LOSE. `taken` holds the
  // kicks already taken (1 a goal, 0 a miss, the player's first, then turn
  // about) and gets each new kick as soon as it is taken; null: a shoot-out of
  // its own from 0:0.
  std::string mainLoop(std::vector<int>* taken = nullptr);
  // Called before each kick that is played (not one counted again from
  // those written down) and once when the shoot-out is decided, with the
  // number of kicks taken by then: the whole-quest runner starts each kick,
  // and what follows the shoot-out, from a generator state of its own, as it
  // does each pass, so a shoot-out left midway and resumed plays on as the
  // uninterrupted one.
  std::function<void(std::size_t)> onKick;

  plat::ImagePtr back;
  plat::ImageFontPtr titlefont;
  plat::ImageFontPtr dataFont;
  std::string txtTitle;
  std::string txtInfo[2];
  std::string txtPorada[2];
  std::string txtShots[2];
  std::string txtGoals[2];
  int kto = 0;   // whose kick is next: 1 the player, 2 the opponent
  int ile1 = 0;  // the player's kicks left in this phase or pair
  int wynik1 = 0;
  int wynik2 = 0;
  int ile2 = 0;
  int faza = 0;  // 0 five kicks each, 1 pairs of kicks

 private:
  // One kick of the side whose turn it is.
  void kick();
  // The next kick's goal (1) or miss (0): the one written down, or a kick played now.
  int takeKick();

  std::vector<int> ownKicks_;
  std::vector<int>* taken_ = &ownKicks_;
  std::size_t counted_ = 0;  // the kicks of `taken_` counted so far
  bool kicking_ = false;     // a kick is being played and is not written down yet
};

extern TRemis remis;
