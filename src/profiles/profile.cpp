#include "profiles/profile.h"

#include <algorithm>
#include <utility>

#include "datafile/filecount.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "shellbase/states.h"

TProfile::Hooks TProfile::hooks;

namespace {
TTableSequence& keptSequence() {
  static TTableSequence kept;
  return kept;
}
TProfilePtr& current() {
  static TProfilePtr profile;
  return profile;
}
}  // namespace

TTableSequence readTableSequence() {
  return TProfile::hooks.readTable ? TProfile::hooks.readTable() : keptSequence();
}

void writeTableSequence(const TTableSequence& state, bool withCard) {
  if (TProfile::hooks.writeTable) {
    TProfile::hooks.writeTable(state, withCard);
    return;
  }
  auto& kept = keptSequence();
  kept.seqCombo = state.seqCombo;
  kept.dPass = state.dPass;
  kept.pass = state.pass;
  if (withCard) kept.sequenceCard = state.sequenceCard;
}

void setCurrentProfile(TProfilePtr profile) {
  current() = profile;
  setCurrentQuest(profile);
  TCard::fan = &profileFan();
}

TProfilePtr currentProfile() { return current(); }

namespace {
std::vector<std::string>& notices() {
  static std::vector<std::string> waiting;
  return waiting;
}
}  // namespace

void tellPlayer(const std::string& text) {
  auto& waiting = notices();
  // Each is said once, and a program that reads profiles without showing them (a tool) does not
  // gather them without end.
  constexpr size_t kMostWaiting = 8;
  if (waiting.size() < kMostWaiting &&
      std::find(waiting.begin(), waiting.end(), text) == waiting.end())
    waiting.push_back(text);
}

std::vector<std::string> takePlayerNotices() { return std::exchange(notices(), {}); }

// Only a new tournament makes the tips wait again: tips another player took out earlier in the
// run stay out.
void TProfile::applyShownTips() const {
  if (hooks.tipShown)
    for (const auto& id : lekcjeTutoriala) hooks.tipShown(id);
}

void TProfile::QUEST_startNew() {
  levelId = 0;
  meczID = 1;
  shootOutKicks.clear();
  loadTeams();
  CReshuffle = CRetry = CUndo = CRestore = 1;
  // The player's team stays in the teams list as this profile's own object: the draw keeps it out
  // of the pool by identity, and every later lookup by number (a profile read back in this run)
  // still finds it.
  for (auto& t : teamsList) {
    if (team && t && t->id == team->id) t = team;
    if (t) t->reset();
  }
  worldCup = createNewWorldCup();
  if (team) team->reset();
  meczLM = levelManager.getMecz(meczID);
  mecz = worldCup ? worldCup->getMecz(meczID) : nullptr;
  if (hooks.reloadTutorial) hooks.reloadTutorial();
  lekcjeTutoriala.clear();
}

std::shared_ptr<TLevel> TProfile::levelAtStart() const {
  auto level = mecz->loadActLevel(levelId);
  auto opponent = (mecz->sideA == team) ? mecz->sideB : mecz->sideA;
  level->prepareAtStart(opponent);
  // What a retry of this level gives back.
  level->pointsAtStart = std::max(0, mecz->punkty);
  return level;
}

void TProfile::prepareLevel() {
  if (!mecz) return;
  questLevel = levelAtStart();
  if (hooks.setLevel) hooks.setLevel(questLevel, mecz);
}

void TProfile::QUEST_RestartLevel() { prepareLevel(); }

std::string TProfile::setNextLevel() {
  if (!worldCup) return "";
  std::string r = worldCup->nextMecz(*this);
  if (states::endsTheQuest(r) || r.empty()) return r;
  prepareLevel();
  return r;
}

void TProfile::goToPucharowa() {
  if (!worldCup) return;
  worldCup->goToPucharowa();
  // The level dealt before the key is a match's first, not played yet, and starts from no points
  // as the first knockout match does: it stays, and what it scores goes to that match. A player
  // the jump left out of the bracket has no knockout match: the level plays for the group match it
  // was dealt for, and the next step ends the tournament as one lost in the groups.
  if (mecz && questLevel && hooks.setLevel) hooks.setLevel(questLevel, mecz);
}
