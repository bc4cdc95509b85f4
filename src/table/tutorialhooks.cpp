#include "table/tutorialhooks.h"

#include <algorithm>
#include <utility>

#include "cards/cardpair.h"
#include "levels/level.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "profiles/profile.h"
#include "shellbase/states.h"
#include "table/maingame.h"
#include "tutorial/tutorialgame.h"
#include "tutorial/tutorialobj.h"

namespace {

class TTableForTips : public TTutorialGame {
 public:
  explicit TTableForTips(TMainGame& game) : game_(game) {}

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
  std::vector<TDim> randomPair() override { return pointAt(game_.getRandomPair()); }
  // Moving the arrows on draws no random number: a tip must not change how the level plays.
  std::vector<TDim> anotherPair() override {
    auto pairs = game_.getCardsPairesList();
    if (pairs.empty()) pairs = game_.getPairesList();
    return pointAt(pairs.empty() ? nullptr : pairs.front());
  }
  bool pointedPairInView() const override {
    return pointed_ && inView(pointed_->card1) && inView(pointed_->card2);
  }
  void putOffHint() override { game_._prepareHint(); }
  void showScores() override { game_.showWyniki(); }

 private:
  std::vector<TDim> pointAt(TCardPairPtr pair) {
    pointed_ = std::move(pair);
    if (!pointed_ || !pointed_->card1 || !pointed_->card2) {
      pointed_ = nullptr;
      return {};
    }
    return {pointed_->card1->dim, pointed_->card2->dim};
  }
  TCardPtr find(int cardId) const {
    if (!game_.level) return nullptr;
    for (const auto& c : game_.level->cards)
      if (c && c->cd && c->cd->id == cardId) return c;
    return nullptr;
  }

  // A card of a pair is still to be taken while it lies face up on the table,
  // waits among the reserves or in the wild-card fan; a matched card has left them.
  bool inView(const TCardPtr& card) const {
    // A discarded table wild card stays listed while it falls away.
    if (!card || !game_.level || card->state == CardState::EraseSpec) return false;
    const auto holds = [&card](const TCardList& list) {
      return std::find(list.begin(), list.end(), card) != list.end();
    };
    if (card->side == 1 && holds(game_.level->cards)) return true;
    if (holds(game_.level->listaRezerwowych)) return true;
    const auto profile = currentProfile();
    return profile && holds(profile->specCards);
  }

  TMainGame& game_;
  TCardPairPtr pointed_;  // the pair the tip's arrows point at
};

}  // namespace

void installTutorialGame(TMainGame& game) {
  static TTableForTips forTips(game);
  TTutorialObj::game = &forTips;
}
