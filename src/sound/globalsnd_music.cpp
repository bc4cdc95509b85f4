// Music: one track at a time, a change of track cross-fades over 34 frames at
// 60 fps. The incoming channel rises with `newPer`, the outgoing one falls
// with `oldPer`; each gets the music volume x its level x `musicSpecVol`.

#include "datafile/delta.h"
#include "datafile/vcmfile.h"
#include "platform/system.h"
#include "shellbase/options.h"
#include "sound/globalsnd.h"

namespace {

constexpr float kFadeStep = 0.03f;  // per frame at delta 1: 34 frames to the end

// A channel the manager lets go of is silenced first, so that no looping
// track plays on out of reach of volume and mute; dropping the handle frees it.
void release(plat::ChannelPtr& channel) {
  plat::stopChannel(channel);
  channel = nullptr;
}

}  // namespace

void TGlobalSnd::setMusicChannelVolume(const plat::ChannelPtr& channel, float music,
                                       float per) const {
  plat::setChannelVolume(channel, music * per * musicSpecVol);
}

int TGlobalSnd::mustPlayNewMusic() const {
  return !newMusicCHN || !plat::channelPlaying(newMusicCHN) ? 1 : 0;
}

int TGlobalSnd::playMyMusic(const std::string& what) {
  if (what.empty()) return 0;
  return playMyMusic(getMusicData(what));
}

int TGlobalSnd::playMyMusic(const TMusicDataPtr& what) {
  if (!what || !what->snd) return 0;
  const float music = options.musicVol;
  if (mustPlayNewMusic()) {
    // Nothing audible comes in: the track starts at once; a paused or ended
    // incoming channel is given up (and stopped, so that it never comes back).
    release(newMusicCHN);
  } else {
    // A fade still running loses its outgoing channel for good.
    release(oldMusicCHN);
    oldMusicData = newMusicData;
    oldMusicCHN = newMusicCHN;
    oldPer = 1;
    setMusicChannelVolume(oldMusicCHN, music, oldPer);
  }
  newMusicData = what;
  newPer = 0;
  newMusicCHN = plat::cueSound(what->snd);
  setMusicChannelVolume(newMusicCHN, music, newPer);
  plat::resumeChannel(newMusicCHN);
  return 0;
}

void TGlobalSnd::_updateMusic() {
  newPer = std::min(1.0f, newPer + kFadeStep * delta);
  oldPer = std::max(0.0f, oldPer - kFadeStep * delta);
  const float music = options.musicVol;
  if (oldMusicCHN && plat::channelPlaying(oldMusicCHN)) {
    if (oldPer == 0) {
      release(oldMusicCHN);
    } else {
      setMusicChannelVolume(oldMusicCHN, music, oldPer);
    }
  }
  if (newMusicCHN && plat::channelPlaying(newMusicCHN))
    setMusicChannelVolume(newMusicCHN, music, newPer);
}

int TGlobalSnd::winLevel() { return playMyMusic("match-win"); }

int TGlobalSnd::loseLevel() { return playMyMusic("match-lost"); }

int TGlobalSnd::playLevelMusic() {
  const int n = plat::rand(1, 7);
  if (n > static_cast<int>(musics.size())) return 0;
  return playMyMusic(musics[static_cast<size_t>(n - 1)]);
}

int TGlobalSnd::stopAllMusic() {
  for (const auto* channel : {&newMusicCHN, &oldMusicCHN})
    if (*channel && plat::channelPlaying(*channel)) plat::pauseChannel(*channel);
  return 0;
}

int TGlobalSnd::playMusicBack() {
  if (!newMusicData) return 0;
  if (!newMusicCHN) return playMyMusic(newMusicData);
  plat::resumeChannel(newMusicCHN);
  return 0;
}

int TGlobalSnd::setMusicVol(float v) {
  plat::print("MUSIC VOLUME : " + floatText(v));
  if (musicVol == 0 && v > 0) {
    // Back from silence: the current track starts again, fading in.
    playMyMusic(newMusicData);
  } else {
    setMusicChannelVolume(oldMusicCHN, v, oldPer);
    setMusicChannelVolume(newMusicCHN, v, newPer);
  }
  if (v == 0) {
    if (plat::channelPlaying(oldMusicCHN)) plat::stopChannel(oldMusicCHN);
    release(newMusicCHN);  // the current track stays remembered
  }
  musicVol = v;
  return 0;
}
