// The match commentary: requests draw a clip of a category for one voice and
// queue it; the queue plays one clip after another on the comment channel.
// Most requests keep comments at least ten seconds apart.

#include "platform/system.h"
#include "shellbase/options.h"
#include "sound/globalsnd.h"

namespace {

constexpr int kCommentSpacingMs = 10000;

}  // namespace

int TGlobalSnd::resetCommentTime() {
  commentTime = plat::millisecs() + kCommentSpacingMs;
  return 0;
}

int TGlobalSnd::queueComment(const std::string& clipId, int flush, const TSoundList& list) {
  TSoundDataPtr clip = getCommentData(clipId, &list);
  if (!clip) return 0;
  if (flush != 0) {
    comList.clear();
    if (plat::channelPlaying(commentChn)) plat::stopChannel(commentChn);
  }
  comList.push_back(clip);
  return 1;
}

int TGlobalSnd::requestComment(const std::string& prefix, int flush, const TSoundList& list,
                               const std::string& word, int drawMax, bool spaced) {
  if (spaced && plat::millisecs() < commentTime) return 0;
  // The draw runs over the whole category, both voices together, so a number
  // the asked voice has no clip for stays silent (and still restarts the spacing).
  const int n = plat::rand(1, drawMax > 0 ? drawMax : static_cast<int>(list.size()));
  const int queued = queueComment(prefix + word + "-" + std::to_string(n), flush, list);
  if (!queued && &list == &beginFeedbacks)
    plat::print("BEGIN COMMENT MISSING : " + std::to_string(n));
  resetCommentTime();
  return 0;
}

int TGlobalSnd::playWaitingComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, neutralFeedbacks, "neutral", 0, true);
}

int TGlobalSnd::playToMuchDeckComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, neutralFeedbacks, "neutral", 0, true);
}

int TGlobalSnd::playNeutralComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, neutralFeedbacks, "neutral", 0, true);
}

int TGlobalSnd::playRestoreComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, badFeedbacks, "bad", 0, true);
}

int TGlobalSnd::playBadComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, badFeedbacks, "bad", 0, true);
}

int TGlobalSnd::playPassComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, goodFeedbacks, "good", 0, true);
}

int TGlobalSnd::playGoodComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, goodFeedbacks, "good", 0, true);
}

int TGlobalSnd::playOpponentGool(const std::string& prefix, int flush) {
  static const char* const kClips[] = {"1", "5", "7"};
  queueComment(prefix + "bad-" + kClips[plat::rand(0, 2)], flush, badFeedbacks);
  resetCommentTime();
  return 0;
}

int TGlobalSnd::playIntroComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, introFeedbacks, "intro", 5, false);
}

int TGlobalSnd::playGoalComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, goalFeedbacks, "goal", 5, false);
}

int TGlobalSnd::playBeginComment(const std::string& prefix, int flush) {
  return requestComment(prefix, flush, beginFeedbacks, "begin", 6, true);
}

int TGlobalSnd::getNextComment() {
  // A clip whose file did not load is passed over without touching the
  // channel, so it neither stalls the queue nor cuts the comment before it.
  while (!comList.empty()) {
    TSoundDataPtr clip = comList.front();
    comList.erase(comList.begin());
    if (!clip->snd) continue;
    plat::stopChannel(commentChn);
    commentChn = plat::cueSound(clip->snd);
    plat::setChannelVolume(commentChn, options.commentVol);
    plat::resumeChannel(commentChn);
    return 1;
  }
  return 0;
}

int TGlobalSnd::_updateComment() {
  if (!commentChn || !plat::channelPlaying(commentChn)) getNextComment();
  return 0;
}

int TGlobalSnd::setCommentVol(float v) {
  if (commentChn) plat::setChannelVolume(commentChn, v);
  return 0;
}
