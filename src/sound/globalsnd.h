#pragma once

#include <string>
#include <vector>

// The sound manager as the card table reaches it: effects, music and
// commentary by id. This form plays nothing; it keeps the requests in order so
// that a run can be followed, and applies the comment spacing, so callers see
// which comments would be refused.
class TGlobalSnd {
 public:
  virtual ~TGlobalSnd() = default;

  virtual void playMySound(const std::string& id);
  virtual void playLevelMusic();
  virtual void stopAllMusic();
  virtual void winLevel();
  virtual void playSequence(int n);

  virtual void playIntroComment(const std::string& prefix, int flush);
  virtual void playBeginComment(const std::string& prefix, int flush);
  virtual void playGoodComment(const std::string& prefix, int flush);
  virtual void playPassComment(const std::string& prefix, int flush);
  virtual void playWaitingComment(const std::string& prefix, int flush);
  virtual void playToMuchDeckComment(const std::string& prefix, int flush);
  virtual void playRestoreComment(const std::string& prefix, int flush);
  virtual void playGoalComment(const std::string& prefix, int flush);
  virtual void playOpponentGool(const std::string& prefix, int flush);

  // The requests, in order (the most recent few thousand): effect ids as given, music as
  // "music:<what>", comments as "comment:<category>" (only those not refused).
  std::vector<std::string> played;
  // Clock value until which spaced comments are refused.
  int commentBlockedUntil = 0;

  // How many requests equal `id`.
  int count(const std::string& id) const;

 private:
  void record(const std::string& what);
  // Spaced categories are refused while the spacing runs; every accepted
  // request starts it again.
  void comment(const std::string& category, bool spaced);
};

extern TGlobalSnd globalSnd;
