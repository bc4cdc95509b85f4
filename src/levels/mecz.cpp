/*
 * Writes a match into the profile and reads it back, and answers for its score and levels. Group
 * fixtures go through save and Load, knockout matches through saveInLevel and loadInLevel; both
 * pairs share saveResult and loadResult. Sides are stored as team numbers and looked up on
 * reading, so the team table, and for knockout matches the match catalogue too, must be loaded
 * before a profile.
 */
#include "levels/mecz.h"

#include <string>

#include "cards/tablehelpers.h"
#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/queststate.h"
#include "levels/team.h"
#include "levels/worldcup.h"

int TMecz::wynikGracza() const {
  auto player = currentPlayerTeam();
  // Whenever the player is not side A, side B counts as the player's, even with no player's team
  // set. With the player as side B at 2:1 this gives 1 and wynikWroga gives 2.
  return (player && sideA == player) ? wynik1 : wynik2;
}

int TMecz::wynikWroga() const {
  auto player = currentPlayerTeam();
  return (player && sideA == player) ? wynik2 : wynik1;
}

std::shared_ptr<TLevelData> TMecz::getLevel(int n) const {
  for (const auto& level : levels)
    if (level && level->id == n) return level;
  return nullptr;
}

std::shared_ptr<TLevel> TMecz::loadActLevel(int n) const {
  auto entry = getLevel(n);
  if (!entry) {
    reportProblem("match " + std::to_string(id) + " has no level " + std::to_string(n));
    // loadLevel makes a level object whatever it finds at the path, so the caller gets no null
    // here.
    return loadLevel("");
  }
  return loadLevel(entry->url);
}

namespace {

int readTally(const TVCMFile& file, const std::string& key, int index = 0) {
  return truncTally(file.getFloat(key, index));
}

// An empty side is stored as 0, which loadInLevel takes, on side A, for a match not filled yet.
int teamId(const std::shared_ptr<TTeam>& team) { return team ? team->id : 0; }

// A side read back by number; a number that names no team leaves the side empty and is reported.
bool readSide(const TVCMFile& file, const std::string& key, std::shared_ptr<TTeam>& side) {
  int id = readInt(file, key);
  side = getTeamById(id);
  if (side) return true;
  reportProblem("no team " + std::to_string(id) + " for " + key);
  return false;
}

void saveResult(TVCMFile& file, const std::string& k, const TMecz& m) {
  file.setString(k + "::data", m.data);
  file.setString(k + "::miasto", m.miasto);
  file.setFloat(k + "::wynik", static_cast<float>(m.wynik1), 0);
  file.setFloat(k + "::wynik", static_cast<float>(m.wynik2), 1);
  file.setFloat(k + "::roztrzygniety", static_cast<float>(m.roztrzygniety));
  file.setFloat(k + "::fake", static_cast<float>(m.fake));
}

void loadResult(const TVCMFile& file, const std::string& k, TMecz& m) {
  m.data = file.getString(k + "::data");
  m.miasto = file.getString(k + "::miasto");
  m.wynik1 = readTally(file, k + "::wynik", 0);
  m.wynik2 = readTally(file, k + "::wynik", 1);
  m.roztrzygniety = readInt(file, k + "::roztrzygniety");
  m.fake = readInt(file, k + "::fake");
}

// groupKey(2, 3) gives "Profile::worldCup::grupy::grupa2::mecz3".
std::string groupKey(int g, int m) {
  return "Profile::worldCup::grupy::grupa" + std::to_string(g) + "::mecz" + std::to_string(m);
}

std::string levelKey(int L, int k) {
  return "Profile::worldCup::cup::level" + std::to_string(L) + "::mecz" + std::to_string(k);
}

}  // namespace

int TMecz::save(TVCMFile& file, int g, int m) const {
  const std::string k = groupKey(g, m);
  file.setFloat(k + "::id", static_cast<float>(id));
  file.setFloat(k + "::sideA", static_cast<float>(teamId(sideA)));
  file.setFloat(k + "::sideB", static_cast<float>(teamId(sideB)));
  saveResult(file, k, *this);
  file.setFloat(k + "::allScore", static_cast<float>(allScore));
  return 0;
}

int TMecz::Load(const TVCMFile& file, int g, int m) {
  const std::string k = groupKey(g, m);
  int problems = 0;
  id = readInt(file, k + "::id");
  // A side that fails does not stop the load: the other side and the score are still read, and two
  // failures return 1 just as one does.
  if (!readSide(file, k + "::sideA", sideA)) ++problems;
  if (!readSide(file, k + "::sideB", sideB)) ++problems;
  loadResult(file, k, *this);
  punkty = readTally(file, k + "::punkty");  // never written: the current match's points come apart
  allScore = readTally(file, k + "::allScore");
  return problems ? 1 : 0;
}

int TMecz::saveInLevel(TVCMFile& file, int L, int k) const {
  const std::string key = levelKey(L, k);
  file.setFloat(key + "::id", static_cast<float>(id));
  // Without side A only the id is written; loadInLevel then skips the sides, score and levels and
  // counts no problem.
  if (!sideA) return 0;
  file.setFloat(key + "::sideA", static_cast<float>(teamId(sideA)));
  file.setFloat(key + "::sideB", static_cast<float>(teamId(sideB)));
  saveResult(file, key, *this);
  file.setFloat(key + "::allScore", static_cast<float>(allScore));
  return 0;
}

int TMecz::loadInLevel(const TVCMFile& file, int L, int k) {
  const std::string key = levelKey(L, k);
  int problems = 0;
  id = readInt(file, key + "::id");
  if (readInt(file, key + "::sideA") == 0) {
    fake = 1;  // not filled yet, as the knockout levels are made
  } else {
    if (!readSide(file, key + "::sideA", sideA)) ++problems;
    if (!readSide(file, key + "::sideB", sideB)) ++problems;
    loadResult(file, key, *this);
    allScore = readTally(file, key + "::allScore");
    auto templ = levelManager.getMecz(id);
    // saveInLevel writes no level list, so a filled match takes the template's. The vector is
    // copied but its entries are shared: changing a TLevelData here changes the template's too.
    if (templ) {
      levels = templ->levels;
    } else {
      reportProblem("no match template " + std::to_string(id) + " for " + key);
      ++problems;
    }
  }
  worldCupTrace("MECZ : " + std::to_string(id));
  return problems ? 1 : 0;
}
