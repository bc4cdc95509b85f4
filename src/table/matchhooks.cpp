/*
 * Lets match events and their panels act on the card table through TMatchTable, so that goals,
 * points, pass and cards change by the same TMainGame methods that play uses. installMatchTable
 * must run first, as the overrides use the game pointer without testing it.
 */
#include "levels/level.h"
#include "minigames/matchtable.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"

namespace {

// The card table as the match events and their panels see it.
class TTableForEvents : public TMatchTable {
 public:
  TMainGame* game = nullptr;

  TEkran* screen() override { return game; }
  void stepCardsOff() override {
    if (game->level) game->level->updateCards_off();
  }
  void prepareHint() override { game->_prepareHint(); }
  void updateTutorial(TEkran& panel) override { _updateTutorial(&panel); }
  void drawTutorial(TEkran& panel) override { _drawTutorial(&panel); }
  void goal() override { game->goal(); }
  void goalOpponent() override { game->goalOpponent(); }
  void eraseDeckCards(int n) override { game->eraseDeckCards(n); }
  void eraseCards(int n) override { game->eraseCards(n); }
  void addDeckCards(int n) override { game->addDeckCards(n); }
  void addPass(float amount) override { game->addPass(amount); }
  void removePass(float amount) override { game->removePass(amount); }
  // Passing no cards credits the points at once, without bows.
  void addScore(int points) override { game->addScore(points); }
  void removeScore(int points) override { game->removeScore(points); }
  void giveNewRandomSpecCard() override { game->giveNewRandomSpecCard(); }
};

}  // namespace

void installMatchTable(TMainGame& game) {
  // Static because its address is handed on; installing again redirects the same object to the new
  // game.
  static TTableForEvents forEvents;
  forEvents.game = &game;
  setMatchTable(&forEvents);
}
