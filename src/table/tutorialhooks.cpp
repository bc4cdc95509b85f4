/*
 * Answers the tutorial tips' questions from the live card table. Each query reads the table, its
 * level or a panel when called and keeps no copy, so answers follow play. Without a level, the
 * card and reserve queries answer no or nothing. Two calls act on the table instead of reading it.
 */
#include "table/tutorialhooks.h"

#include "cards/cardpair.h"
#include "levels/level.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "shellbase/states.h"
#include "table/maingame.h"
#include "tutorial/tutorialgame.h"
#include "tutorial/tutorialobj.h"

namespace {

class TTableForTips : public TTutorialGame {
 public:
  explicit TTableForTips(TMainGame& game) : game_(game) {}

  // An empty optional means the host is none of these three screens.
  std::optional<std::string> hostState(const TEkran& host) const override {
    if (host.id == states::MAIN_GAME) return std::string(name(game_.state));
    if (host.id == "EVENT-PANEL") return std::string(name(eventPanel.state));
    if (host.id == "OPPONENT-GOAL") return std::string(name(enemyGoal.state));
    return std::nullopt;
  }
  int playerGoals() const override { return game_.levelWynikGracza(); }
  int opponentGoals() const override { return game_.levelWynikWroga(); }
  int countedPaires() const override { return game_.countedPaires; }
  bool anyMatched() const override { return !game_.erasedCards.empty(); }
  int matchesCounter() const override { return game_.matchesCounter; }
  bool hasReserves() const override {
    return game_.level && !game_.level->listaRezerwowych.empty();
  }
  // One face-up copy is enough: with two cards of id 7, the first face down, this is true while
  // firstCard still gives the face-down one's place.
  bool cardFaceUp(int cardId) const override {
    if (!game_.level) return false;
    for (const auto& c : game_.level->cards)
      if (c && c->cd && c->cd->id == cardId && c->side == 1) return true;
    return false;
  }
  std::optional<TDim> firstCard(int cardId) const override {
    if (auto card = find(cardId)) return card->dim;
    return std::nullopt;
  }
  // Gives two places or none, never one.
  std::vector<TDim> randomPair() override {
    auto pair = game_.getRandomPair();
    if (!pair || !pair->card1 || !pair->card2) return {};
    return {pair->card1->dim, pair->card2->dim};
  }
  void putOffHint() override { game_._prepareHint(); }
  void showScores() override { game_.showWyniki(); }

 private:
  TCardPtr find(int cardId) const {
    if (!game_.level) return nullptr;
    for (const auto& c : game_.level->cards)
      if (c && c->cd && c->cd->id == cardId) return c;
    return nullptr;
  }

  TMainGame& game_;
};

}  // namespace

void installTutorialGame(TMainGame& game) {
  // Static, since the tutorial keeps its address; later calls reuse the object bound to the first
  // game.
  static TTableForTips forTips(game);
  TTutorialObj::game = &forTips;
}
