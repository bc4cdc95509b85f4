#include <memory>

#include "gallery.h"
#include "gallery_mainmenu.h"
#include "gui/mouse.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/input.h"
#include "profiles/profilemanager.h"
#include "screens/mainmenu.h"
#include "screens/questcontinue.h"
#include "screens/tabele.h"
#include "screens/wyborkraju.h"

namespace {

// A player of the gallery's own for the tables, so the shared player's
// tournament stays as the other screens expect it.
class TournamentPlayer {
 public:
  explicit TournamentPlayer(int teamId) : saved_(profileManager.profile) {
    auto player = std::make_shared<TProfile>();
    player->name = "Marta";
    player->team = getTeamById(teamId);
    profileManager.profile = player;
    setCurrentProfile(player);
    player->QUEST_startNew();
    player->setNextLevel();
    profile = player;
  }
  ~TournamentPlayer() {
    profileManager.profile = saved_;
    setCurrentProfile(saved_);
  }
  TournamentPlayer(const TournamentPlayer&) = delete;
  TournamentPlayer& operator=(const TournamentPlayer&) = delete;

  // The player's current match ends with the score given (the player's goals
  // first) and the tournament takes its step, with the other groups' games.
  void finishMatch(int goalsFor, int goalsAgainst) {
    auto& m = *profile->mecz;
    const bool sideA = m.sideA == profile->team;
    m.wynik1 = sideA ? goalsFor : goalsAgainst;
    m.wynik2 = sideA ? goalsAgainst : goalsFor;
    profile->levelId = static_cast<int>(m.levels.empty() ? 1 : m.levels.size());
    profile->setNextLevel();
  }

  std::shared_ptr<TProfile> profile;

 private:
  std::shared_ptr<TProfile> saved_;
};

void showQuestContinue(const gallery::Shot& shot) {
  settleMainMenu();
  questContinue.prepare(&mainMenu);
  gallery::runFrames(questContinue, 10, &shot);
}

void showTeamChoice(const gallery::Shot& shot) {
  settleMainMenu();
  wyborKraju.prepare();
  gallery::runFrames(wyborKraju, 40);
  // A team picked, another under the pointer.
  wyborKraju.pickedTeam = wyborKraju.listaDruzyn.size() > 7 ? wyborKraju.listaDruzyn[7] : nullptr;
  plat::moveMouse(TWyborKraju::cellX(14), TWyborKraju::cellY(14));
  gallery::runFrames(wyborKraju, 3, &shot);
  plat::moveMouse(0, 0);
}

void showGroups(const gallery::Shot& shot) {
  TournamentPlayer player(5);
  player.finishMatch(2, 1);
  player.finishMatch(1, 1);
  tabele.prepare();
  gallery::runFrames(tabele, 10, &shot);
}

void showKnockout(const gallery::Shot& shot) {
  // Played there as a player does: the group won, then the first two knockout
  // matches, so the tournament notes the semi-final as the player's match.
  TournamentPlayer player(5);
  for (int match = 1; match <= 5; ++match) player.finishMatch(2, 0);
  tabele.prepare();
  gallery::runFrames(tabele, 10, &shot);
}

}  // namespace

VANTORRA_GALLERY_SCREEN(questcontinue, "quest-continue",
                        "over the main menu: resume the tournament or start a new one",
                        showQuestContinue);
VANTORRA_GALLERY_SCREEN(teamchoice, "team-choice",
                        "the team choice over the main menu, a team picked, another hovered",
                        showTeamChoice);
VANTORRA_GALLERY_SCREEN(tablesgroups, "tables-groups",
                        "the tournament tables after two group matches: standings and fixtures",
                        showGroups);
VANTORRA_GALLERY_SCREEN(
    tablesknockout, "tables-knockout",
    "the tournament tables in the knockout phase: the bracket to the semi-finals", showKnockout);
