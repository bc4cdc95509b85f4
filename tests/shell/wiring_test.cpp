#include "shell/wiring.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "cards/card.h"
#include "levels/worldcup.h"
#include "minigames/backdrop.h"
#include "minigames/matchtable.h"
#include "profiles/profile.h"
#include "screens/decision.h"
#include "screens/mainmenu.h"
#include "screens/winscreen.h"
#include "shellbase/shellhooks.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"

namespace {

bool isConnected(const std::string& name) {
  for (const auto& slot : hookSlots())
    if (slot.name == name) return slot.connected;
  ADD_FAILURE() << "no hook slot named " << name;
  return false;
}

}  // namespace

// A hook left empty makes its caller silently do nothing: after the start-up's
// one wiring call no slot of the game may be empty.
TEST(Wiring, TheStartUpLeavesNoHookUnconnected) {
  connectHooks();
  std::set<std::string> names;
  for (const auto& slot : hookSlots()) {
    EXPECT_TRUE(slot.connected) << slot.name << " is left unconnected";
    EXPECT_TRUE(names.insert(slot.name).second) << slot.name << " is listed twice";
  }
  // The screens below the table are connected to the table itself.
  EXPECT_EQ(miniGameTable, &mainGame);
  EXPECT_EQ(matchTable().screen(), &mainGame);
  EXPECT_EQ(winScreen.ekran, &mainGame);
  EXPECT_EQ(playerDecision.ekran, &mainGame);
}

// The check sees each kind of slot: a std::function in a hook struct, a
// function pointer, an interface pointer with a do-nothing default and a hook
// behind a setter.
TEST(Wiring, AnEmptiedSlotIsReportedByItsName) {
  struct Case {
    const char* name;
    std::function<void()> empty;
  };
  const Case cases[] = {
      {"shellHooks.updateSound", [] { shellHooks.updateSound = nullptr; }},
      {"TProfile::hooks.tipShown", [] { TProfile::hooks.tipShown = nullptr; }},
      {"TWinScreen::hooks.bestPass", [] { TWinScreen::hooks.bestPass = nullptr; }},
      {"menuMiniGames.freeKick", [] { menuMiniGames.freeKick = nullptr; }},
      {"mainMenu.runCredits", [] { mainMenu.runCredits = nullptr; }},
      {"TCard::fan", [] { TCard::fan = &TCard::noFan(); }},
      {"TTutorialObj::game", [] { TTutorialObj::game = nullptr; }},
      {"matchTable", [] { setMatchTable(nullptr); }},
      {"shootOut", [] { setShootOut(nullptr); }},
      {"miniGameTable", [] { miniGameTable = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    connectHooks();
    ASSERT_TRUE(isConnected(c.name));
    c.empty();
    EXPECT_FALSE(isConnected(c.name));
    int unconnected = 0;
    for (const auto& slot : hookSlots()) unconnected += slot.connected ? 0 : 1;
    EXPECT_EQ(unconnected, 1) << "only the emptied slot";
  }
  connectHooks();
}
