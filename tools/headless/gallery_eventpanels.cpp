// The match-event panel with a picked card beside its title and description,
// the opponent's-attack panel cycling its cards, and the penalty shoot-out's
// screen during the player's first kick.

#include "gallery.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "minigames/remis.h"
#include "platform/graphics.h"

namespace {

// Runs the panel's frames until `done` holds (at most `limit` frames).
template <class Done>
void runUntil(TCardDrawPanel& panel, Done done, int limit = 400) {
  for (int frame = 0; frame < limit && !done(); ++frame) gallery::runFrames(panel, 1);
}

void showEventPanel(const gallery::Shot& shot) {
  eventPanel.setup();
  eventPanel.prepare();
  runUntil(eventPanel, [] { return eventPanel.state == DrawState::Random; });
  // The goal card, the first of the table.
  for (size_t i = 0; i < eventPanel.events.size(); ++i)
    if (eventPanel.events[i]->id == 1) eventPanel.ind = static_cast<int>(i);
  eventPanel.stopEvent();
  runUntil(eventPanel, [] { return eventPanel.state == DrawState::Move && eventPanel.ps == 1; });
  gallery::runFrames(eventPanel, 1, &shot);
}

void showAttackPanel(const gallery::Shot& shot) {
  enemyGoal.setup();
  enemyGoal.prepare(nullptr);
  runUntil(enemyGoal, [] { return enemyGoal.state == DrawState::Random; });
  gallery::runFrames(enemyGoal, 10, &shot);
}

void showShootOut(const gallery::Shot& shot) {
  remis.setup();
  remis.prepare();
  remis.ile1 = 4;  // as during the player's first kick
  // Only drawn: its update would play the kicks.
  plat::cls();
  remis.draw();
  shot.captureNextFrame();
  plat::flip();
}

}  // namespace

VANTORRA_GALLERY_SCREEN(eventPanel, "event-panel", "the match-event panel with a picked card",
                        showEventPanel);
VANTORRA_GALLERY_SCREEN(attackPanel, "attack-panel", "the opponent's-attack panel cycling",
                        showAttackPanel);
VANTORRA_GALLERY_SCREEN(shootOut, "shoot-out", "the penalty shoot-out's screen", showShootOut);
