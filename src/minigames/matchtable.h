#pragma once

class TEkran;

// What the match events and the panels drawn over the card table need of the
// table, which lies above them: the card table installs its own (setMatchTable)
// when it is set up. Until then every call does nothing and there is no
// screen behind.
class TMatchTable {
 public:
  virtual ~TMatchTable() = default;
  // The card table's screen, drawn behind the panels (null for none).
  virtual TEkran* screen() { return nullptr; }
  // The table's cards step without mouse input while a panel is open.
  virtual void stepCardsOff() {}
  virtual void prepareHint() {}
  // The context tutorial's hooks, run with a panel in front.
  virtual void updateTutorial(TEkran&) {}
  virtual void drawTutorial(TEkran&) {}

  // The match operations the events apply.
  virtual void goal() {}
  virtual void goalOpponent() {}
  virtual void eraseDeckCards(int) {}
  virtual void eraseCards(int) {}
  virtual void addDeckCards(int) {}
  virtual void addPass(float) {}
  virtual void removePass(float) {}
  virtual void addScore(int) {}
  virtual void removeScore(int) {}
  virtual void giveNewRandomSpecCard() {}
};

TMatchTable& matchTable();
// Null puts back the table that does nothing.
void setMatchTable(TMatchTable* table);
// False while the table that does nothing stands in.
bool matchTableConnected();
