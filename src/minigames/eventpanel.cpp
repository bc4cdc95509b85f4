#include "minigames/eventpanel.h"

#include "minigames/eventeffects.h"
#include "minigames/eventids.h"
#include "minigames/matchtable.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "profiles/profile.h"
#include "shellbase/devmarker.h"
#include "sound/globalsnd.h"

TEventPanel eventPanel;

TEventPanel::TEventPanel() : TCardDrawPanel("data/events.dat", "txt/events.txt", 100) {
  id = "EVENT-PANEL";
}

bool TEventPanel::_eligible(const TEventCard& card) const {
  // The first three levels of the first match keep the harshest events out.
  auto profile = currentProfile();
  if (!profile || profile->meczID != 1 || profile->levelId >= 4) return true;
  return card.id != eventid::redCard && card.id != eventid::yellowCard &&
         card.id != eventid::fanOnField && card.id != eventid::ownGoal;
}

void TEventPanel::_sound(const std::string& what) { globalSnd.playMySound(what); }

int TEventPanel::mainLoop() {
  prepare();
  if (events.empty()) return 0;
  runLoop([this] { _sound("window-show"); },
          [this] {
            if (gAlpha != 0 && Gui) {
              if (state == DrawState::Random && Gui->clickedItem("stop")) stopEvent();
              if (Gui->clickedItem("ok")) useEvent();
            }
            // The developer's aid: Space slows the cycling to one card a second.
            if (plat::keyHit(plat::key::Space) > 0 && developerMarker()) stepTime = 1000;
            // The quit request does not close the panel: the system tick
            // leaves the game from the next frame, and the table settles the
            // event as the player leaves (played, or still to come).
            return _exit == 0;
          });
  plat::flushKeys();
  plat::flushKeys();
  matchTable().prepareHint();
  if (pickedEvent) applyEvent(pickedEvent->id);
  return 0;
}
