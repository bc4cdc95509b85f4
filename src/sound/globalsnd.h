#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "shellbase/ekran.h"

// One sound effect or one commentary clip of the sound catalogue.
class TSoundData {
 public:
  static constexpr int kSlots = 6;

  ~TSoundData() = default;

  // Starts the clip on a channel of its own at rate n / 25 (n kept to 1..25),
  // outside the six slots. Nothing in the game uses it.
  int playWithRate(int n);
  // Starts the clip once more on a free slot; dropped while six instances play.
  int playMe();
  // Frees every slot whose channel no longer plays.
  int update();

  std::string id;
  std::string url;
  plat::SoundPtr snd;  // null until loaded, and for good when loading failed
  // The channel each slot last started, or null. Comments never use them.
  std::array<plat::ChannelPtr, kSlots> chn;
  std::string typ;  // commentary category, upper-cased; empty for effects
};
using TSoundDataPtr = std::shared_ptr<TSoundData>;

// One music track of the sound catalogue.
class TMusicData {
 public:
  std::string id;
  std::string url;
  plat::SoundPtr snd;
  int loop = 0;  // 1: loaded looping; 0: plays once
};
using TMusicDataPtr = std::shared_ptr<TMusicData>;

using TSoundList = std::vector<TSoundDataPtr>;

// The sound manager: effects by id (six instances of one effect at most),
// music with a cross-fade between two channels, and the match commentary
// served one clip after another from a queue. It steps once per frame like a
// screen but is never shown. Every request names its sound by catalogue id,
// compared without regard to case; volumes come from `options`.
class TGlobalSnd : public TEkran {
 public:
  // Reads data/globalSnd.dat: music and comment entries (not loaded yet) and
  // every effect (loaded).
  void setup() override;
  // Music fades, effect slots, then the comment queue.
  void update() override;

  int _setupMusic();
  int _setupSounds();
  // Loads music entry n (from 1) of the catalogue.
  int _setupExctMusic(int n);
  int _setupComments();
  // Loads the clips of one category: 2 bad, 3 neutral, 4 begin, 5 intro,
  // 6 goal, any other number good.
  int _setupExctComments(int category);

  // The GUI's click and hover sounds.
  int click();
  int over();
  int playSequence(int n);

  // Comment requests: a clip of the voice `prefix` is queued; flush other
  // than 0 first empties the queue and stops the comment that plays.
  int resetCommentTime();
  int playWaitingComment(const std::string& prefix, int flush);
  int playToMuchDeckComment(const std::string& prefix, int flush);
  int playRestoreComment(const std::string& prefix, int flush);
  int playPassComment(const std::string& prefix, int flush);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int playNeutralComment(const std::string& prefix, int flush);
  int playGoodComment(const std::string& prefix, int flush);
  int playOpponentGool(const std::string& prefix, int flush);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int playBadComment(const std::string& prefix, int flush);
  int playIntroComment(const std::string& prefix, int flush);
  int playGoalComment(const std::string& prefix, int flush);
  int playBeginComment(const std::string& prefix, int flush);

  int winLevel();
  int loseLevel();
  int playMySound(const std::string& what);
  int playMySound(const TSoundDataPtr& what);
  int playLevelMusic();
  // Mute: pauses both music channels. playMusicBack resumes the current one.
  int stopAllMusic();
  int playMusicBack();
  int playMyMusic(const std::string& what);
  int playMyMusic(const TMusicDataPtr& what);
  int setSoundVol(float v);
  int setCommentVol(float v);
  int setMusicVol(float v);

  TMusicDataPtr getMusicData(const std::string& what) const;
  TSoundDataPtr getSoundData(const std::string& what) const;
  // In `list`, or in `comments` when the list is null.
  TSoundDataPtr getCommentData(const std::string& what, const TSoundList* list) const;
  int mustPlayNewMusic() const;
  int getNextComment();
  int _updateComment();
  // While the application is suspended: music and comment channels (not the
  // effects) pause and later go on where they were.
  int pauseSounds();
  int resumeSounds();
  // Lets go of every effect, music and comment channel (without stopping
  // them) and empties the comment queue and its spacing; the catalogues stay.
  void reset();

  std::vector<TMusicDataPtr> musics;
  TSoundList sounds;
  TSoundList comments;
  TSoundList comList;  // the comment queue, first to play first
  TSoundList goodFeedbacks;
  TSoundList badFeedbacks;
  TSoundList neutralFeedbacks;
  TSoundList introFeedbacks;
  TSoundList beginFeedbacks;
  TSoundList goalFeedbacks;
  // Clock value (ms) before which the spaced comment requests are refused.
  int commentTime = 0;
  plat::ChannelPtr newMusicCHN;
  plat::ChannelPtr oldMusicCHN;
  plat::ChannelPtr commentChn;
  TMusicDataPtr oldMusicData;
  TMusicDataPtr newMusicData;
  float musicSpecVol = 0.5f;
  float newPer = 0;
  float oldPer = 0;
  float musicVol = 0;

 private:
  void _updateMusic();
  void setMusicChannelVolume(const plat::ChannelPtr& channel, float music, float per) const;
  // The common path of the comment requests: `drawMax` 0 draws from the size
  // of the list; `spaced` requests are refused while the spacing runs.
  int requestComment(const std::string& prefix, int flush, const TSoundList& list,
                     const std::string& word, int drawMax, bool spaced);
  int queueComment(const std::string& clipId, int flush, const TSoundList& list);
};

extern TGlobalSnd globalSnd;
