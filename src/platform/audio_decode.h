#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Decoding of sound files into 16-bit stereo PCM, for audio.cpp. The codec
// libraries stay inside audio_decode.cpp.
namespace plat::audio {

// Interleaved stereo int16 frames at `rate` frames per second.
struct Pcm {
  int rate = 0;
  std::vector<int16_t> samples;
  int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// The sample rates a sound file may declare. Outside them it is refused: a
// file claiming 1 Hz would grow 44 100 times when brought to the mixer's rate.
constexpr int kMinFileRate = 8000;
constexpr int kMaxFileRate = 192000;
// A sound decoded whole is at most this long; longer sounds are streamed
// (Ogg) or refused (WAV), so a small hostile file cannot take gigabytes.
constexpr int kMaxDecodedSeconds = 600;

// RIFF WAVE with PCM 8-bit (unsigned) or 16-bit samples, mono or stereo, at
// a rate of the range above. Nothing for anything else or a broken file.
std::optional<Pcm> decodeWav(const std::vector<uint8_t>& bytes);

// A whole Ogg Vorbis file at once. Nothing for a broken file, a rate outside
// the range, or one that decodes to more than it declares (a second of
// slack) or to more than kMaxDecodedSeconds.
std::optional<Pcm> decodeOgg(const std::vector<uint8_t>& bytes);

// Format of an Ogg Vorbis file without decoding it; nothing for a rate
// outside the range.
struct OggInfo {
  int rate = 0;
  int64_t frames = 0;  // at `rate`
};
std::optional<OggInfo> probeOgg(const std::vector<uint8_t>& bytes);

// A streaming decoder over Ogg Vorbis bytes shared with the sound, so each
// playing channel decodes at its own position.
class OggStream {
 public:
  // Null when the bytes do not open as Ogg Vorbis or declare a rate outside
  // the range.
  static std::unique_ptr<OggStream> open(std::shared_ptr<const std::vector<uint8_t>> bytes);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Up to `maxFrames` stereo frames appended to `out`; 0 at the end or on error.
  int read(std::vector<int16_t>& out, int maxFrames);
  bool seek(int64_t frame);
  int rate() const;  // frames per second of the stream

 private:
  OggStream() = default;
  struct State;
  std::unique_ptr<State> state_;
};

// Linear-interpolation resampling of stereo PCM to `rate`.
Pcm resample(const Pcm& in, int rate);

}  // namespace plat::audio
