// What match events do to the table: new cards flown into the deck, table
// cards and the top of the deck sent off over the top edge.

#include <algorithm>

#include "levels/level.h"
#include "platform/system.h"
#include "table/maingame.h"

namespace {

// A point above the top edge: y is drawn first.
TDim overTheTop() {
  const int y = plat::rand(-300, -200);
  const int x = plat::rand(-200, 1200);
  return createSimpleDim(x, y);
}

}  // namespace

int TMainGame::addDeckCards(int n) {
  if (n <= 0 || !level) return 0;
  const TDim target = level->getDeckDim();  // every card aims where the deck ends now
  for (int i = 1; i <= n; ++i) {
    auto card = std::make_shared<TCard>();
    card->level = level;
    card->cd = getCardDataByID(plat::rand(1, 52));
    card->dim = createSimpleDim(-150, -150);
    card->side = 0;
    card->sx = 1.0f;
    card->revers = TCard::reversImg[static_cast<size_t>(std::clamp(level->reversN, 0, 2))];
    card->moveToDeck2(target, i * 250);
    additionalCards.push_back(card);
  }
  return 0;
}

int TMainGame::eraseCards(int n) {
  if (n <= 0 || !level) return 0;
  // Wild cards, bonus carriers and help-deck cards stay. Each pick is drawn
  // among the eligible cards left, so the draw ends however few there are.
  TCardList eligible;
  for (const auto& c : level->cards)
    if (c->spec == 0 && c->bonusC == 0 && c->helpDeck == 0) eligible.push_back(c);
  for (int k = 0; k < n && !eligible.empty(); ++k) {
    const int r = plat::rand(1, static_cast<int>(eligible.size()));
    auto card = eligible[static_cast<size_t>(r - 1)];
    eligible.erase(eligible.begin() + (r - 1));
    const TDim target = overTheTop();
    card->eraseDefinitly2(&target, k * 200);
  }
  level->checkCards(0);
  return 0;
}

int TMainGame::eraseDeckCards(int n) {
  if (n <= 0 || !level) return 0;
  const int m = static_cast<int>(level->deck.size());
  const TCardDataList entries(level->deck.begin() + std::max(0, m - n), level->deck.end());
  TCardList cards;
  for (const auto& entry : entries) cards.push_back(level->addFromDeck(entry, 1));
  // The former top card leaves first.
  int j = n;
  for (const auto& card : cards) {
    const TDim target = overTheTop();
    card->sentFromDeck = true;
    card->eraseDefinitly2(&target, j * 400);
    --j;
  }
  return 0;
}
