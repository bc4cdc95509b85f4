// The editor's level files: a new level, loading and saving through the
// desktop's file dialogs, and the test run on the card table.

#include "editor/editor.h"
#include "gui/mouse.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/base/userfolder.h"
#include "table/maingame.h"

namespace {

// The match of a test run: teams 1 and 2, or, when the current team list
// lacks one of them, the first other teams it holds.
std::shared_ptr<TMecz> testMatch() {
  auto match = std::make_shared<TMecz>();
  match->sideA = getTeamById(1);
  match->sideB = getTeamById(2);
  for (const auto& team : teamsList) {
    if (!match->sideA && team != match->sideB) match->sideA = team;
    if (!match->sideB && team != match->sideA) match->sideB = team;
  }
  return match;
}

void dropPendingClicks() {
  plat::flushMouse();
  mouse.clear();
}

}  // namespace

std::string TEditor::levelsFolder() { return plat::currentDir() + "/data/levels/"; }

std::string TEditor::testLevelPath() {
  if (myDocsFolder.empty()) return "";
  return myDocsFolder + "/test-level.lvl";
}

void TEditor::newLevel() {
  resetEditState();
  level = createNewLevel();
  // The model's default deck place lies under the table's pass gauge; a new
  // level starts with its deck where the shipped levels keep it.
  level->deckX = 790;
  level->deckY = 650;
  level->countSpots();
  level->addDeck(createSimpleDeck());
}

void TEditor::loadLvl() {
  const std::string path = plat::requestFile("Open level file", "", false, levelsFolder());
  if (path.empty()) return;
  resetEditState();
  level = loadLevel(path);
  dropPendingClicks();
  fileUrl = path;
}

void TEditor::saveLevel() {
  // The desktop's save dialog asks before it lets an existing file be chosen.
  const std::string path = plat::requestFile("Save level file", "", true, levelsFolder());
  if (path.empty()) return;
  if (!level->save(path)) plat::notify("The level could not be written to " + path + ".");
  dropPendingClicks();
}

// The test plays the level as the level file gives it back, so the edited
// level itself is never touched by play.
void TEditor::testLevel() {
  const std::string path = testLevelPath();
  if (path.empty() || !level->save(path)) {
    plat::notify("The test level could not be written" + (path.empty() ? "" : " to " + path) +
                 "; the test run is skipped.");
    return;
  }
  auto match = testMatch();
  mainGame.setLevel(loadLevel(path), match);
  mainGame.mainLoop(1);
  plat::flushKeys();
  dropPendingClicks();
}
