#include "shell/wiring.h"

#include <functional>
#include <string_view>
#include <type_traits>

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

// How often a hook struct's forEachSlot names the member. Member pointers of
// one type compare in a constant expression; members of different types are
// different members.
template <class Hooks, class Member>
constexpr int timesNamed(Member member) {
  int times = 0;
  Hooks::forEachSlot([&](const char*, auto other) {
    if constexpr (std::is_same_v<decltype(other), Member>) times += other == member;
  });
  return times;
}

// How often a hook struct's forEachSlot gives the name.
template <class Hooks>
constexpr int timesNamed(std::string_view name) {
  int times = 0;
  Hooks::forEachSlot([&](const char* other, auto) { times += other == name; });
  return times;
}

// True when a hook struct's forEachSlot names every member once: no member
// and no name comes twice, and the sizes of the members named add up to the
// struct's size. Different members take different bytes, so a member left
// unnamed leaves bytes uncounted and fails the check (so would padding
// between slots). It does not see whether a name is its member's own: two
// names swapped between their members pass.
template <class Hooks>
constexpr bool namesEverySlot() {
  size_t named = 0;
  bool once = true;
  Hooks::forEachSlot([&](const char* name, auto member) {
    named += sizeof(typename SlotOf<decltype(member)>::type);
    once = once && timesNamed<Hooks>(member) == 1 && timesNamed<Hooks>(std::string_view(name)) == 1;
  });
  return named == sizeof(Hooks) && once;
}

template <class Hooks>
void addSlots(std::vector<THookSlot>& slots, const std::string& owner, const Hooks& hooks) {
  static_assert(namesEverySlot<Hooks>(),
                "a hook struct's forEachSlot leaves a slot out or names a member or a name twice");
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
