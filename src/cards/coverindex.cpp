#include "cards/coverindex.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Wider than the 150 px reach, so a pair less than 150 px apart always lies
// in the same or neighbouring cells, whatever the rounding of the division.
constexpr double kCell = 160;
// Beyond this the cell numbers would lose their meaning; such cards are
// checked against everything instead.
constexpr double kGridReach = 1e12;

bool gridable(float v) { return std::isfinite(v) && std::fabs(v) <= kGridReach; }

}  // namespace

// Far-apart cells may share a key; they then share a list, which only adds
// candidates that the exact test turns down.
uint64_t TCoverIndex::key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xffffffffu);
}

TCoverIndex::TCoverIndex(const TCardList& cards, const Position& position) {
  entries_.resize(cards.size());
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!cards[i]) continue;
    first_.emplace(cards[i].get(), i);
    const auto at = position(*cards[i]);
    if (!at) continue;
    Entry& e = entries_[i];
    e.placed = true;
    if (!gridable(at->x) || !gridable(at->y)) {
      e.stray = true;
      strays_.push_back(i);
      continue;
    }
    e.cx = static_cast<int64_t>(std::floor(at->x / kCell));
    e.cy = static_cast<int64_t>(std::floor(at->y / kCell));
    cells_[key(e.cx, e.cy)].push_back(i);
  }
}

bool TCoverIndex::anyAbove(const TCard& card, const std::function<bool(size_t)>& test) const {
  const auto found = first_.find(&card);
  if (found == first_.end()) return false;
  const size_t self = found->second;
  const Entry& e = entries_[self];
  if (!e.placed) return false;
  if (e.stray) {
    for (size_t i = self + 1; i < entries_.size(); ++i)
      if (entries_[i].placed && test(i)) return true;
    return false;
  }
  // The neighbouring cells and the strays each list their cards in list
  // order: walking them merged, from the first card past this one, offers
  // the candidates in list order without gathering or sorting them all.
  struct Run {
    const size_t* at;
    const size_t* end;
  };
  std::array<Run, 10> runs;
  size_t count = 0;
  const auto addRun = [&](const std::vector<size_t>& in) {
    const auto from = std::upper_bound(in.begin(), in.end(), self);
    if (from != in.end()) runs[count++] = {&*from, in.data() + in.size()};
  };
  for (int64_t dy = -1; dy <= 1; ++dy)
    for (int64_t dx = -1; dx <= 1; ++dx) {
      const auto cell = cells_.find(key(e.cx + dx, e.cy + dy));
      if (cell != cells_.end()) addRun(cell->second);
    }
  addRun(strays_);
  while (count > 0) {
    size_t next = 0;
    for (size_t r = 1; r < count; ++r)
      if (*runs[r].at < *runs[next].at) next = r;
    if (test(*runs[next].at)) return true;
    if (++runs[next].at == runs[next].end) runs[next] = runs[--count];
  }
  return false;
}

void TCoverIndex::above(const TCard& card, std::vector<size_t>& out) const {
  out.clear();
  anyAbove(card, [&out](size_t i) {
    out.push_back(i);
    return false;
  });
}
