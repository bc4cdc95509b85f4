// Level preparation: a freshly loaded match level is randomised against its
// opponent just before play, so one level file never plays the same twice.
#include <algorithm>
#include <vector>

#include "levels/level.h"
#include "levels/team.h"
#include "platform/system.h"

namespace {
bool lockOrKey(const TCardPtr& c) {
  return c->cd && (c->cd->id == cardid::padlock || c->cd->id == cardid::key);
}
}  // namespace

int TLevel::_prepareCardsShuffle() {
  int tries = 2 * static_cast<int>(cards.size());
  for (int i = 0; i < tries; ++i) {
    int count = static_cast<int>(cards.size());
    auto a = getCardByIndex(plat::rand(1, count) - 1);
    auto b = getCardByIndex(plat::rand(1, count) - 1);
    // The padlock and its key keep their places.
    if (!a || !b || lockOrKey(a) || lockOrKey(b)) continue;
    std::swap(a->cd, b->cd);
  }
  return 0;
}

int TLevel::_prepareWildShots() {
  int n = std::min(plat::rand(wildShotMin, wildShotMax), kMaxWildShots);
  auto event = getCardDataByID(cardid::event);
  if (!event) return 0;
  for (int i = 0; i < n; ++i) deck.push_back(event);
  return 0;
}

int TLevel::_prepareWildCards() {
  int n = plat::rand(wildCardsMin, wildCardsMax);
  if (n <= 0) return 0;
  checkCards(1);
  TCardList candidates;
  for (const auto& c : cards)
    if (c->side == 0) candidates.push_back(c);
  // All or nothing: too few covered cards make no wild card at all.
  if (static_cast<int>(candidates.size()) < n) return 0;
  for (int i = 0; i < n; ++i) {
    int r = plat::rand(1, static_cast<int>(candidates.size()));
    candidates[static_cast<size_t>(r - 1)]->spec = 1;
    candidates.erase(candidates.begin() + (r - 1));
  }
  return 0;
}

void TLevel::bonusStep(int minimum, int maximum, int code) {
  int n = plat::rand(minimum, maximum);
  for (int i = 0; i < n; ++i) {
    auto c = getRandomCardForBonus();
    if (!c) break;  // every later pass would find none either
    c->bonusC = code;
  }
}

int TLevel::_prepareShuffleBonus() {
  bonusStep(bonusShuffleMin, bonusShuffleMax, 1);
  return 0;
}

int TLevel::_prepareUndoBonus() {
  bonusStep(bonusUndoMin, bonusUndoMax, 3);
  return 0;
}

int TLevel::_prepareRetryBonus() {
  bonusStep(bonusRetryMin, bonusRetryMax, 2);
  return 0;
}

int TLevel::_prepareRestoreBonus() {
  bonusStep(bonusRestoreMin, bonusRestoreMax, 4);
  return 0;
}

namespace {

// The entries of a list still in a pool, in list order, counted in a
// Fenwick tree: the r-th of them is found and taken out in a few steps
// instead of closing the gap in the list, which took the square of a big
// deck's size.
class Pool {
 public:
  explicit Pool(size_t size) : tree_(size + 1, 0), left_(size) {
    for (size_t i = 1; i <= size; ++i) {
      tree_[i] += 1;
      const size_t up = i + (i & (~i + 1));
      if (up <= size) tree_[up] += tree_[i];
    }
  }
  size_t left() const { return left_; }
  // Takes out the r-th entry left (from 1) and gives its place in the list.
  size_t take(size_t r) {
    size_t at = 0;
    size_t high = 1;
    while (high * 2 < tree_.size()) high *= 2;
    for (size_t step = high; step > 0; step /= 2)
      if (at + step < tree_.size() && tree_[at + step] < r) {
        at += step;
        r -= tree_[at];
      }
    for (size_t i = at + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] -= 1;
    --left_;
    return at;
  }

 private:
  std::vector<size_t> tree_;
  size_t left_;
};

}  // namespace

// Each draw picks one of the entries left, in their order in the deck.
int TLevel::_prepareDeckShuffle() {
  Pool pool(deck.size());
  TCardDataList shuffled;
  shuffled.reserve(deck.size());
  while (pool.left() > 0) {
    int r = plat::rand(1, static_cast<int>(pool.left()));
    shuffled.push_back(deck[pool.take(static_cast<size_t>(r))]);
  }
  deck = std::move(shuffled);
  return 0;
}

int TLevel::_prepareBramki(const std::shared_ptr<TTeam>& opponent) {
  if (!opponent) return 0;
  int r = plat::rand(1, 100);
  if (r > opponent->procent) return 0;
  auto attack = getCardDataByID(cardid::enemyAttack);
  if (!attack) return 0;
  if (deck.empty()) {
    // Nothing to place it after: the attack is then the whole deck.
    deck = {attack};
    return 0;
  }
  int p = plat::rand(1, static_cast<int>(deck.size()));
  TCardDataList withAttack;
  for (int i = 0; i < static_cast<int>(deck.size()); ++i) {
    withAttack.push_back(deck[static_cast<size_t>(i)]);
    if (i + 1 == p) withAttack.push_back(attack);
  }
  deck = std::move(withAttack);
  return 0;
}

int TLevel::_preparePass() {
  if (hooks.preparePass) hooks.preparePass();
  return 0;
}

int TLevel::prepareAtStart(const std::shared_ptr<TTeam>& opponent) {
  _prepareCardsShuffle();
  _prepareWildShots();
  _prepareWildCards();
  _prepareShuffleBonus();
  _prepareUndoBonus();
  _prepareRetryBonus();
  _prepareRestoreBonus();
  _prepareDeckShuffle();
  _prepareBramki(opponent);
  _preparePass();
  return 0;
}
