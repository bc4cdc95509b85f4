// The screen gallery: the game's start-up without the intro (per-user folder
// under the runner's home, settings, display, every loading step), a prepared
// player with a tournament under way, then every registered screen in turn,
// each saved as DIR/<name>.png. Problems the game meets on the way (a missing
// file, a broken layout) print their usual lines on standard output; a screen
// that saves no picture adds one of its own. Run it without a frame limit:
//   vantorra-headless --frames 0 --mode gallery DIR

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gallery.h"
#include "levels/team.h"
#include "platform/files.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "runner.h"
#include "shell/base/deltatime.h"
#include "shell/game.h"

namespace {

// The gallery's players: the first is current and has a tournament under way.
constexpr const char* kPlayers[] = {"Marta", "Kuba", "Olek_77"};

void preparePlayers() {
  profileManager.profiles.clear();
  for (const char* name : kPlayers)
    profileManager.profiles.push_back(createProfileData(name, getProfileIdByName(name)));
  auto player = std::make_shared<TProfile>();
  player->name = kPlayers[0];
  player->url = profileManager.profiles.front()->url;
  player->team = getTeamById(1);
  profileManager.profile = player;
  setCurrentProfile(player);
  player->QUEST_startNew();
  player->setNextLevel();
  player->setWildCardsPosition();
  profileManager.save();
}

int runGallery(const runner::Options& options) {
  // The per-user folder follows the runner's home, never the user's own data folder.
  const std::string dataHome = options.homeDir + "/.local/share";
  ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  createGlobals();
  openGame();
  deltaTime.SetFPS(60);
  loadGame();
  preparePlayers();

  std::error_code ec;
  std::filesystem::create_directories(options.file, ec);
  int missing = 0;
  for (const auto& entry : gallery::entries()) {
    if (runner::shouldStop()) {
      std::printf("Napotkano problem : gallery: stopped before %s (run with --frames 0)\n",
                  entry.name);
      return 1;
    }
    const gallery::Shot shot{options.file + "/" + entry.name + ".png"};
    std::filesystem::remove(shot.path, ec);
    std::printf("GALLERY : %s - %s\n", entry.name, entry.summary);
    std::fflush(stdout);
    entry.show(shot);
    if (plat::fileType(shot.path) != plat::FileType::File) {
      std::printf("Napotkano problem : gallery: %s saved no picture\n", entry.name);
      ++missing;
    }
  }
  std::printf("GALLERY : %zu screens in %s\n", gallery::entries().size(), options.file.c_str());
  return missing == 0 ? 0 : 1;
}

}  // namespace

VANTORRA_HEADLESS_MODE(gallery, "gallery",
                       "every screen with a prepared player, saved as DIR/<name>.png "
                       "(use --frames 0)",
                       /*takesFile=*/true, runGallery);
