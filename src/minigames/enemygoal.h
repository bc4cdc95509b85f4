#pragma once

#include "minigames/carddraw.h"

// The opponent's-attack panel: the card draw over the card table or over the
// penalty shoot-out, deciding whether the opponent scores. It applies nothing
// itself.
class TEnemyGoal : public TCardDrawPanel {
 public:
  TEnemyGoal();

  // One draw over `behind` (null: the card table); 1 when the picked card
  // has id 1 (the opponent scores), else 0, also when Escape closed the panel
  // before a pick or the table has no card to show (it then does not open).
  int mainLoop(TEkran* behind);
  void prepare(TEkran* behind);

  void stopEvent() override;
  void _preparePick() override;
  void _drawBack() override;
  void _updateBack() override;
  bool _darkens() const override;

  // The screen drawn behind is the base's `ekran`.

  int goaljest = 0;
};

extern TEnemyGoal enemyGoal;
