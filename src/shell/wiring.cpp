#include "shell/wiring.h"

#include <functional>
#include <iterator>
#include <string_view>

#include "cards/card.h"
#include "effects/bonusbow.h"
#include "gui/guisound.h"
#include "levels/level.h"
#include "levels/worldcup.h"
#include "minigames/backdrop.h"
#include "minigames/matchtable.h"
#include "minigames/minigamehooks.h"
#include "minigames/remis.h"
#include "profiles/profile.h"
#include "profiles/profilemanager.h"
#include "screens/credits.h"
#include "screens/decision.h"
#include "screens/ingamemenu.h"
#include "screens/mainmenu.h"
#include "screens/winscreen.h"
#include "shellbase/shellhooks.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"
#include "tutorial/tutorialscreen.h"

namespace {

// The shell reaches the profile manager and the sound manager through its
// hooks; the GUI asks the sound manager for the click and hover sounds.
void connectShell() {
  shellHooks = TShellHooks{};
  shellHooks.saveProfiles = [] { profileManager.save(); };
  shellHooks.settleTable = [] { mainGame.settleIfPlaying(); };
  shellHooks.settleShootOut = [] { remis.settleForLeaving(); };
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

template <class Member>
struct SlotOf;
template <class Owner, class Slot>
struct SlotOf<Slot Owner::*> {
  using type = Slot;
};

// True when a hook struct's forEachSlot names every member once: the members
// it names fill the struct to its last byte (all of them are pointer-aligned
// slots, so no padding hides one) and no name comes twice. A slot added to
// a struct without its name there fails the build in addSlots below.
template <class Hooks>
constexpr bool namesEverySlot() {
  size_t named = 0;
  std::string_view names[64]{};
  size_t count = 0;
  bool twice = false;
  Hooks::forEachSlot([&](const char* name, auto member) {
    named += sizeof(typename SlotOf<decltype(member)>::type);
    for (size_t i = 0; i < count; ++i) twice = twice || names[i] == name;
    if (count < std::size(names)) names[count++] = name;
  });
  return named == sizeof(Hooks) && !twice;
}

template <class Hooks>
void addSlots(std::vector<THookSlot>& slots, const std::string& owner, const Hooks& hooks) {
  static_assert(namesEverySlot<Hooks>(), "a hook slot is missing from its struct's forEachSlot");
  Hooks::forEachSlot([&](const char* name, auto member) {
    slots.push_back({owner + "." + name, bool(hooks.*member)});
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
