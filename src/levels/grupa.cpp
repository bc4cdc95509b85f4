/*
 * Keeps a group of four teams: ranks them, pairs them into six matches and stores both in the
 * profile file. Teams and matches are shared objects, so loading a group writes straight into the
 * team and match template objects found by id. The order of the team array matters throughout,
 * since sorting rearranges it, pairing picks by place, and saving numbers the teams by it.
 */
#include "levels/grupa.h"

#include <string>

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/textutil.h"
#include "datafile/vcmfile.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/queststate.h"
#include "levels/team.h"

// Negative puts a first, positive puts b first: 6 points against 3 gives -3. Points alone decide;
// goals and wins play no part.
int TGrupa::sortFunction(const TTeam& a, const TTeam& b) {
  float diff = b.punkty - a.punkty;
  return truncInt(diff);
}

int TGrupa::posortuj() {
  // A merge sort that takes the left element whenever the comparison gives 0 or less, so teams
  // that tie keep the order the previous sort (or the draw) left them in.
  std::array<std::shared_ptr<TTeam>, 4> src = team;
  std::array<std::shared_ptr<TTeam>, 4> tmp;
  auto cmp = [](const std::shared_ptr<TTeam>& a, const std::shared_ptr<TTeam>& b) {
    // The result is 1 only when the left place is empty and the right one is filled; otherwise 0
    // keeps the left element first.
    if (!a || !b) return b ? 1 : 0;  // an empty place sinks to the end
    return sortFunction(*a, *b);
  };
  // Runs of 1 and then 2 are merged, which covers four places in two passes. Points 3, 6, 6, 1
  // become 6, 3 and 6, 1, then 6, 6, 3, 1, with the two sixes in their earlier order.
  for (size_t width = 1; width < src.size(); width *= 2) {
    for (size_t lo = 0; lo < src.size(); lo += 2 * width) {
      size_t mid = std::min(lo + width, src.size());
      size_t hi = std::min(lo + 2 * width, src.size());
      size_t i = lo, j = mid, o = lo;
      while (i < mid && j < hi) tmp[o++] = cmp(src[i], src[j]) <= 0 ? src[i++] : src[j++];
      while (i < mid) tmp[o++] = src[i++];
      while (j < hi) tmp[o++] = src[j++];
    }
    // The next pass must read the runs just merged, not the old order.
    src = tmp;
  }
  team = src;
  return 0;
}

// Compares object identity, not team ids, so the group must hold the very object that
// currentPlayerTeam returns.
int TGrupa::playersGroup() const {
  auto player = currentPlayerTeam();
  if (!player) return 0;
  for (const auto& t : team)
    if (t == player) return 1;
  return 0;
}

// The templates list is the caller's own and shrinks as the player's matches take from it, so the
// order in which groups are prepared decides who gets which template.
void TGrupa::prepareMetches(std::vector<std::shared_ptr<TMecz>>& templates) {
  mecze.clear();
  // Each pair of teams meets once, and every two consecutive entries involve all four places. The
  // numbers are places in the team array at this moment, so sorting beforehand changes the
  // fixtures.
  const int pairs[6][2] = {{0, 1}, {2, 3}, {0, 2}, {3, 1}, {1, 2}, {0, 3}};
  for (const auto& p : pairs) mecze.push_back(createMecz(team[p[0]], team[p[1]], templates));
}

std::shared_ptr<TMecz> TGrupa::createMecz(const std::shared_ptr<TTeam>& a,
                                          const std::shared_ptr<TTeam>& b,
                                          std::vector<std::shared_ptr<TMecz>>& templates) {
  auto mecz = std::make_shared<TMecz>();
  mecz->fake = 1;
  mecz->sideA = a;
  mecz->sideB = b;
  auto player = currentPlayerTeam();
  // The check for a null player matters: without it an empty place would equal the missing player
  // and count as the player's match.
  if (player && (a == player || b == player)) {
    mecz->fake = 0;
    if (!templates.empty()) {
      auto templ = templates.front();
      // Removed even if it is null, so the next player match gets the following template. Once the
      // list is empty, a player match keeps fake at 0 but receives no id or levels from here.
      templates.erase(templates.begin());
      if (templ) {
        mecz->id = templ->id;
        mecz->levels = templ->levels;  // a new list sharing the template's level objects
      }
    }
  }
  return mecz;
}

namespace {

std::string groupKey(int g) { return "Profile::worldCup::grupy::grupa" + std::to_string(g); }
std::string teamKey(int g, int t) {
  return "profile::worldCup::grupy::grupa" + std::to_string(g) + "::team" + std::to_string(t);
}

void saveTeam(TVCMFile& file, const TTeam& team, int g, int t) {
  const std::string k = teamKey(g, t);
  file.setFloat(k + "::id", static_cast<float>(team.id));
  file.setFloat(k + "::wins", static_cast<float>(team.zwyciestwa));
  file.setFloat(k + "::lose", static_cast<float>(team.porazki));
  file.setFloat(k + "::draws", static_cast<float>(team.remisy));
  // The two goal counts share one key, at indexes 0 and 1; loadTeam must read them in the same
  // order.
  file.setFloat(k + "::bramki", static_cast<float>(team.bramki1), 0);
  file.setFloat(k + "::bramki", static_cast<float>(team.bramki2), 1);
  file.setFloat(k + "::points", team.punkty);
  file.setFloat(k + "::mecze", static_cast<float>(team.mecze));
}

// The id is not read here because Load has already used it to find this team.
void loadTeam(const TVCMFile& file, TTeam& team, int g, int t) {
  const std::string k = teamKey(g, t);
  team.zwyciestwa = truncTally(file.getFloat(k + "::wins"));
  team.porazki = truncTally(file.getFloat(k + "::lose"));
  team.remisy = truncTally(file.getFloat(k + "::draws"));
  team.bramki1 = truncTally(file.getFloat(k + "::bramki", 0));
  team.bramki2 = truncTally(file.getFloat(k + "::bramki", 1));
  team.punkty = file.getFloat(k + "::points");
  team.mecze = truncTally(file.getFloat(k + "::mecze"));
}

}  // namespace

int TGrupa::save(TVCMFile& file, int g) const {
  file.setString(groupKey(g) + "::nazwa", trim(nazwa));
  // An empty place is skipped but keeps its number, so the other teams load back into the same
  // places.
  for (int t = 1; t <= 4; ++t)
    if (team[t - 1]) saveTeam(file, *team[t - 1], g, t);
  // Here the number advances only for matches that exist, so the stored ones are numbered without
  // gaps.
  int m = 1;
  for (const auto& mecz : mecze)
    if (mecz) mecz->save(file, g, m++);
  return 0;
}

// A problem is reported and counted but does not stop the loading; the result is 1 if there was at
// least one.
int TGrupa::Load(const TVCMFile& file, int g) {
  int problems = 0;
  nazwa = file.getString(groupKey(g) + "::nazwa");
  for (int t = 1; t <= 4; ++t) {
    const std::string key = teamKey(g, t) + "::id";
    int id = truncInt(file.getFloat(key));
    team[t - 1] = getTeamById(id);
    if (team[t - 1]) {
      loadTeam(file, *team[t - 1], g, t);
    } else {
      reportProblem("no team " + std::to_string(id) + " for " + key);
      ++problems;
    }
  }
  mecze.clear();
  for (int m = 1; m <= 6; ++m) {
    const std::string key = groupKey(g) + "::mecz" + std::to_string(m) + "::id";
    int id = truncInt(file.getFloat(key));
    // The player's stored fixtures become the match templates themselves, which keeps their
    // levels; computer fixtures (id 0) are new matches without levels.
    std::shared_ptr<TMecz> mecz;
    if (id != 0) {
      mecz = levelManager.getMecz(id);
      if (!mecz) {
        reportProblem("no match template " + std::to_string(id) + " for " + key);
        ++problems;
      }
    }
    // Also covers an id without a template, so the list ends up with six non-null matches.
    if (!mecz) mecz = std::make_shared<TMecz>();
    if (mecz->Load(file, g, m)) ++problems;
    mecze.push_back(mecz);
  }
  return problems ? 1 : 0;
}
