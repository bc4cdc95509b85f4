/*
 * Turns WAV and Ogg Vorbis data held in memory into interleaved 16-bit stereo, whole or piece by
 * piece. OggStream feeds libvorbisfile from a shared buffer through callbacks; decodeOgg runs such
 * a stream to its end, while probeOgg reads only the rate and length. decodeWav walks the chunks
 * itself, and resample brings decoded sound to another rate. Unusable input gives an empty
 * optional or a null stream, and the limits on rate and length bound what a file can make the
 * decoders allocate.
 */
#include "platform/audio_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace plat::audio {
namespace {

// Built byte by byte, so neither the machine's byte order nor the alignment of `p` matters. The
// casts come before the shifts, as a top byte of 128 or more would not fit a signed int.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool realRate(long rate) { return rate >= kMinFileRate && rate <= kMaxFileRate; }

// Vorbis reads through these callbacks from a memory buffer, so a streamed
// sound never goes back to the disk while it plays.
struct MemoryReader {
  // Keeps the file's bytes alive for as long as the decoder may read them.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  size_t pos = 0;
};

// Returns whole items, as fread does: with 100 bytes left, a request for 8500 items of size 1
// gives 100, and the next gives 0, which means the end. memSeek keeps pos within the size, so
// `left` cannot wrap.
size_t memRead(void* ptr, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  const size_t left = r->bytes->size() - r->pos;
  const size_t n = std::min(count, left / size);
  std::memcpy(ptr, r->bytes->data() + r->pos, n * size);
  r->pos += n * size;
  return n;
}

// The end itself is a valid target, since libvorbisfile seeks there to find the length. A refused
// seek leaves the position as it was.
int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r->pos);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r->bytes->size());
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
  r->pos = static_cast<size_t>(target);
  return 0;
}

long memTell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// No close callback: the buffer belongs to the reader's shared pointer.
const ov_callbacks kMemoryCallbacks = {memRead, memSeek, nullptr, memTell};

// Appends ov_read output (interleaved, `channels` wide) as stereo.
void appendStereo(std::vector<int16_t>& out, const int16_t* in, int frames, int channels) {
  for (int i = 0; i < frames; ++i) {
    const int16_t* f = in + static_cast<ptrdiff_t>(i) * channels;
    if (channels == 1) {
      out.push_back(f[0]);
      out.push_back(f[0]);
    } else {
      // Vorbis orders three or more channels left, centre, right.
      out.push_back(f[0]);
      out.push_back(channels >= 3 ? f[2] : f[1]);
    }
  }
}

}  // namespace

// libvorbisfile keeps the address of `reader`, so the two live together on the heap and must not
// be moved. The destructor's body runs before the members go, so ov_clear still finds the reader
// intact.
struct OggStream::State {
  MemoryReader reader;
  OggVorbis_File file;
  bool opened = false;
  std::vector<int16_t> scratch;
  ~State() {
    if (opened) ov_clear(&file);
  }
};

std::unique_ptr<OggStream> OggStream::open(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes) return nullptr;
  std::unique_ptr<OggStream> stream(new OggStream());
  stream->state_ = std::make_unique<State>();
  State& s = *stream->state_;
  s.reader.bytes = std::move(bytes);
  if (ov_open_callbacks(&s.reader, &s.file, nullptr, 0, kMemoryCallbacks) != 0) return nullptr;
  // Set before the checks below, so that their early returns also release the decoder.
  s.opened = true;
  const vorbis_info* info = ov_info(&s.file, -1);
  if (!info || info->channels < 1 || !realRate(info->rate)) return nullptr;
  return stream;
}

OggStream::~OggStream() = default;

// ov_read gives at most about one packet at a time, hence the loop. Its result is in bytes: 4096
// bytes of stereo are 1024 frames. Up to 15 gaps are skipped in one call; the sixteenth, an error
// or the end of the data stops it, and the frames already appended still count. 0 means nothing
// more was had.
int OggStream::read(std::vector<int16_t>& out, int maxFrames) {
  State& s = *state_;
  int total = 0;
  int holes = 0;
  while (total < maxFrames) {
    const vorbis_info* info = ov_info(&s.file, -1);
    const int channels = info ? std::max(1, info->channels) : 1;
    s.scratch.resize(static_cast<size_t>(maxFrames - total) * channels);
    int section = 0;
    const long got =
        ov_read(&s.file, reinterpret_cast<char*>(s.scratch.data()),
                static_cast<int>(s.scratch.size() * sizeof(int16_t)), 0, 2, 1, &section);
    if (got == OV_HOLE && ++holes < 16) continue;  // a gap in the data: go on after it
    if (got <= 0) break;
    // The link just read may have its own channel count.
    const vorbis_info* linkInfo = ov_info(&s.file, section);
    const int linkChannels = linkInfo ? std::max(1, linkInfo->channels) : channels;
    const int frames = static_cast<int>(got / static_cast<long>(sizeof(int16_t) * linkChannels));
    appendStereo(out, s.scratch.data(), frames, linkChannels);
    total += frames;
  }
  return total;
}

bool OggStream::seek(int64_t frame) { return ov_pcm_seek(&state_->file, frame) == 0; }

int OggStream::rate() const {
  const vorbis_info* info = ov_info(&state_->file, -1);
  return info ? static_cast<int>(info->rate) : 0;
}

// Decodes no sound, only headers and positions. The length comes back negative when it cannot be
// told, which leaves the result empty.
std::optional<OggInfo> probeOgg(const std::vector<uint8_t>& bytes) {
  auto shared = std::make_shared<const std::vector<uint8_t>>(bytes);
  MemoryReader reader{shared, 0};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, kMemoryCallbacks) != 0) return std::nullopt;
  std::optional<OggInfo> result;
  const vorbis_info* info = ov_info(&file, -1);
  const ogg_int64_t frames = ov_pcm_total(&file, -1);
  if (info && realRate(info->rate) && info->channels > 0 && frames >= 0) {
    result = OggInfo{static_cast<int>(info->rate), static_cast<int64_t>(frames)};
  }
  ov_clear(&file);
  return result;
}

std::optional<Pcm> decodeOgg(const std::vector<uint8_t>& bytes) {
  auto shared = std::make_shared<const std::vector<uint8_t>>(bytes);
  const auto info = probeOgg(bytes);
  auto stream = OggStream::open(shared);
  if (!info || !stream) return std::nullopt;
  Pcm pcm;
  pcm.rate = stream->rate();
  // Packets of a few bytes can each give thousands of frames: stop at what
  // the file declares.
  const int64_t limit = std::min<int64_t>(info->frames + pcm.rate,
                                          static_cast<int64_t>(kMaxDecodedSeconds) * pcm.rate);
  // The limit allows one second beyond the declared length: 88200 frames at 44100 may grow to
  // 132300, if the overall cap is not lower. Going past it rejects the file instead of cutting it
  // short.
  while (stream->read(pcm.samples, 4096) > 0) {
    if (pcm.frames() > limit) return std::nullopt;
  }
  return pcm;
}

std::optional<Pcm> decodeWav(const std::vector<uint8_t>& bytes) {
  const size_t n = bytes.size();
  const uint8_t* b = bytes.data();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  int channels = 0;
  int rate = 0;
  int bits = 0;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // Unknown chunks are skipped. The walk stops at the first data chunk, so the format has to come
  // before it.
  while (pos + 8 <= n) {
    const uint8_t* chunk = b + pos;
    const size_t size = le32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = std::min(size, n - body);  // a cut-off file keeps what it has
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) return std::nullopt;
      int format = le16(chunk + 8);
      channels = le16(chunk + 10);
      rate = static_cast<int>(le32(chunk + 12));
      bits = le16(chunk + 22);
      if (format == 0xFFFE && available >= 26) format = le16(chunk + 8 + 24);  // extensible
      if (format != 1) return std::nullopt;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = b + body;
      dataSize = available;
      break;
    }
    // An oversized chunk has nothing after it, and stopping here also keeps `pos` from running
    // past the end.
    if (size > n - body) break;
    pos = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat || !data) return std::nullopt;
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return std::nullopt;
  if (!realRate(rate)) return std::nullopt;

  const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  // A last partial frame is dropped: 10 bytes of 16-bit stereo make 2 frames. The length is
  // checked before anything is allocated for the samples.
  const size_t frames = dataSize / frameBytes;
  if (frames > static_cast<size_t>(kMaxDecodedSeconds) * static_cast<size_t>(rate))
    return std::nullopt;
  Pcm pcm;
  pcm.rate = rate;
  pcm.samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* f = data + i * frameBytes;
    int16_t s[2];
    for (int c = 0; c < channels; ++c) {
      // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      s[c] = bits == 8 ? static_cast<int16_t>((f[c] - 128) * 256)
                       : static_cast<int16_t>(le16(f + 2 * c));
    }
    pcm.samples[2 * i] = s[0];
    pcm.samples[2 * i + 1] = channels == 2 ? s[1] : s[0];
  }
  return pcm;
}

// Blends linearly between neighbouring frames. Three frames from 22050 to 44100 give six, read at
// steps of 0.5; the last one, at 2.5, has no right-hand neighbour, so k1 stays at 2 and the final
// frame is held. Sound that is not empty keeps at least one frame.
Pcm resample(const Pcm& in, int rate) {
  if (in.rate == rate || in.rate <= 0 || rate <= 0) {
    Pcm copy = in;
    copy.rate = rate > 0 ? rate : in.rate;
    return copy;
  }
  const int64_t inFrames = in.frames();
  Pcm out;
  out.rate = rate;
  if (inFrames == 0) return out;
  const int64_t outFrames = std::max<int64_t>(1, (inFrames * rate + in.rate / 2) / in.rate);
  out.samples.resize(static_cast<size_t>(outFrames) * 2);
  const double step = static_cast<double>(in.rate) / rate;
  for (int64_t i = 0; i < outFrames; ++i) {
    const double p = i * step;
    const int64_t k = std::min<int64_t>(static_cast<int64_t>(p), inFrames - 1);
    const int64_t k1 = std::min<int64_t>(k + 1, inFrames - 1);
    const double f = p - static_cast<double>(k);
    for (int c = 0; c < 2; ++c) {
      const double a = in.samples[static_cast<size_t>(k * 2 + c)];
      const double z = in.samples[static_cast<size_t>(k1 * 2 + c)];
      out.samples[static_cast<size_t>(i * 2 + c)] = static_cast<int16_t>(a + (z - a) * f);
    }
  }
  return out;
}

}  // namespace plat::audio
