/*
 * Ties the level summary and the decision dialog to one table, through hooks that read its values
 * when called. They capture the table by reference, so it must outlive their use.
 */
#include "table/overlayhooks.h"

#include "screens/decision.h"
#include "screens/winscreen.h"
#include "table/maingame.h"

void connectTableOverlays(TMainGame& table) {
  winScreen.ekran = &table;
  TWinScreen::hooks.updateBack = [&table] { table._updateFromOtherScreen(); };
  TWinScreen::hooks.level = [&table] { return table.level; };
  TWinScreen::hooks.bestPassTxt = [&table] { return table.getBestPassTxt(); };
  TWinScreen::hooks.goalScore = [&table] { return table.getGoalScore(); };
  TWinScreen::hooks.bestPass = [&table] { return table.bestPass; };

  playerDecision.ekran = &table;
  TDecision::hooks.level = [&table] { return table.level; };
  TDecision::hooks.drawDebug = [&table] { table._drawDEBUG(); };
}
