// The wild-card fan: the held wild cards on an arc of an ellipse at the bottom right of the
// table, one card per sequence value, in ascending order.
#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/system.h"
#include "profiles/profile.h"

TCardPtr TProfile::getSpecCard(int seqN) const {
  for (const auto& card : specCards)
    if (card && card->cd && card->cd->seqN == seqN) return card;
  return nullptr;
}

// Looks up by sequence value, not by identity, so it finds a held card of the same value even when
// `card` itself is not in the fan. A card without cd matches nothing.
TCardPtr TProfile::haveSpecCard(const TCard& card) const {
  return card.cd ? getSpecCard(card.cd->seqN) : nullptr;
}

void TProfile::sortSpecCards() {
  // One card per value 1..16; a card outside that range or a second one of a value drops out.
  TCardList sorted;
  // getSpecCard returns the first match, so of two cards with one value the one earlier in the
  // list stays. Empty entries go too.
  for (int seq = 1; seq <= 16; ++seq)
    if (auto card = getSpecCard(seq)) sorted.push_back(card);
  specCards = sorted;
}

float TProfile::getSpecCardRotation(int index) {
  // Index 0 lies at 220 degrees and each further card 23/13 degrees on: index 1 at about 221.77,
  // index 13 at 243.
  return 310.0f + (333.0f - 310.0f) / 13.0f * static_cast<float>(index) - 90.0f;
}

void TProfile::countSpecCardsRotation() {
  int i = 0;
  // Sets only the target angle dscK, not scK, from which the position is worked out. The index
  // counts non-empty entries, so an empty one opens no gap.
  for (auto& card : specCards)
    if (card) card->dscK = getSpecCardRotation(i++);
}

TDim TProfile::countSpecCardPos(const TCard& card) const {
  plat::setRotation(0);
  plat::setScale(1, 1);
  float x = static_cast<float>(specX + wOdl * plat::cosDeg(card.scK));
  float y = static_cast<float>(specY + hOdl * plat::sinDeg(card.scK));
  // specOdl lifts the card off the arc in heights of its revers image: 0 is on the arc, 1 a whole
  // height above it. Without the image there is no lift.
  y -= card.specOdl * static_cast<float>(card.revers ? plat::imageHeight(card.revers) : 0);
  return createSimpleDim(static_cast<int>(x), static_cast<int>(y));
}

void TProfile::countNewSpecCardPosition(TCard& card) const {
  // The angle has to be copied first, since countSpecCardPos reads scK.
  card.scK = card.dscK;
  card.scDim = countSpecCardPos(card);
}

void TProfile::setSpecCardStartData(TCard& card) const {
  plat::setScale(1, 1);
  card.specOdl = 1;
  card.sSpecOdl = 1;
  card.dSpecOdl = 0;
}

void TProfile::setSpecCardStartData2(TCard& card) const {
  plat::setScale(1, 1);
  card.sSpecOdl = 0;
  card.dSpecOdl = 0.2f;
}

// Takes the card into the fan and returns the point to fly to; an empty pointer or a value already
// held changes nothing. The order matters: the card must be in the list before sorting settles its
// index, and its angle must be set before the position is worked out.
std::optional<TDim> TProfile::getSpecCardFlyPosition(const TCardPtr& card) {
  if (!card || haveSpecCard(*card)) return std::nullopt;
  specCards.push_back(card);
  setSpecCardStartData(*card);
  sortSpecCards();
  countSpecCardsRotation();
  countNewSpecCardPosition(*card);
  return card->scDim;
}

void TProfile::setWildCardsPosition() {
  sortSpecCards();
  countSpecCardsRotation();
}

namespace {

// The fan of the current profile as the cards see it; no profile, no fan.
class TProfileFan : public TCardFan {
 public:
  bool holds(const TCard& card) override {
    auto p = currentProfile();
    if (!p) return false;
    // Compares addresses, so another card of the same value does not count as held.
    return std::any_of(p->specCards.begin(), p->specCards.end(),
                       [&](const TCardPtr& held) { return held.get() == &card; });
  }
  bool leave(const TCardPtr& card) override {
    auto p = currentProfile();
    if (!p || !forget(card)) return false;
    // forget leaves the other cards' angles alone; here they get new targets, which close the gap.
    p->countSpecCardsRotation();
    return true;
  }
  bool forget(const TCardPtr& card) override {
    auto p = currentProfile();
    if (!p) return false;
    auto it = std::find(p->specCards.begin(), p->specCards.end(), card);
    if (it == p->specCards.end()) return false;
    p->specCards.erase(it);
    return true;
  }
  std::optional<TDim> flyPosition(const TCardPtr& card) override {
    auto p = currentProfile();
    if (!p) return std::nullopt;
    return p->getSpecCardFlyPosition(card);
  }
  std::optional<TDim> place(const TCard& card) override {
    auto p = currentProfile();
    if (!p) return std::nullopt;
    return p->countSpecCardPos(card);
  }
  void setStartData2(TCard& card) override {
    if (auto p = currentProfile()) p->setSpecCardStartData2(card);
  }
  void sort() override {
    if (auto p = currentProfile()) p->sortSpecCards();
  }
};

}  // namespace

TCardFan& profileFan() {
  // The fan stores nothing and asks for the current profile on each call, so a change of profile
  // takes effect at once.
  static TProfileFan fan;
  return fan;
}
