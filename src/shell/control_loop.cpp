#include <functional>
#include <string>

#include "datafile/utf8.h"
#include "editor/editor.h"
#include "extras/moregames.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "platform/image.h"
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
#include "shellbase/control.h"
#include "shellbase/shellhooks.h"
#include "shellbase/states.h"
#include "table/maingame.h"
#include "tutorial/tutorialscreen.h"

namespace {

struct StateRow {
  const char* state;
  std::function<std::string()> handler;
};

// The states in the order a pass tests them; END is handled before.
const std::vector<StateRow>& stateTable() {
  static const std::vector<StateRow> table = {
      {states::MAIN_MENU, [] { return mainMenu.mainLoop(); }},
      {states::MAIN_GAME, [] { return mainGame.mainLoop(0); }},
      {states::TABELE, [] { return tabele.mainLoop(); }},
      {states::EDITOR, [] { return editor.mainLoop(); }},
      {states::FAZA_PUCHAROWA_START, [] { return fazaPucharowa.mainLoop(); }},
      // The tournament is over on these three: whatever the screen answers,
      // the menu follows, where Play starts a new tournament.
      {states::LOSE_THE_WHOLE_GAME,
       [] {
         loseGame.mainLoop();
         return std::string(states::MAIN_MENU);
       }},
      {states::FAZA_PUCHAROWA_LOSE,
       [] {
         pucharowaLose.mainLoop();
         return std::string(states::MAIN_MENU);
       }},
      {states::WIN_ALL,
       [] {
         winCup.mainLoop();
         return std::string(states::MAIN_MENU);
       }},
      // The carousel always leads back to the menu, whatever it answers.
      {states::MORE,
       [] {
         Control::where = states::MAIN_MENU;
         moreGames.mainLoop();
         return std::string(states::MAIN_MENU);
       }},
      {states::TUTORIAL, [] { return tutorialScreen.mainLoop(); }},
      {states::STORY, [] { return story.mainLoop(); }},
      {states::RESUME_QUEST, [] { return Control::RESUME_Quest(); }},
      {states::GET_NEXT_LEVEL, [] { return Control::QUEST_getNextLevel(); }},
      {states::RESTART_LEVEL, [] { return Control::RESTART_Level(); }},
      {states::START_NEW_WORLD_CUP, [] { return Control::START_NEW_WORLD_CUP(); }},
  };
  return table;
}

}  // namespace

bool Control::pass() {
  const std::string state = utf8::upper(where);
  plat::print("WHERE : " + state);
  if (state == states::END) return false;
  bool found = false;
  const uint64_t passStart = plat::pictureClock();
  for (const auto& row : stateTable()) {
    if (state == row.state) {
      where = row.handler();
      found = true;
      break;
    }
  }
  // The pictures of the screens left behind (the loading screen's, the
  // menu's, the last level's background) are decoded again if they come
  // back; a pass that showed nothing says nothing about what is in use.
  if (plat::pictureClock() != passStart) plat::releasePicturesUnusedSince(passStart);
  if (!found) {
    // A state no row knows would repeat this pass for ever; the menu is safe ground.
    plat::print("UNKNOWN STATE : " + state + " -> " + states::MAIN_MENU);
    where = states::MAIN_MENU;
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

namespace {

// The saved quest level goes to the table, unless the table holds it already.
void showSavedLevel(TProfile& profile) {
  if (mainGame.level != profile.questLevel) mainGame.setLevel(profile.questLevel, profile.mecz);
}

}  // namespace

std::string Control::RESTART_Level() {
  plat::print("GAME_TYPE : " + GAME_TYPE);
  if (auto& profile = profileManager.profile) {
    // The table dealt the level afresh as it ended for the retry, and saved
    // that deal: the table plays it, so the game is the one a resume of that
    // save plays. A level the table could not deal again is dealt here.
    if (profile->questLevel && mainGame.level != profile->questLevel)
      showSavedLevel(*profile);
    else
      profile->QUEST_RestartLevel();
  }
  return states::MAIN_GAME;
}

std::string Control::RESUME_Quest() {
  GAME_TYPE = states::QUEST;
  if (auto& profile = profileManager.profile) {
    // A game left after its level was counted (the level's end and summary,
    // the match's end, the shoot-out) goes on with what follows that level;
    // its table is not played, and so not paid, again. A game left during a
    // shoot-out stands one past the match's last level: it comes back to the
    // shoot-out, with the kicks already taken.
    const int last = profile->mecz ? static_cast<int>(profile->mecz->levels.size()) : 0;
    if (profile->mecz && profile->levelId > last) return states::GET_NEXT_LEVEL;
    if (profile->questLevel && profile->questLevel->playerWins()) return states::GET_NEXT_LEVEL;
    // Left in play or on the tables before it, the level itself comes back.
    showSavedLevel(*profile);
  }
  return states::MAIN_GAME;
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
  if (!profile) return states::MAIN_MENU;
  const int last = profile->mecz ? static_cast<int>(profile->mecz->levels.size()) : 0;
  if (profile->mecz && profile->levelId > last) {
    // A shoot-out left midway: its match's end was shown before it, and the
    // step goes straight on to the kicks still to take.
    profile->levelId = last;
  } else if (profile->mecz && profile->levelId == last) {
    matchEndInfo.mainLoop();
    // Closed on the match's end, which gives way at once: the game is saved
    // there, before the step moves on, so the resume shows it again.
    if (plat::appTerminate()) {
      saveOnLeaving();
      plat::endProgram(0);
    }
  }
  std::string next = profile->setNextLevel();
  if (states::endsTheQuest(next)) {
    // The quest is over: nothing is left to resume, even if the game is
    // closed on the result screen.
    profile->questLevel = nullptr;
  } else if (next.empty()) {
    // The step found no next match for the player and has said so: the
    // tournament cannot go on, and a resume would only find the same. It
    // ends on the menu with nothing to resume, now and after a restart.
    profile->questLevel = nullptr;
    return states::MAIN_MENU;
  }
  return next;
}

std::string Control::START_NEW_WORLD_CUP() {
  if (auto& profile = profileManager.profile) {
    profile->QUEST_startNew();
    profile->setNextLevel();
  }
  return states::TABELE;
}
