// The screen gallery: the game's start-up without the intro (per-user folder
// under the runner's home, settings, display, every loading step), a prepared
// player with a tournament under way, then every registered screen in turn,
// each saved as DIR/<name>.png. Problems the game meets on the way (a missing
// file, a broken layout) print their usual lines on standard output; a screen
// that saves no picture adds one of its own. Run it without a frame limit:
//   vantorra-headless --frames 0 --mode gallery DIR
// With `-- check-texts [skip-texts=NAME,NAME]` it also records every text the
// captured frame of each screen draws and fails when one lies outside the
// screen or outside the box its widget or panel declares (the named screens
// are not checked).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gallery.h"
#include "levels/team.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/textrec.h"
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

// The check of the texts a screen's captured frame drew: 1 for every text
// outside the screen or outside its declared box, each named on one line.
int textsOutside(const char* screen) {
  constexpr float kScreenW = 1024, kScreenH = 768;
  constexpr float kSlack = 0.5f;  // rounding of the drawn pixels' edges
  auto outside = [](const plat::textrec::Box& ink, const plat::textrec::Box& box) {
    return ink.x < box.x - kSlack || ink.y < box.y - kSlack || ink.right() > box.right() + kSlack ||
           ink.bottom() > box.bottom() + kSlack;
  };
  int faults = 0;
  for (const auto& t : plat::textrec::presented()) {
    const auto& b = t.ink;
    // A text wholly off the screen is not seen: a credits roll draws its
    // lines before they scroll in.
    if (b.right() <= 0 || b.bottom() <= 0 || b.x >= kScreenW || b.y >= kScreenH) continue;
    std::string where;
    if (outside(b, {0, 0, kScreenW, kScreenH}))
      where = "outside the screen";
    else if (!t.owner.empty() && outside(b, t.within))
      where = "outside " + t.owner + " (" + std::to_string(int(t.within.x)) + ", " +
              std::to_string(int(t.within.y)) + ", " + std::to_string(int(t.within.w)) + " x " +
              std::to_string(int(t.within.h)) + ")";
    if (where.empty()) continue;
    std::printf("TEXT OUTSIDE : %s : \"%s\" at (%.1f, %.1f, %.1f x %.1f) %s\n", screen,
                t.text.c_str(), b.x, b.y, b.w, b.h, where.c_str());
    ++faults;
  }
  return faults;
}

int runGallery(const runner::Options& options) {
  bool checkTexts = false;
  std::string skipTexts;
  for (const auto& arg : options.args) {
    if (arg == "check-texts") checkTexts = true;
    if (arg.rfind("skip-texts=", 0) == 0) skipTexts = "," + arg.substr(11) + ",";
  }
  plat::textrec::enable(checkTexts);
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
  int failures = 0;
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
    plat::textrec::clear();
    entry.show(shot);
    int outside = 0;
    if (checkTexts && skipTexts.find("," + std::string(entry.name) + ",") == std::string::npos)
      outside = textsOutside(entry.name);
    if (outside > 0) ++failures;
    if (plat::fileType(shot.path) != plat::FileType::File) {
      std::printf("Napotkano problem : gallery: %s saved no picture\n", entry.name);
      ++failures;
    }
  }
  std::printf("GALLERY : %zu screens in %s\n", gallery::entries().size(), options.file.c_str());
  return failures == 0 ? 0 : 1;
}

}  // namespace

VANTORRA_HEADLESS_MODE(gallery, "gallery",
                       "every screen with a prepared player, saved as DIR/<name>.png "
                       "(use --frames 0)",
                       /*takesFile=*/true, runGallery);
