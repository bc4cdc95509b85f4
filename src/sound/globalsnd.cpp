#include "sound/globalsnd.h"

#include <algorithm>

#include "platform/system.h"

TGlobalSnd globalSnd;

void TGlobalSnd::playMySound(const std::string& id) { played.push_back(id); }
void TGlobalSnd::playLevelMusic() { played.push_back("music:level"); }
void TGlobalSnd::stopAllMusic() { played.push_back("music:stop"); }
void TGlobalSnd::winLevel() { played.push_back("music:match-win"); }
void TGlobalSnd::playSequence(int) {}

void TGlobalSnd::comment(const std::string& category, bool spaced) {
  int now = plat::millisecs();
  if (spaced && now < commentBlockedUntil) return;
  commentBlockedUntil = now + 10000;
  played.push_back("comment:" + category);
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
