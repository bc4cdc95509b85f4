/*
 * Loads sounds, plays them through channels and mixes the active channels into 16-bit stereo. A
 * Sound is shared data, decoded or still compressed, while each Channel keeps its own position,
 * settings and decoder. cueSound registers a paused channel, resumeChannel sets it going, and
 * mixAudio or advanceAudio moves it on until it ends. One mutex guards the channel list and the
 * state of registered channels, since the game and the audio callback both use them.
 */
#include "platform/audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio_decode.h"
#include "platform/files.h"
#include "platform/mixer.h"

namespace plat {

using detail::kMixRate;

// Sounds longer than this are kept compressed and decoded while they play.
constexpr double kStreamSeconds = 10.0;
// Frames a streamed channel decodes at a time.
constexpr int kChunkFrames = 4096;

// Loading fills either pcm or ogg, not both, and frame() picks its path by that. The data is const
// and shared, so several channels can play one sound at once.
class Sound {
 public:
  bool loop = false;
  int rate = kMixRate;  // frames per second of the data below
  int64_t frames = 0;
  std::shared_ptr<const std::vector<int16_t>> pcm;  // decoded sounds: stereo at kMixRate
  std::shared_ptr<const std::vector<uint8_t>> ogg;  // streamed sounds: the file itself
};

class Channel {
 public:
  explicit Channel(SoundPtr s) : sound(std::move(s)) {}

  SoundPtr sound;
  double pos = 0;  // in frames of the sound's data
  float volume = 1;
  float rate = 1;
  float pan = 0;
  bool paused = true;
  bool stopped = false;
  bool ended = false;

  // Streaming: decoded frames [bufferStart, bufferStart + buffer.size() / 2).
  std::unique_ptr<audio::OggStream> stream;
  std::vector<int16_t> buffer;
  int64_t bufferStart = 0;
  bool streamBroken = false;

  bool active() const { return !paused && !stopped && !ended; }

  void finish() {
    ended = true;
    stream.reset();
    buffer = {};
  }

  // Moves on by `outFrames` output frames; loops or ends at the sound's end.
  void advance(double outFrames) {
    // The step scales by the sound's own rate: data at half of kMixRate, played at rate 2, moves
    // one data frame per output frame. A loop keeps the overshoot, so position 2300 in a sound of
    // 1000 frames becomes 300.
    pos += outFrames * rate * sound->rate / kMixRate;
    if (pos < static_cast<double>(sound->frames)) return;
    if (sound->loop && sound->frames > 0) {
      pos = std::fmod(pos, static_cast<double>(sound->frames));
    } else {
      finish();
    }
  }

  // One stereo frame of the sound's data; silence when it cannot be had.
  void frame(int64_t k, int16_t& left, int16_t& right) {
    left = right = 0;
    if (k < 0 || k >= sound->frames) return;
    if (sound->pcm) {
      left = (*sound->pcm)[static_cast<size_t>(k * 2)];
      right = (*sound->pcm)[static_cast<size_t>(k * 2 + 1)];
      return;
    }
    if (!stream || streamBroken) return;
    int64_t have = static_cast<int64_t>(buffer.size() / 2);
    // A loop start that is still in the buffer needs no seek. A failed seek silences the channel
    // for good, yet its position still moves on, so it ends on time.
    if (k < bufferStart || k > bufferStart + have + kChunkFrames) {
      // Backwards (a loop) or far ahead (skipped without mixing): seek
      // rather than decode everything in between.
      if (!stream->seek(k)) {
        streamBroken = true;
        return;
      }
      buffer.clear();
      bufferStart = k;
      have = 0;
    }
    while (k >= bufferStart + have) {
      // Above 16384 buffered frames, all but the newest 4096 go, which bounds the memory of a long
      // stream. The kept part still holds the frame before k, which mixInto asks for again when
      // the position moves by less than one frame.
      if (have > 4 * kChunkFrames) {
        const int64_t drop = have - kChunkFrames;
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(drop * 2));
        bufferStart += drop;
        have -= drop;
      }
      const int got = stream->read(buffer, kChunkFrames);
      if (got <= 0) return;  // the data ends before its stated length
      have += got;
    }
    left = buffer[static_cast<size_t>((k - bufferStart) * 2)];
    right = buffer[static_cast<size_t>((k - bufferStart) * 2 + 1)];
  }

  // Pan only lowers the far side: at -0.5 the left gain stays at the volume and the right one is
  // halved. Fractional positions blend two neighbours, so 100 and 200 at 0.25 give 125. active()
  // is tested for each frame because advance() may end the sound midway.
  void mixInto(int32_t* acc, int frames) {
    const float gainL = volume * std::min(1.0f, 1.0f - pan);
    const float gainR = volume * std::min(1.0f, 1.0f + pan);
    for (int i = 0; i < frames && active(); ++i) {
      const int64_t k = static_cast<int64_t>(pos);
      const float f = static_cast<float>(pos - static_cast<double>(k));
      int16_t l0, r0, l1, r1;
      frame(k, l0, r0);
      if (k + 1 < sound->frames) {
        frame(k + 1, l1, r1);
      } else {
        l1 = l0, r1 = r0;
      }
      acc[2 * i] += static_cast<int32_t>((l0 + (l1 - l0) * f) * gainL);
      acc[2 * i + 1] += static_cast<int32_t>((r0 + (r1 - r0) * f) * gainR);
      advance(1);
    }
  }
};

namespace {

// The channels the mixer sees. It holds weak references only, so a channel
// nobody holds any more is gone from the mix. Never destroyed: the audio
// thread of the window backend may still run while statics are torn down.
struct Mixer {
  std::mutex mutex;
  std::vector<std::weak_ptr<Channel>> channels;
  std::vector<int32_t> accumulator;
};

Mixer& mixer() {
  static Mixer* m = new Mixer;
  return *m;
}

// The caller holds the mutex.
void prune(Mixer& m) {
  std::erase_if(m.channels, [](const std::weak_ptr<Channel>& w) { return w.expired(); });
}

// Resampling once at loading means that playing at rate 1 steps through whole frames, with nothing
// to blend.
SoundPtr decodedSound(audio::Pcm pcm, bool loop) {
  auto sound = std::make_shared<Sound>();
  audio::Pcm atMixRate = audio::resample(pcm, kMixRate);
  sound->loop = loop;
  sound->rate = kMixRate;
  sound->frames = atMixRate.frames();
  sound->pcm = std::make_shared<const std::vector<int16_t>>(std::move(atMixRate.samples));
  return sound;
}

// The mutex is not recursive, so `f` must not call any function here that locks it again.
template <typename F>
void withChannel(const ChannelPtr& channel, F&& f) {
  if (!channel) return;
  std::lock_guard<std::mutex> lock(mixer().mutex);
  f(*channel);
}

// The leading four bytes choose the decoder, whatever the file is called. WAV is decoded whole
// even with `streamed` set. An Ogg file of 441000 frames at 44100 lasts exactly 10 seconds and is
// still decoded; one frame more and it is streamed.
SoundPtr soundFromBytes(std::optional<std::vector<uint8_t>> bytes, bool loop, bool streamed) {
  if (!bytes || bytes->size() < 4) return nullptr;
  if (std::memcmp(bytes->data(), "RIFF", 4) == 0) {
    auto pcm = audio::decodeWav(*bytes);
    return pcm ? decodedSound(std::move(*pcm), loop) : nullptr;
  }
  if (std::memcmp(bytes->data(), "OggS", 4) != 0) return nullptr;
  const auto info = audio::probeOgg(*bytes);
  if (!info) return nullptr;
  if (!streamed && static_cast<double>(info->frames) / info->rate <= kStreamSeconds) {
    auto pcm = audio::decodeOgg(*bytes);
    return pcm ? decodedSound(std::move(*pcm), loop) : nullptr;
  }
  auto sound = std::make_shared<Sound>();
  sound->loop = loop;
  sound->rate = info->rate;
  sound->frames = info->frames;
  sound->ogg = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  return sound;
}

}  // namespace

SoundPtr loadSound(const std::string& path, bool loop, bool streamed) {
  return soundFromBytes(loadBytes(path), loop, streamed);
}

std::vector<SoundPtr> loadSounds(const std::vector<std::string>& paths) {
  std::vector<std::optional<std::vector<uint8_t>>> files;
  files.reserve(paths.size());
  for (const std::string& path : paths) files.push_back(loadBytes(path));
  std::vector<SoundPtr> sounds(paths.size());
  // Each index is handed out once, so no two workers touch the same file or result and the results
  // need no lock. They keep the order of `paths`, whichever finishes first.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++)
      sounds[i] = soundFromBytes(std::move(files[i]), false, false);
  };
  // hardware_concurrency() may return 0, hence the floor of one. This thread is one of the
  // workers: three paths on eight cores start two extra threads, and an empty list starts none.
  const size_t workers =
      std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), paths.size());
  std::vector<std::thread> threads;
  for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return sounds;
}

// Length at normal speed, rounded down: 22050 frames at 44100 give 500.
int soundLength(const SoundPtr& sound) {
  if (!sound || sound->rate <= 0) return 0;
  return static_cast<int>(sound->frames * 1000 / sound->rate);
}

ChannelPtr cueSound(const SoundPtr& sound) {
  if (!sound) return nullptr;
  auto channel = std::make_shared<Channel>(sound);
  if (sound->ogg) {
    channel->stream = audio::OggStream::open(sound->ogg);  // decoder setup off the audio thread
    // The channel is still handed out; it plays silence for the sound's length.
    if (!channel->stream) channel->streamBroken = true;
  }
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  prune(m);
  m.channels.push_back(channel);
  return channel;
}

ChannelPtr playSound(const SoundPtr& sound) {
  ChannelPtr channel = cueSound(sound);
  resumeChannel(channel);
  return channel;
}

void setChannelVolume(const ChannelPtr& channel, float volume) {
  if (std::isnan(volume)) volume = 0;
  withChannel(channel, [&](Channel& c) { c.volume = std::clamp(volume, 0.0f, 1.0f); });
}

// std::clamp lets a NaN through, so it is turned away first and the old rate stays. At rate 0 the
// channel stands still but counts as playing.
void setChannelRate(const ChannelPtr& channel, float rate) {
  if (std::isnan(rate)) return;
  withChannel(channel, [&](Channel& c) { c.rate = std::clamp(rate, 0.0f, 64.0f); });
}

void setChannelPan(const ChannelPtr& channel, float pan) {
  if (std::isnan(pan)) return;
  withChannel(channel, [&](Channel& c) { c.pan = std::clamp(pan, -1.0f, 1.0f); });
}

void resumeChannel(const ChannelPtr& channel) {
  withChannel(channel, [](Channel& c) { c.paused = false; });
}

void pauseChannel(const ChannelPtr& channel) {
  withChannel(channel, [](Channel& c) { c.paused = true; });
}

// Final: resumeChannel clears only `paused`, so a stopped channel does not start again. The
// decoder and buffer are freed now, even while handles remain.
void stopChannel(const ChannelPtr& channel) {
  withChannel(channel, [](Channel& c) {
    c.stopped = true;
    c.stream.reset();
    c.buffer = {};
  });
}

bool channelPlaying(const ChannelPtr& channel) {
  bool playing = false;
  withChannel(channel, [&](Channel& c) { playing = c.active(); });
  return playing;
}

// True for a channel just cued, false once it is stopped or has ended.
bool channelPaused(const ChannelPtr& channel) {
  bool paused = false;
  withChannel(channel, [&](Channel& c) { paused = c.paused && !c.stopped && !c.ended; });
  return paused;
}

float channelVolume(const ChannelPtr& channel) {
  float volume = 0;
  withChannel(channel, [&](Channel& c) { volume = c.volume; });
  return volume;
}

float channelRate(const ChannelPtr& channel) {
  float rate = 0;
  withChannel(channel, [&](Channel& c) { rate = c.rate; });
  return rate;
}

namespace detail {

// Channels are summed in 32 bits and clamped once at the end, so two samples of 20000 give 32767
// instead of wrapping round. The lock is held for the whole mix, stream decoding included, and
// calls from the game wait for it.
void mixAudio(int16_t* out, int frames) {
  if (frames <= 0) return;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.accumulator.assign(static_cast<size_t>(frames) * 2, 0);
  for (const auto& weak : m.channels) {
    // A handle dropped meanwhile by the game frees the channel here, when
    // this reference goes; its destructor takes no lock.
    if (ChannelPtr channel = weak.lock(); channel && channel->active()) {
      channel->mixInto(m.accumulator.data(), frames);
    }
  }
  for (size_t i = 0; i < m.accumulator.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp(m.accumulator[i], -32768, 32767));
  }
  prune(m);
}

// Moves positions in one jump and decodes nothing. A stream left behind this way catches up in
// frame() if it is mixed later.
void advanceAudio(int frames) {
  if (frames <= 0) return;
  Mixer& m = mixer();
  std::lock_guard<std::mutex> lock(m.mutex);
  for (const auto& weak : m.channels) {
    if (ChannelPtr channel = weak.lock(); channel && channel->active()) channel->advance(frames);
  }
  prune(m);
}

}  // namespace detail
}  // namespace plat
