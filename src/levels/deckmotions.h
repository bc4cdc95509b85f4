#pragma once

// The motions into or out of the deck and its help-deck cards still under
// way. The level knows those of its own cards; the table adds the flights
// it holds (TMainGame::deckMotions), and every path that must wait for the
// deck asks that one answer.
struct DeckMotions {
  bool dealing = false;      // a dealt card on its way to its spot
  bool reshuffling = false;  // a reshuffle gathering the cards or flying them back
  bool comingBack = false;   // an undone deal into the deck, an undone pair's dealt card to its spot
  bool newCards = false;     // a match event's new cards flying into the deck
  bool sentOff = false;      // dealt cards flying off the table: sent off by an event, fired
  bool restoreBall = false;  // a bonus ball bound for the restore counter
  bool settled() const {
    return !dealing && !reshuffling && !comingBack && !newCards && !sentOff && !restoreBall;
  }
};
