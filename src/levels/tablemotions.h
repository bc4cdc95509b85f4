#pragma once

// The motions into or out of the deck and its help-deck cards still under
// way. The level knows those of its own cards; the table adds the flights
// it holds (TMainGame::tableMotions), and every path that must wait for the
// deck asks that one answer.
struct TableMotions {
  // A dealt card on its way to its spot.
  bool dealing = false;
  // A reshuffle gathering the cards or flying them back.
  bool reshuffling = false;
  // An undone deal flying into the deck, an undone pair's dealt card flying
  // back to its spot.
  bool comingBack = false;
  // A match event's new cards flying into the deck.
  bool newCards = false;
  // Dealt cards flying off the table: sent off by a match event, a fired
  // event or attack card, a used substitute.
  bool sentOff = false;
  // A bonus ball bound for the restore counter.
  bool restoreBall = false;

  bool settled() const {
    return !dealing && !reshuffling && !comingBack && !newCards && !sentOff && !restoreBall;
  }
};
