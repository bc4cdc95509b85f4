/*
 * Turns the sound catalogue into shared clip and track objects, loads them and plays the effects.
 * `setup` builds the lists but loads only the effects, so `_setupExctMusic` and
 * `_setupExctComments` must run before a track or a comment category can be heard. An effect
 * request goes from an id through `findById` to a `TSoundData`, which starts a channel in one of
 * its own slots. `update` then moves the music fades, frees the slots that ended and feeds the
 * comment queue.
 */
#include "sound/globalsnd.h"

#include <algorithm>

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shellbase/options.h"

TGlobalSnd globalSnd;

namespace {

const char* const kCatalogue = "data/globalSnd.dat";

// Reads one list of the catalogue: `read` gets the file and the key prefix
// ("globalSnd::<group><i>::") of each entry the file holds, by number.
template <class F>
void forEachEntry(const char* countKey, const char* group, F&& read) {
  auto file = loadVCMFile(kCatalogue);
  const std::string itemPath = std::string("globalSnd::") + group;
  // For the group "snd", entry 3 gets the prefix "globalSnd::snd3::", so its id is read from
  // "globalSnd::snd3::id".
  for (int i : numberedItems(*file, std::string("globalSnd::") + countKey, itemPath, true))
    read(*file, itemPath + std::to_string(i) + "::");
}

// Searches in list order: of two entries with the same id the first wins, and an unknown id gives
// null, which the play methods take as nothing to play.
template <class T>
std::shared_ptr<T> findById(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
  for (const auto& entry : list)
    if (entry && utf8::equalsNoCase(entry->id, id)) return entry;
  return nullptr;
}

// Cue, volume, resume: every sound of the manager starts this way.
plat::ChannelPtr start(const plat::SoundPtr& sound, float volume) {
  plat::ChannelPtr channel = plat::cueSound(sound);
  // Set between cue and resume, so the sound is not first heard at another volume.
  plat::setChannelVolume(channel, volume);
  plat::resumeChannel(channel);
  return channel;
}

}  // namespace

// ---------------------------------------------------------------- TSoundData

int TSoundData::playWithRate(int n) {
  if (n > 25) n = 25;
  if (n < 0) n = 1;
  // The steps of `start` written out, because the rate too has to be set before the channel
  // resumes. The handle is not kept, so `update` and `reset` never touch this channel.
  plat::ChannelPtr channel = plat::cueSound(snd);
  plat::setChannelVolume(channel, options.soundVol);
  plat::setChannelRate(channel, static_cast<float>(n) / 25.0f);
  plat::resumeChannel(channel);
  return 0;
}

int TSoundData::playMe() {
  for (auto& slot : chn) {
    // A filled slot proves that the sound was loaded once, so a missing sound shows at the first
    // empty slot, and the request ends there with a message.
    if (!slot && !snd) {
      plat::print("NO SOUND : " + url + " id: '" + id + "'");
      return 0;
    }
    if (!slot || !plat::channelPlaying(slot)) {
      // Dropping the old handle frees its channel.
      slot = start(snd, options.soundVol);
      return 1;
    }
  }
  return 0;  // six play: dropped, nothing cut
}

int TSoundData::update() {
  // `playMe` would reuse an ended slot anyway; clearing it here lets the channel go without
  // waiting for the next request.
  for (auto& slot : chn)
    if (slot && !plat::channelPlaying(slot)) slot = nullptr;
  return 0;
}

// ---------------------------------------------------------------- catalogue

void TGlobalSnd::setup() {
  _setupMusic();
  _setupComments();
  _setupSounds();
}

int TGlobalSnd::_setupMusic() {
  musics.clear();
  forEachEntry("musics", "music", [this](const TVCMFile& file, const std::string& key) {
    auto music = std::make_shared<TMusicData>();
    music->id = file.getString(key + "id");
    // Only exactly 1 loops when the track is loaded; 0.9 is cut to 0 and plays once.
    music->loop = truncInt(file.getFloat(key + "loop"));
    music->url = file.getString(key + "url");
    if (plat::fileType(music->url) == plat::FileType::None)
      plat::notify("NO FILE: " + music->url, false);
    // Added even when the file is missing: `_setupExctMusic` and `playLevelMusic` choose tracks by
    // position, and a gap would shift every later number.
    musics.push_back(music);
  });
  return 0;
}

int TGlobalSnd::_setupComments() {
  comments.clear();
  // A catalogue read again replaces the categories rather than doubling them.
  for (auto* list : {&goodFeedbacks, &badFeedbacks, &neutralFeedbacks, &beginFeedbacks,
                     &introFeedbacks, &goalFeedbacks})
    list->clear();
  forEachEntry("comments", "com", [this](const TVCMFile& file, const std::string& key) {
    auto clip = std::make_shared<TSoundData>();
    clip->id = file.getString(key + "id");
    clip->url = file.getString(key + "url");
    clip->typ = utf8::upper(file.getString(key + "typ"));
    // The same object also goes into exactly one category list below, so loading it through its
    // category loads it here too.
    comments.push_back(clip);
    if (clip->typ == "BAD") {
      badFeedbacks.push_back(clip);
    } else if (clip->typ == "NEUTRAL") {
      neutralFeedbacks.push_back(clip);
    } else if (clip->typ == "BEGIN") {
      beginFeedbacks.push_back(clip);
    } else if (clip->typ == "INTRO") {
      introFeedbacks.push_back(clip);
    } else if (clip->typ == "GOAL") {
      goalFeedbacks.push_back(clip);
    } else {
      // An empty or unknown category counts as good.
      goodFeedbacks.push_back(clip);
    }
  });
  return 0;
}

int TGlobalSnd::_setupSounds() {
  sounds.clear();
  forEachEntry("sounds", "snd", [this](const TVCMFile& file, const std::string& key) {
    auto effect = std::make_shared<TSoundData>();
    effect->id = file.getString(key + "id");
    effect->url = file.getString(key + "url");
    sounds.push_back(effect);
  });
  // Decoding every effect is most of the loading's time: done side by side.
  // A failure shows at each request.
  std::vector<std::string> paths;
  for (const auto& effect : sounds) paths.push_back(effect->url);
  const std::vector<plat::SoundPtr> loaded = plat::loadSounds(paths);
  // Relies on one result per path, in the order of the paths. A null result stays in the effect,
  // and `playMe` reports it.
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i]->snd = loaded[i];
  return 0;
}

int TGlobalSnd::_setupExctMusic(int n) {
  // Numbers start at 1: with three tracks, 1 to 3 load entries 0 to 2, and 0 or 4 does nothing.
  if (n < 1 || n > static_cast<int>(musics.size())) return 0;
  const auto& music = musics[static_cast<size_t>(n - 1)];
  const std::string type = std::to_string(static_cast<int>(plat::fileType(music->url)));
  plat::print("FILETYPE : " + type + "  FILE : " + music->url);
  music->snd = plat::loadSound(music->url, music->loop == 1);
  if (!music->snd) plat::notify("NIE UDALO SIE ZALADOWAC: " + music->url + " FILETYPE : " + type);
  return 0;
}

// Has to run before the category's comments are due: `getNextComment` drops a queued clip that has
// no sound.
int TGlobalSnd::_setupExctComments(int category) {
  const TSoundList* list = &goodFeedbacks;
  switch (category) {
    case 2:
      list = &badFeedbacks;
      break;
    case 3:
      list = &neutralFeedbacks;
      break;
    case 4:
      list = &beginFeedbacks;
      break;
    case 5:
      list = &introFeedbacks;
      break;
    case 6:
      list = &goalFeedbacks;
      break;
    default:
      break;
  }
  // Streamed: a match plays a few of the many clips, one at a time, and
  // decoding them all made the start slow.
  for (const auto& clip : *list) clip->snd = plat::loadSound(clip->url, false, true);
  return 0;
}

TMusicDataPtr TGlobalSnd::getMusicData(const std::string& what) const {
  return findById(musics, what);
}

TSoundDataPtr TGlobalSnd::getSoundData(const std::string& what) const {
  return findById(sounds, what);
}

TSoundDataPtr TGlobalSnd::getCommentData(const std::string& what, const TSoundList* list) const {
  return findById(list ? *list : comments, what);
}

// ---------------------------------------------------------------- effects

int TGlobalSnd::playMySound(const std::string& what) {
  // At volume 0 the effect is not started at all, so it takes no slot and raising the volume later
  // does not bring it in.
  if (options.soundVol == 0 || what.empty()) return 0;
  return playMySound(getSoundData(what));
}

int TGlobalSnd::playMySound(const TSoundDataPtr& what) {
  if (options.soundVol == 0 || !what) return 0;
  return what->playMe();
}

int TGlobalSnd::click() { return playMySound("click-" + std::to_string(plat::rand(1, 2))); }

int TGlobalSnd::over() { return 0; }

int TGlobalSnd::playSequence(int) { return 0; }

// Effects read `soundVol` when they start, so nothing is kept here.
int TGlobalSnd::setSoundVol(float) { return 0; }

// ---------------------------------------------------------------- frame step

void TGlobalSnd::update() {
  _updateMusic();
  for (const auto& effect : sounds) effect->update();
  _updateComment();
}

int TGlobalSnd::pauseSounds() {
  for (const auto* channel : {&newMusicCHN, &oldMusicCHN, &commentChn})
    if (*channel) plat::pauseChannel(*channel);
  return 0;
}

int TGlobalSnd::resumeSounds() {
  for (const auto* channel : {&newMusicCHN, &oldMusicCHN, &commentChn})
    if (*channel) plat::resumeChannel(*channel);
  return 0;
}

void TGlobalSnd::reset() {
  for (const auto& effect : sounds) effect->chn = {};
  // With `newMusicData` cleared as well, `playMusicBack` has no track to return to until
  // `playMyMusic` starts one.
  newMusicCHN = oldMusicCHN = commentChn = nullptr;
  newMusicData = oldMusicData = nullptr;
  comList.clear();
  // Zero lets the next spaced comment request through without the ten-second wait.
  commentTime = 0;
}
