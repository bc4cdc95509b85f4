// The screen gallery: the game's start-up without the intro (per-user folder
// under the runner's home, settings, display, every loading step), a prepared
// player with a tournament under way, then every registered screen in turn,
// each saved as DIR/<name>.png. Problems the game meets on the way (a missing
// file, a broken layout) print their usual lines on standard output; a screen
// that saves no picture adds one of its own. Run it without a frame limit:
//   vantorra-headless --frames 0 --mode gallery DIR
// With `-- check-texts [skip-texts=NAME,NAME]` it also records every text the
// captured frame of each screen draws and fails when one lies outside the
// screen (a text wholly off the screen is not seen) or outside the box its
// widget or panel declares, or when the texts of two widgets run into each
// other (the named screens are not checked).

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "gallery.h"
#include "levels/team.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/textrec.h"
#include "profiles/profilemanager.h"
#include "runner.h"
#include "shell/game.h"
#include "shellbase/deltatime.h"
#include "tutorial/tutorialobj.h"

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

// The check that no widget's text runs into the text of another widget of
// the same layout: 1 for every pair of widgets whose texts overlap on the
// captured frame, each named once. (A dialog's panel covers the screen
// behind it, whose texts may lie under the dialog's.)
int widgetTextsOverlapping(const char* screen) {
  const std::string prefix = "widget ";
  const auto layoutOf = [](const std::string& owner) {
    const size_t in = owner.rfind(" in ");
    return in == std::string::npos ? std::string() : owner.substr(in);
  };
  const auto& texts = plat::textrec::presented();
  std::set<std::pair<std::string, std::string>> named;
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto& a = texts[i];
    if (a.owner.rfind(prefix, 0) != 0) continue;
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const auto& b = texts[j];
      if (b.owner.rfind(prefix, 0) != 0 || b.owner == a.owner ||
          layoutOf(b.owner) != layoutOf(a.owner))
        continue;
      const bool apart = a.ink.right() <= b.ink.x || b.ink.right() <= a.ink.x ||
                         a.ink.bottom() <= b.ink.y || b.ink.bottom() <= a.ink.y;
      if (apart || !named.emplace(std::minmax(a.owner, b.owner)).second) continue;
      std::printf("TEXTS OVERLAP : %s : \"%s\" of %s runs into \"%s\" of %s\n", screen,
                  a.text.c_str(), a.owner.c_str(), b.text.c_str(), b.owner.c_str());
    }
  }
  return static_cast<int>(named.size());
}

int runGallery(const runner::Options& options) {
  bool checkTexts = false;
  std::string skipTexts;
  for (const auto& arg : options.args) {
    if (arg == "check-texts") checkTexts = true;
    if (arg.rfind("skip-texts=", 0) == 0) skipTexts = "," + arg.substr(11) + ",";
  }
  plat::textrec::enable(checkTexts);
  // The per-user folder is under the runner's home, never the user's own.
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
    // A tip still on screen would go on over the next entry's screen, which
    // a player would never see it over: each entry starts without one.
    if (tutorialObj.actTip) tutorialObj.actTip->hide();
    tutorialObj.actTip = nullptr;
    int outside = 0;
    if (checkTexts && skipTexts.find("," + std::string(entry.name) + ",") == std::string::npos)
      outside = textsOutside(entry.name) + widgetTextsOverlapping(entry.name);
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
                       "a folder; every screen with a gallery entry, opened with a "
                       "prepared player, saved there as <name>.png (use --frames 0)",
                       /*takesFile=*/true, runGallery);
