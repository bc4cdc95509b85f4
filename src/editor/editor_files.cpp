// The editor's level files: a new level, loading and saving through the
// desktop's file dialogs, and the test run on the card table.

#include "datafile/vcmfile.h"
#include "editor/editor.h"
#include "gui/mouse.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "shellbase/userfolder.h"
#include "table/maingame.h"
#include "tutorial/tutorialobj.h"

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

// The open and save dialogs are zenity's; a machine set up only to build the
// game may lack it, and the keys would then seem dead.
bool fileDialogsReady() {
  if (plat::fileDialogsAvailable()) return true;
  plat::notify(
      "Levels cannot be loaded or saved: the file dialogs need zenity, which is not installed. "
      "Install the zenity program (package \"zenity\") and try again.");
  dropPendingClicks();
  return false;
}

// A level file is a few kilobytes; a file far larger is something else and is
// not read into memory.
constexpr size_t kMaxLevelFileBytes = size_t{1} << 20;

// Why the file at `path` cannot be a level, or "" when it reads as one: a data
// file that holds a level's settings. Checked before loading, since the level
// reader makes an empty level of anything and the level under edit would be
// lost for it.
std::string levelFileProblem(const std::string& path) {
  switch (plat::fileType(path)) {
    case plat::FileType::None:
      // A FIFO or a device is there but is no file to read a level from.
      return plat::pathExists(path) ? "is not a level file" : "does not exist";
    case plat::FileType::Folder:
      return "is a folder";
    case plat::FileType::File:
      break;
  }
  TVCMFile file;
  file.setSizeLimit(kMaxLevelFileBytes);
  file.Load(path);
  if (!file.readOk()) return "cannot be read as a level file (damaged, or far too large)";
  if (!file.getGroup({"level", "settings", ""})) return "is not a level file";
  if (!levelListsFit(file))
    return "holds more cards than a level can (at most " + std::to_string(kLevelListLimit) +
           " on the table, in the reserves and in the deck)";
  return "";
}

// A test run plays on a throwaway profile with the default bonuses and tips of
// its own: what the table spends, wins and shows then must not reach a player.
// The player, the tutorial's tips and the table's pass state come back as they
// were. The throwaway has no file, so it is never saved, and a save while the
// test plays (the table saves the profiles when it ends, the quit keys too)
// writes the player's own pass state, not the test's.
class TestRunProfile {
 public:
  TestRunProfile()
      : player_(currentProfile()),
        table_(readTableSequence()),
        readTable_(TProfile::hooks.readTable),
        waitingTips_(TTutorialObj::tipsList),
        activeTip_(tutorialObj.actTip),
        tipHost_(tutorialObj.ekr) {
    TProfile::hooks.readTable = [kept = table_] { return kept; };
    setCurrentProfile(std::make_shared<TProfile>());
    if (TProfile::hooks.reloadTutorial) TProfile::hooks.reloadTutorial();
  }
  ~TestRunProfile() {
    TTutorialObj::tipsList = waitingTips_;
    tutorialObj.actTip = activeTip_;
    tutorialObj.ekr = tipHost_;
    TProfile::hooks.readTable = readTable_;
    writeTableSequence(table_, true);
    setCurrentProfile(player_);
  }
  TestRunProfile(const TestRunProfile&) = delete;
  TestRunProfile& operator=(const TestRunProfile&) = delete;

 private:
  TProfilePtr player_;
  TTableSequence table_;
  decltype(TProfile::hooks.readTable) readTable_;
  std::vector<TTutorialTipPtr> waitingTips_;
  TTutorialTipPtr activeTip_;
  TEkran* tipHost_;
};

}  // namespace

std::string TEditor::levelsFolder() { return plat::currentDir() + "/data/levels/"; }

std::string TEditor::testLevelPath() {
  if (myDocsFolder.empty()) return "";
  return myDocsFolder + "/test-level.lvl";
}

void TEditor::newLevel() {
  resetEditState();
  // The deck starts at the level's own default place, its spots laid out
  // from there; the designer drags it where the level wants it.
  level = createNewLevel();
  level->addDeck(createSimpleDeck());
}

void TEditor::loadLvl() {
  if (!fileDialogsReady()) return;
  const std::string path = plat::requestFile("Open level file", "", false, levelsFolder());
  if (path.empty()) return;
  if (const std::string problem = levelFileProblem(path); !problem.empty()) {
    plat::notify(path + " " + problem + "; the level under edit is kept.");
    dropPendingClicks();
    return;
  }
  resetEditState();
  level = loadLevel(path);
  dropPendingClicks();
  fileUrl = path;
}

void TEditor::saveLevel() {
  if (!fileDialogsReady()) return;
  // A file chosen is written over without a question.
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
  {
    const TestRunProfile throwaway;
    mainGame.setLevel(loadLevel(path), match);
    mainGame.mainLoop(1);
  }
  plat::flushKeys();
  dropPendingClicks();
}
