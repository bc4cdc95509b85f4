#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cards/cardtable.h"
#include "gui/dim.h"

// Which cards of a list can cover which. A card covers another only when it
// lies later in the list and less than 150 px away on both axes, so the
// uncovering pass asks this grid for the few cards near each one instead of
// walking every later card: a pass over a table where few cards overlap no
// longer grows with the square of the cards.
//
// Every card that may cover is a candidate: the pass keeps its exact result,
// the grid only spares it the cards that are too far away. Cards at positions
// the grid cannot hold (not finite, or absurdly far out) are candidates of
// every card, as the pairwise walk had them.
class TCoverIndex {
 public:
  // Where a card is tested; none leaves the card out on both sides (it is
  // covered by nothing and covers nothing).
  using Position = std::function<std::optional<TDim>(const TCard&)>;

  TCoverIndex(const TCardList& cards, const Position& position);

  // Offers `test` the places in the list of the cards after `card` (after
  // its first place) that lie near enough to cover it, in list order, until
  // it answers true; true when it did. None are offered when the card is not
  // in the list or has no position. The walk stops at the first cover, so a
  // card under a pile of thousands costs one test, not one per card above.
  bool anyAbove(const TCard& card, const std::function<bool(size_t)>& test) const;
  // All of those places, in list order.
  void above(const TCard& card, std::vector<size_t>& out) const;

 private:
  struct Entry {
    bool placed = false;  // has a position
    bool stray = false;   // placed where the grid cannot hold it
    int64_t cx = 0, cy = 0;
  };
  static uint64_t key(int64_t cx, int64_t cy);

  std::vector<Entry> entries_;
  std::unordered_map<const TCard*, size_t> first_;
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
  std::vector<size_t> strays_;
};
