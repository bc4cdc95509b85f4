#include "shell/wiring.h"

#include <functional>

#include "cards/card.h"
#include "effects/bonusbow.h"
#include "gui/guisound.h"
#include "levels/level.h"
#include "levels/worldcup.h"
#include "minigames/backdrop.h"
#include "minigames/matchtable.h"
#include "minigames/minigamehooks.h"
#include "profiles/profile.h"
#include "profiles/profilemanager.h"
#include "screens/ingamemenu.h"
#include "screens/mainmenu.h"
#include "screens/winscreen.h"
#include "shell/base/shellhooks.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "tutorial/credits.h"
#include "tutorial/decision.h"
#include "tutorial/tutorialobj.h"
#include "tutorial/tutorialscreen.h"

namespace {

// The shell reaches the profile manager and the sound manager through its
// hooks; the GUI asks the sound manager for the click and hover sounds.
void connectShell() {
  shellHooks = TShellHooks{};
  shellHooks.saveProfiles = [] { profileManager.save(); };
  shellHooks.settleTable = [] { mainGame.settleIfPlaying(); };
  shellHooks.updateSound = [] { globalSnd.update(); };
  shellHooks.pauseSounds = [] { globalSnd.pauseSounds(); };
  shellHooks.resumeSounds = [] { globalSnd.resumeSounds(); };
  shellHooks.setMusicVol = [](float v) { globalSnd.setMusicVol(v); };
  shellHooks.setSoundVol = [](float v) { globalSnd.setSoundVol(v); };
  shellHooks.setCommentVol = [](float v) { globalSnd.setCommentVol(v); };
  shellHooks.stopAllMusic = [] { globalSnd.stopAllMusic(); };
  shellHooks.playMusicBack = [] { globalSnd.playMusicBack(); };
  guiClickHook = [] { globalSnd.click(); };
  guiOverHook = [] { globalSnd.over(); };
}

// The credits and the help pages stand above the menus that open them.
void connectScreens() {
  mainMenu.runCredits = [] { credits.mainLoop(); };
  inGameMenu.runHelp = [] { tutorial.mainLoop(); };
}

// A slot added to one of these structs without a name in its forEachSlot
// would escape the check: their sizes pin the number of slots listed.
using Slot = std::function<void()>;
static_assert(sizeof(TShellHooks) == 10 * sizeof(Slot));
static_assert(sizeof(TMenuMiniGames) == 4 * sizeof(void (*)()));
static_assert(sizeof(TLevel::Hooks) == 1 * sizeof(Slot));
static_assert(sizeof(TProfile::Hooks) == 5 * sizeof(Slot));
static_assert(sizeof(TBonusBow::Hooks) == 2 * sizeof(Slot));
static_assert(sizeof(TWinScreenHooks) == 5 * sizeof(Slot));
static_assert(sizeof(TDecisionHooks) == 2 * sizeof(Slot));

template <class Hooks>
void addSlots(std::vector<THookSlot>& slots, const std::string& owner, const Hooks& hooks) {
  hooks.forEachSlot([&](const char* name, bool connected) {
    slots.push_back({owner + "." + name, connected});
  });
}

}  // namespace

void connectHooks() {
  connectShell();
  connectScreens();
  connectMiniGames();
  tutorialObj.connectProfiles();
  // The table's own set-up connects it too; here it is connected before any
  // loading step can reach it.
  mainGame.installHooks();
}

std::vector<THookSlot> hookSlots() {
  std::vector<THookSlot> slots;
  addSlots(slots, "shellHooks", shellHooks);
  slots.push_back({"guiClickHook", guiClickHook != nullptr});
  slots.push_back({"guiOverHook", guiOverHook != nullptr});
  slots.push_back({"mainMenu.runCredits", bool(mainMenu.runCredits)});
  slots.push_back({"inGameMenu.runHelp", bool(inGameMenu.runHelp)});
  addSlots(slots, "menuMiniGames", menuMiniGames);
  slots.push_back({"shootOut", shootOutConnected()});
  addSlots(slots, "TLevel::hooks", TLevel::hooks);
  addSlots(slots, "TProfile::hooks", TProfile::hooks);
  addSlots(slots, "TBonusBow::hooks", TBonusBow::hooks);
  addSlots(slots, "TWinScreen::hooks", TWinScreen::hooks);
  slots.push_back({"winScreen.ekran", winScreen.ekran != nullptr});
  addSlots(slots, "TDecision::hooks", TDecision::hooks);
  slots.push_back({"playerDecision.ekran", playerDecision.ekran != nullptr});
  slots.push_back({"TTutorialObj::game", TTutorialObj::game != nullptr});
  slots.push_back({"TCard::table", TCard::table != &TCard::noTable()});
  slots.push_back({"TCard::fan", TCard::fan != &TCard::noFan()});
  slots.push_back({"matchTable", matchTableConnected()});
  slots.push_back({"miniGameTable", miniGameTable != nullptr});
  return slots;
}
