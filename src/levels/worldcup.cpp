/*
 * Sets up a tournament and finds its matches and levels again while it is played.
 * createNewWorldCup checks the teams list first, then draws eight groups from a pool that shrinks
 * with each pick, and last makes four knockout levels whose matches have no sides yet. The match
 * lookups first gather one phase's matches with fake equal to 0, then search them by id and, for
 * the player's, by team. The shoot-out callback and the trace switch are shared by the whole
 * program, not held per tournament.
 */
#include "levels/worldcup.h"

#include <string>

#include "datafile/filecount.h"
#include "datafile/txtfile.h"
#include "levels/grupa.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/queststate.h"
#include "levels/team.h"
#include "platform/system.h"

namespace {
// The static sits inside a function, so it is initialised on the first call, whichever source file
// makes it.
bool& traceOn() {
  static bool on = true;
  return on;
}
ShootOut& shootOutHook() {
  static ShootOut hook;
  return hook;
}
}  // namespace

void setWorldCupTrace(bool on) { traceOn() = on; }

void worldCupTrace(const std::string& line) {
  if (traceOn()) plat::print(line);
}

void setShootOut(ShootOut shootOut) { shootOutHook() = std::move(shootOut); }

bool shootOutConnected() { return static_cast<bool>(shootOutHook()); }

std::string runShootOut() {
  auto& hook = shootOutHook();
  if (!hook) {
    // The game connects its shoot-out at start-up; without one nobody
    // kicks, and the player does not go through.
    reportProblem("no penalty shoot-out to decide a drawn knockout match");
    return shootout::LOSE;
  }
  // Any answer other than WIN counts as a loss, so callers have just two results to handle.
  return hook() == shootout::WIN ? shootout::WIN : shootout::LOSE;
}

// ---------------------------------------------------------------- the draw

std::shared_ptr<TTeam> getRandomTeam(TeamList& list) {
  if (list.empty()) return nullptr;
  int k = plat::rand(1, static_cast<int>(list.size()));
  int n = 0;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!*it) continue;  // only teams are counted
    if (++n == k) {
      // Copied before the erase, which invalidates the iterator.
      auto team = *it;
      list.erase(it);
      return team;
    }
  }
  return nullptr;
}

TeamList skopiujListeCup(const TeamList& list) {
  TeamList out;
  for (const auto& team : list)
    if (team && team->id < 33) out.push_back(team);
  // Ids up to 32 pass and null entries are dropped, so callers can read id without a check.
  return out;
}

std::shared_ptr<TGrupa> createWcGroup(int n, int playerGroup, TeamList& pool, MeczList& templates) {
  auto names = loadTxtFile("txt/grupy.txt");
  auto group = std::make_shared<TGrupa>();
  group->nazwa = readTxtData(names, n);
  // Seated before the loop below, which fills only empty places; the other groups draw all four
  // from the pool.
  if (n == playerGroup) group->team[0] = currentPlayerTeam();
  for (auto& place : group->team)
    if (!place) place = getRandomTeam(pool);
  group->prepareMetches(templates);
  group->prepareTeamsData();
  return group;
}

int TWorldCup::stworzGrupy() {
  // Group numbers run from 1 here and in createWcGroup, while the grupa array is indexed from 0.
  int g = plat::rand(0, 7) + 1;
  // The player's own team stays out of the pool: it is drawn into its group by identity, and it
  // stays in the teams list so that a tournament read back later still finds it by number.
  auto player = currentPlayerTeam();
  teams.clear();
  for (const auto& team : skopiujListeCup(teamsList))
    if (team != player && !(player && team->id == player->id)) teams.push_back(team);
  mecze = skopiujListe(levelManager.mecze);
  grupaGracza = nullptr;
  // The groups share one pool and one template list by reference, so each draw sees what the
  // earlier ones left.
  for (int n = 1; n <= 8; ++n) {
    grupa[n - 1] = createWcGroup(n, g, teams, mecze);
    if (grupa[n - 1]->playersGroup()) grupaGracza = grupa[n - 1];
  }
  return 0;
}

std::shared_ptr<TPoziom> TWorldCup::makeLevel(int id, int count, int templateId) {
  auto level = std::make_shared<TPoziom>();
  level->id = id;
  auto templ = levelManager.getMecz(templateId);
  for (int i = 0; i < count; ++i) {
    auto mecz = std::make_shared<TMecz>();
    // Marked as simulated; when the bracket is filled, the player's match is replaced by one with
    // fake set to 0.
    mecz->fake = 1;
    if (templ) {
      mecz->id = templ->id;
      mecz->levels = templ->levels;
    }
    level->mecze.push_back(mecz);
  }
  poziomy.push_back(level);
  return level;
}

// Each level has half the matches of the one before, as match k takes the winners of matches 2k-1
// and 2k. The template id is the level plus 3, the same sum the bracket code uses. The comma drops
// the returned level and yields 0.
int TWorldCup::stworzPoziom1() { return makeLevel(1, 8, 4), 0; }
int TWorldCup::stworzPoziom2() { return makeLevel(2, 4, 5), 0; }
int TWorldCup::stworzPoziom3() { return makeLevel(3, 2, 6), 0; }
int TWorldCup::stworzPoziom4() { return makeLevel(4, 1, 7), 0; }

int TWorldCup::stworzPoziomy() {
  poziomy.clear();
  stworzPoziom1();
  stworzPoziom2();
  stworzPoziom3();
  stworzPoziom4();
  return 0;
}

std::shared_ptr<TWorldCup> createNewWorldCup() {
  auto player = currentPlayerTeam();
  if (!player) {
    reportProblem("a new tournament needs the player's team");
    return nullptr;
  }
  int others = 0;
  for (const auto& team : skopiujListeCup(teamsList))
    if (team != player && team->id != player->id) ++others;
  // Eight groups of four give 32 places, and the player fills one.
  if (others < 31) {
    reportProblem("the teams list holds " + std::to_string(others) +
                  " opponents with id 32 or less; a tournament needs 31");
    return nullptr;
  }
  for (int id = 1; id <= 7; ++id)
    if (!levelManager.getMecz(id))
      reportProblem("the match catalogue has no template " + std::to_string(id));
  auto cup = std::make_shared<TWorldCup>();
  cup->stworzGrupy();
  cup->stworzPoziomy();
  return cup;
}

// ---------------------------------------------------------------- small queries

int TWorldCup::getProfileGroupI() const {
  for (int i = 0; i < 8; ++i)
    if (grupaGracza && grupa[i] == grupaGracza) return i;
  return 0;
}

int TWorldCup::sortujGrupy() {
  // Ties on points go to the team earlier in the group, so reordering after the group phase could
  // change who counts as qualified.
  if (faza == 1) return 0;
  for (auto& group : grupa)
    if (group) group->posortuj();
  return 0;
}

MeczList TWorldCup::createMetchesList() const { return matchesOfPhase(faza); }

MeczList TWorldCup::matchesOfPhase(int phase) const {
  MeczList out;
  if (phase == 0) {
    for (const auto& group : grupa)
      if (group)
        for (const auto& m : group->mecze)
          if (m && m->fake == 0) out.push_back(m);
  } else if (phase == 1) {
    for (const auto& level : poziomy)
      if (level)
        for (const auto& m : level->mecze)
          if (m && m->fake == 0) out.push_back(m);
  }
  return out;
}

// The group step compares meczID with this count: with three such matches, reaching 4 starts the
// knockout phase.
int TWorldCup::liczbaMeczyGrupowych() const {
  int n = 0;
  if (grupaGracza)
    for (const auto& m : grupaGracza->mecze)
      if (m && m->fake == 0) ++n;
  return n;
}

std::shared_ptr<TMecz> TWorldCup::getMecz(int id) const {
  auto list = createMetchesList();
  worldCupTrace("MECZE : " + std::to_string(list.size()));
  for (const auto& m : list) {
    worldCupTrace("MECZ : " + std::to_string(m->id));
    if (m->id == id) return m;
  }
  return nullptr;
}

namespace {
std::shared_ptr<TMecz> findPlayerMecz(const MeczList& list, int id,
                                      const std::shared_ptr<TTeam>& team) {
  for (const auto& m : list) {
    worldCupTrace("SZUKAM MECZU : " + std::to_string(id) + " MECZ : " + std::to_string(m->id));
    // Teams are compared by pointer, so an equal id in another object does not match; a null team
    // finds nothing.
    if (m->id == id && team && (m->sideA == team || m->sideB == team)) return m;
  }
  return nullptr;
}
}  // namespace

MeczList TWorldCup::matchesOfTeam(const std::shared_ptr<TTeam>& team) const {
  // A team with no place in the bracket plays on its group fixtures: the one the table plays
  // after the jump left it out is the last, and the step then ends the tournament.
  return matchesOfPhase(pozaDrabinka(team) ? 0 : faza);
}

std::shared_ptr<TMecz> TWorldCup::getPlayerMecz(int id) const {
  const auto team = currentPlayerTeam();
  return findPlayerMecz(matchesOfTeam(team), id, team);
}

std::shared_ptr<TMecz> TWorldCup::getPlayerMecz2(int id, const TQuestState& profile) const {
  return findPlayerMecz(matchesOfTeam(profile.team), id, profile.team);
}

std::shared_ptr<TPoziom> TWorldCup::getPoziom(int n) const {
  worldCupTrace("POZIOMY : " + std::to_string(poziomy.size()));
  for (const auto& level : poziomy) {
    if (!level) continue;
    worldCupTrace("SZUKANY : " + std::to_string(level->id) + "  N : " + std::to_string(n));
    // Matched by the level's own id, not its position in the list.
    if (level->id == n) {
      worldCupTrace("FOUND");
      return level;
    }
  }
  return nullptr;
}

std::shared_ptr<TMecz> TWorldCup::getMeczFromPoziom(int level, int n) const {
  for (const auto& p : poziomy)
    if (p && p->id == level)
      return (n >= 0 && n < static_cast<int>(p->mecze.size())) ? p->mecze[n] : nullptr;
  return nullptr;
}
