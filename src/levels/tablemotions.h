#pragma once

// Everything still on its way to or from the table, the deck or a counter.
// The level knows the motions of its own cards; the table adds the flights it
// holds (TMainGame::tableMotions). Every path that must wait for the table to
// come to rest (the win, the deck click, the restore, the out-of-moves
// question, the undo) asks this one answer.
struct TableMotions {
  // A dealt card on its way to its spot.
  bool dealing = false;
  // A reshuffle gathering the cards or flying them back.
  bool reshuffling = false;
  // An undone deal flying into the deck, an undone pair's dealt card flying
  // back to its spot.
  bool comingBack = false;
  // An undone pair's table card flying back to its slot.
  bool tableComingBack = false;
  // A match event's new cards flying into the deck.
  bool newCards = false;
  // Dealt cards flying off the table for good: a fired event or attack card,
  // a used substitute.
  bool sentOff = false;
  // Deck cards a match event sends off: help-deck cards until they have gone,
  // so a restore in that time takes them back.
  bool deckSentOff = false;
  // Table cards flying off: sent off by a match event, a used substitute, a
  // discarded wild card.
  bool tableSentOff = false;
  // A bonus ball bound for the restore counter.
  bool restoreBall = false;
  // A bonus ball bound for the reshuffle, retry or undo counter.
  bool bonusBall = false;

  // No card on its way (a ball may still fly to its counter).
  bool cardsSettled() const {
    return !dealing && !reshuffling && !comingBack && !tableComingBack && !newCards && !sentOff &&
           !deckSentOff && !tableSentOff;
  }
  // Nothing at all on its way.
  bool settled() const { return cardsSettled() && !restoreBall && !bonusBall; }
  // What a restore waits for: everything but the deck cards it takes back.
  bool settledForRestore() const {
    TableMotions rest = *this;
    rest.deckSentOff = false;
    return rest.settled();
  }
  // The undo waits for a reshuffle; nothing else on its way changes what it
  // takes back.
  bool holdsUndo() const { return reshuffling; }
};
