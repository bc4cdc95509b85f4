#include <functional>
#include <string>

#include "datafile/utf8.h"
#include "editor/editor.h"
#include "extras/moregames.h"
#include "levels/mecz.h"
#include "platform/input.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "screens/fazapucharowa.h"
#include "screens/losegame.h"
#include "screens/mainmenu.h"
#include "screens/matchendinfo.h"
#include "screens/pucharowalose.h"
#include "screens/story.h"
#include "screens/tabele.h"
#include "screens/wincup.h"
#include "shell/base/control.h"
#include "shell/base/shellhooks.h"
#include "table/maingame.h"
#include "tutorial/tutorialscreen.h"

namespace {

struct StateRow {
  const char* state;
  std::function<std::string()> handler;
};

// The states in the order a pass tests them; "END" is handled before.
const std::vector<StateRow>& stateTable() {
  static const std::vector<StateRow> table = {
      {"MAIN-MENU", [] { return mainMenu.mainLoop(); }},
      {"MAIN-GAME", [] { return mainGame.mainLoop(0); }},
      {"TABELE", [] { return tabele.mainLoop(); }},
      {"EDITOR", [] { return editor.mainLoop(); }},
      {"FAZA-PUCHAROWA-START", [] { return fazaPucharowa.mainLoop(); }},
      // The tournament is over on these three: whatever the screen answers,
      // the menu follows, where Play starts a new tournament.
      {"LOSE-THE-WHOLE-GAME",
       [] {
         loseGame.mainLoop();
         return std::string("MAIN-MENU");
       }},
      {"FAZA-PUCHAROWA-LOSE",
       [] {
         pucharowaLose.mainLoop();
         return std::string("MAIN-MENU");
       }},
      {"WIN-ALL",
       [] {
         winCup.mainLoop();
         return std::string("MAIN-MENU");
       }},
      // The carousel always leads back to the menu, whatever it answers.
      {"MORE",
       [] {
         Control::where = "MAIN-MENU";
         moreGames.mainLoop();
         return std::string("MAIN-MENU");
       }},
      {"TUTORIAL", [] { return tutorialScreen.mainLoop(); }},
      {"STORY", [] { return story.mainLoop(); }},
      {"RESUME-QUEST", [] { return Control::RESUME_Quest(); }},
      {"GET-NEXT-LEVEL", [] { return Control::QUEST_getNextLevel(); }},
      {"RESTART-LEVEL", [] { return Control::RESTART_Level(); }},
      {"START-NEW-WORLD-CUP", [] { return Control::START_NEW_WORLD_CUP(); }},
  };
  return table;
}

}  // namespace

bool Control::pass() {
  const std::string state = utf8::upper(where);
  plat::print("WHERE : " + state);
  if (state == "END") return false;
  bool found = false;
  for (const auto& row : stateTable()) {
    if (state == row.state) {
      where = row.handler();
      found = true;
      break;
    }
  }
  if (!found) {
    // A state no row knows would repeat this pass for ever; the menu is safe ground.
    plat::print("UNKNOWN STATE : " + state + " -> MAIN-MENU");
    where = "MAIN-MENU";
  }
  saveProfiles();
  plat::pollSystem();
  plat::flushKeys();
  plat::flushMouse();
  return true;
}

int Control::mainLoop() {
  while (pass()) {
  }
  return 0;
}

std::string Control::RESTART_Level() {
  plat::print("GAME_TYPE : " + GAME_TYPE);
  if (auto& profile = profileManager.profile) profile->QUEST_RestartLevel();
  return "MAIN-GAME";
}

std::string Control::RESUME_Quest() {
  GAME_TYPE = "QUEST";
  if (auto& profile = profileManager.profile) {
    if (mainGame.level != profile->questLevel)
      mainGame.setLevel(profile->questLevel, profile->mecz);
  }
  return "MAIN-GAME";
}

int Control::QUEST_PrepareNextLevel() {
  mainGame.pass = 0.0f;
  mainGame.dPass = 0.0f;
  mainGame.seqCombo = 0;
  return 0;
}

std::string Control::QUEST_getNextLevel() {
  QUEST_PrepareNextLevel();
  auto& profile = profileManager.profile;
  if (!profile) return "MAIN-MENU";
  if (profile->mecz && profile->levelId == static_cast<int>(profile->mecz->levels.size()))
    matchEndInfo.mainLoop();
  std::string next = profile->setNextLevel();
  if (next == "WIN-ALL" || next == "LOSE-THE-WHOLE-GAME" || next == "FAZA-PUCHAROWA-LOSE") {
    // The quest is over: nothing is left to resume, even if the game is
    // closed on the result screen.
    profile->questLevel = nullptr;
  }
  return next;
}

std::string Control::START_NEW_WORLD_CUP() {
  if (auto& profile = profileManager.profile) {
    profile->QUEST_startNew();
    profile->setNextLevel();
  }
  return "TABELE";
}
