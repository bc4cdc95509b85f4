#include "sound/globalsnd.h"

#include <algorithm>

#include "platform/system.h"

TGlobalSnd globalSnd;

namespace {
// A long session keeps only the most recent requests.
constexpr size_t kKept = 4096;
}  // namespace

void TGlobalSnd::record(const std::string& what) {
  if (played.size() >= kKept) played.erase(played.begin(), played.begin() + kKept / 2);
  played.push_back(what);
}

void TGlobalSnd::playMySound(const std::string& id) { record(id); }
void TGlobalSnd::playLevelMusic() { record("music:level"); }
void TGlobalSnd::stopAllMusic() { record("music:stop"); }
void TGlobalSnd::winLevel() { record("music:match-win"); }
void TGlobalSnd::playSequence(int) {}

void TGlobalSnd::comment(const std::string& category, bool spaced) {
  int now = plat::millisecs();
  if (spaced && now < commentBlockedUntil) return;
  commentBlockedUntil = now + 10000;
  record("comment:" + category);
}

void TGlobalSnd::playIntroComment(const std::string&, int) { comment("intro", false); }
void TGlobalSnd::playBeginComment(const std::string&, int) { comment("begin", true); }
void TGlobalSnd::playGoodComment(const std::string&, int) { comment("good", true); }
void TGlobalSnd::playPassComment(const std::string&, int) { comment("pass", true); }
void TGlobalSnd::playWaitingComment(const std::string&, int) { comment("waiting", true); }
void TGlobalSnd::playToMuchDeckComment(const std::string&, int) { comment("too-much-deck", true); }
void TGlobalSnd::playRestoreComment(const std::string&, int) { comment("restore", true); }
void TGlobalSnd::playGoalComment(const std::string&, int) { comment("goal", false); }
void TGlobalSnd::playOpponentGool(const std::string&, int) { comment("opponent-goal", false); }

int TGlobalSnd::count(const std::string& id) const {
  return static_cast<int>(std::count(played.begin(), played.end(), id));
}
