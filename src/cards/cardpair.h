#pragma once

#include <memory>

#include "cards/card.h"
#include "cards/carddata.h"

// Two cards of one rank that could be matched. The decision dialog builds
// pairs of definitions in the two data fields instead.
class TCardPair {
 public:
  ~TCardPair() = default;

  TCardPtr card1;
  TCardPtr card2;
  TCardDataPtr cardData1;
  TCardDataPtr cardData2;
};

using TCardPairPtr = std::shared_ptr<TCardPair>;
