/*
 * Checks loading, playback control and mixing of sounds by reading the samples the mixer puts out.
 * WAV files are built byte by byte in memory, written to a temporary directory and loaded through
 * the public calls; the Ogg tones come from the test data. Tests then move time on with mix(),
 * which returns the samples, or with advanceAudio(), which only skips ahead. Both move every
 * playing channel, so the frames used up earlier in a test count towards the end of its sounds. A
 * channel is heard only while its handle is held.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;
using plat::detail::kMixRate;

// Masking after the shift writes negative samples as two's complement: -8000 is 0xE0C0 and goes
// out as C0, E0.
void put16le(Bytes& b, int v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32le(Bytes& b, uint32_t v) {
  put16le(b, static_cast<int>(v & 0xFFFF));
  put16le(b, static_cast<int>(v >> 16));
}

// A PCM WAV whose every frame holds `frame` (one value per channel).
Bytes wav(int rate, int bits, const std::vector<int>& frame, int frames) {
  const int channels = static_cast<int>(frame.size());
  Bytes data;
  for (int i = 0; i < frames; ++i) {
    for (int v : frame) {
      // 8-bit WAV samples are unsigned with silence at 128, so the caller passes 0 to 255 here:
      // 192 should decode to (192 - 128) * 256 = 16384. 16-bit samples are signed.
      if (bits == 8) {
        data.push_back(static_cast<unsigned char>(v));
      } else {
        put16le(data, v);
      }
    }
  }
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  put32le(b, static_cast<uint32_t>(36 + data.size()));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
  // The format chunk's 16 bytes start at offset 20, with the format tag at 20, the channel count
  // at 22 and the bits per sample at 34. MissingOrBrokenFilesGiveNull patches those offsets, so
  // the header's layout must not move.
  put32le(b, 16);
  put16le(b, 1);
  put16le(b, channels);
  put32le(b, static_cast<uint32_t>(rate));
  // The product is taken in 64 bits because the rate test passes values whose product does not fit
  // an int; the cast then keeps the low 32 bits.
  put32le(b, static_cast<uint32_t>(static_cast<int64_t>(rate) * channels * bits / 8));
  put16le(b, channels * bits / 8);
  put16le(b, bits);
  for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
  put32le(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// A file that cannot be opened gives an empty vector, which withOggRate() passes on as empty and
// its caller asserts against.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The Ogg file with the sample rate of its Vorbis identification header
// replaced, the page's checksum made right again.
Bytes withOggRate(Bytes ogg, uint32_t rate) {
  const std::string id = "\x01vorbis";
  const auto at = std::search(ogg.begin(), ogg.end(), id.begin(), id.end());
  if (at == ogg.end()) return {};
  // The marker is 7 bytes (the packet type and "vorbis"), the version 4 and the channel count 1,
  // so the rate starts 12 bytes after the match.
  const size_t pos = static_cast<size_t>(at - ogg.begin()) + 12;  // behind version and channels
  for (int i = 0; i < 4; ++i) ogg[pos + i] = static_cast<unsigned char>(rate >> (8 * i));
  // The first page holds the header: 27 bytes, the segment table, the segments.
  size_t length = 27 + ogg[26];
  // Each segment table entry is the length of one segment. A lone 30-byte identification header
  // has one entry, so its page is 27 + 1 + 30 = 58 bytes.
  for (int i = 0; i < ogg[26]; ++i) length += ogg[27 + i];
  // Ogg computes the checksum with its own field set to zero, so the old value has to be cleared
  // before the loop below.
  for (int i = 22; i < 26; ++i) ogg[i] = 0;
  // The Ogg checksum starts at zero, takes the highest bit first and has no final inversion, so
  // the usual zlib CRC-32 would not match. With a wrong checksum the page would be rejected for
  // that and not for its rate.
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= static_cast<uint32_t>(ogg[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) ogg[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
  return ogg;
}

// Returns interleaved stereo: frame n is at 2n (left) and 2n + 1 (right). The buffer starts at a
// loud value, so samples the mixer leaves unwritten cannot pass for silence.
std::vector<int16_t> mix(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0x5555);
  plat::detail::mixAudio(out.data(), frames);
  return out;
}

int peak(const std::vector<int16_t>& s) {
  // Computed in int, where the magnitude of -32768 fits; it would not fit an int16_t.
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// Sign changes of the left channel: twice the frequency per second of sound.
int crossings(const std::vector<int16_t>& s) {
  // Zero counts as positive, so touching it from above is no crossing. A 440 Hz tone gives 880 a
  // second, or 220 in a quarter of a second.
  int n = 0;
  for (size_t i = 2; i < s.size(); i += 2) n += (s[i - 2] < 0) != (s[i] < 0);
  return n;
}

class Audio : public testing::Test {
 protected:
  plat::SoundPtr load(const Bytes& bytes, bool loop = false) {
    // Every call overwrites the same file. Tests that hold two sounds at once, such as
    // SumIsClipped, rely on a loaded WAV no longer needing it.
    dir.write("s.wav", bytes);
    return plat::loadSound(dir / "s.wav", loop);
  }
  // 1000 frames at the mixer's rate of a constant level.
  plat::SoundPtr level(int value, bool loop = false) {
    return load(wav(kMixRate, 16, {value}, 1000), loop);
  }
  TempDir dir;
};

TEST_F(Audio, MissingOrBrokenFilesGiveNull) {
  Bytes good = wav(22050, 16, {0}, 10);
  // The first 36 bytes end exactly where the data chunk would begin, so the format is complete but
  // no samples follow.
  Bytes noData(good.begin(), good.begin() + 36);
  Bytes bits24 = good;
  bits24[34] = 24;
  Bytes threeChannels = good;
  threeChannels[22] = 3;
  Bytes compressed = good;
  compressed[20] = 2;  // ADPCM
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"header only", Bytes(good.begin(), good.begin() + 12)},
      {"no data chunk", noData},
      {"24-bit", bits24},
      {"three channels", threeChannels},
      {"not PCM", compressed},
      {"Ogg signature without a stream", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.bytes), nullptr);
  }
  EXPECT_EQ(plat::loadSound(dir / "missing.ogg"), nullptr);

  // Everything takes null.
  EXPECT_EQ(plat::soundLength(nullptr), 0);
  EXPECT_EQ(plat::cueSound(nullptr), nullptr);
  EXPECT_EQ(plat::playSound(nullptr), nullptr);
  plat::setChannelVolume(nullptr, 1);
  plat::resumeChannel(nullptr);
  plat::stopChannel(nullptr);
  EXPECT_FALSE(plat::channelPlaying(nullptr));
  EXPECT_FALSE(plat::channelPaused(nullptr));
}

TEST_F(Audio, WavFormatsDecodeToTheSameLevels) {
  const struct {
    const char* what;
    int rate, bits;
    std::vector<int> frame;
    int frames;
    int left, right, lengthMs;
  } cases[] = {
      {"16-bit mono", kMixRate, 16, {10000}, 4410, 10000, 10000, 100},
      {"16-bit stereo at 22050", 22050, 16, {8000, -8000}, 22050, 8000, -8000, 1000},
      {"8-bit mono at 11025", 11025, 8, {192}, 11025, 16384, 16384, 1000},
      {"8-bit stereo at 8000", 8000, 8, {0, 255}, 4000, -32768, 32512, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto sound = load(wav(c.rate, c.bits, c.frame, c.frames));
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(plat::soundLength(sound), c.lengthMs, 1);
    // The handle lives for one round of the loop, so the previous case's channel is gone before
    // the next one is mixed.
    auto channel = plat::playSound(sound);
    const auto out = mix(100);
    // Indices 100 and 101 are the two sides of frame 50, well inside the sound; a mono file must
    // reach both sides.
    EXPECT_NEAR(out[100], c.left, 1);
    EXPECT_NEAR(out[101], c.right, 1);
  }
}

TEST_F(Audio, OnlyRealSampleRatesAndBoundedLengthsAreDecoded) {
  // A file claiming 1 Hz would grow 44 100 times on its way to the mixer.
  const struct {
    uint32_t rate;
    bool loads;
  } rates[] = {{1, false},     {7999, false},   {8000, true},        {48000, true},
               {192000, true}, {192001, false}, {4000000000u, false}};
  const Bytes shortOgg = readFile(std::string(VANTORRA_TEST_DATA) + "/tone_short.ogg");
  const Bytes longOgg = readFile(std::string(VANTORRA_TEST_DATA) + "/tone_long.ogg");
  for (const auto& r : rates) {
    SCOPED_TRACE(r.rate);
    // 4000000000 turns negative as an int, but put32le() writes the same 32 bits, so the file
    // still claims the large rate.
    EXPECT_EQ(load(wav(static_cast<int>(r.rate), 16, {100}, 400)) != nullptr, r.loads);
    // Decoded whole and streamed.
    for (const Bytes* ogg : {&shortOgg, &longOgg}) {
      const Bytes patched = withOggRate(*ogg, r.rate);
      ASSERT_FALSE(patched.empty());
      dir.write("s.ogg", patched);
      EXPECT_EQ(plat::loadSound(dir / "s.ogg") != nullptr, r.loads);
    }
  }
  // A WAV longer than ten minutes is not decoded whole.
  EXPECT_EQ(load(wav(8000, 8, {128}, 600 * 8000 + 1)), nullptr);
}

TEST_F(Audio, CuedChannelWaitsPausedUntilResumed) {
  auto channel = plat::cueSound(level(10000));
  EXPECT_FALSE(plat::channelPlaying(channel));
  EXPECT_TRUE(plat::channelPaused(channel));
  // Only 10 of the 1000 frames are mixed at a time, so silence here comes from the pause and not
  // from the sound having ended.
  EXPECT_EQ(peak(mix(10)), 0);

  plat::resumeChannel(channel);
  EXPECT_TRUE(plat::channelPlaying(channel));
  EXPECT_FALSE(plat::channelPaused(channel));
  EXPECT_EQ(peak(mix(10)), 10000);

  plat::pauseChannel(channel);
  EXPECT_FALSE(plat::channelPlaying(channel));
  EXPECT_EQ(peak(mix(10)), 0);
  plat::resumeChannel(channel);
  EXPECT_TRUE(plat::channelPlaying(channel));

  plat::stopChannel(channel);
  EXPECT_FALSE(plat::channelPlaying(channel));
  EXPECT_FALSE(plat::channelPaused(channel));
  plat::resumeChannel(channel);  // a stopped channel stays stopped
  EXPECT_FALSE(plat::channelPlaying(channel));
  EXPECT_EQ(peak(mix(10)), 0);
}

TEST_F(Audio, EndStopsOnceAndLoopsKeepPlaying) {
  auto once = plat::playSound(level(1000));
  auto looped = plat::playSound(level(2000, true));
  // Leaves one frame of the 1000; the two frames skipped next carry the position past the end.
  plat::detail::advanceAudio(999);
  EXPECT_TRUE(plat::channelPlaying(once));
  plat::detail::advanceAudio(2);
  EXPECT_FALSE(plat::channelPlaying(once));
  EXPECT_FALSE(plat::channelPaused(once));
  EXPECT_TRUE(plat::channelPlaying(looped));
  plat::detail::advanceAudio(kMixRate * 60);  // a long jump wraps, it does not end
  EXPECT_TRUE(plat::channelPlaying(looped));
  // Index 9000 is the left side of frame 4500, by which time the 1000-frame loop has wrapped
  // several times within this one block.
  EXPECT_EQ(mix(5000)[9000], 2000);

  // Mixed across its end, a sound falls silent for the rest of the block.
  auto mixed = plat::playSound(level(1000));
  // Without this the loop's 2000 would be added to the samples checked below.
  plat::stopChannel(looped);
  const auto out = mix(1500);
  EXPECT_EQ(out[2 * 990], 1000);
  EXPECT_EQ(out[2 * 1200], 0);
  EXPECT_FALSE(plat::channelPlaying(mixed));
}

TEST_F(Audio, VolumePanAndRate) {
  auto channel = plat::playSound(level(10000));
  // A volume the settings hold as they were read (outside 0..1, or not a
  // number) is heard as the nearest one there is.
  const struct {
    float volume;
    int heard;
  } volumes[] = {{0.5f, 5000}, {3, 10000},        {NAN, 0},       {1.5f, 10000},
                 {-0.25f, 0},  {INFINITY, 10000}, {-INFINITY, 0}, {1, 10000}};
  for (const auto& v : volumes) {
    SCOPED_TRACE(v.volume);
    plat::setChannelVolume(channel, v.volume);
    EXPECT_NEAR(mix(1)[0], v.heard, 1);
    // The channel reports the volume after limiting: 3 reads back as 1, and NAN as 0. The table
    // ends with volume 1 because the pan cases below expect full level.
    EXPECT_EQ(plat::channelVolume(channel), v.heard / 10000.0f);
  }

  const struct {
    float pan;
    int left, right;
  } pans[] = {{-1, 10000, 0}, {0, 10000, 10000}, {1, 0, 10000}, {0.5f, 5000, 10000}};
  // Panning only lowers the far side: at 0.5 the left drops to 1 - 0.5 of its level and the right
  // stays whole, and the centre leaves both at full level.
  for (const auto& p : pans) {
    SCOPED_TRACE(p.pan);
    plat::setChannelPan(channel, p.pan);
    const auto out = mix(1);
    EXPECT_NEAR(out[0], p.left, 1);
    EXPECT_NEAR(out[1], p.right, 1);
  }

  plat::setChannelRate(channel, 2);
  EXPECT_EQ(plat::channelRate(channel), 2.0f);
  plat::detail::advanceAudio(500);  // 1000 frames of sound at double speed (5 mixed above)
  EXPECT_FALSE(plat::channelPlaying(channel));
}

TEST_F(Audio, DroppingTheLastHandleFreesTheChannel) {
  auto sound = level(10000);
  auto kept = plat::playSound(sound);
  auto dropped = plat::playSound(sound);
  EXPECT_EQ(peak(mix(10)), 20000);
  // A weak pointer watches the channel without keeping it alive, so it shows that the mixer holds
  // no lasting reference of its own.
  std::weak_ptr<plat::Channel> watch = dropped;
  dropped.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(peak(mix(10)), 10000);
  EXPECT_TRUE(plat::channelPlaying(kept));
}

TEST_F(Audio, SumIsClipped) {
  auto loud = level(30000);
  auto negative = level(-30000);
  std::vector<plat::ChannelPtr> up = {plat::playSound(loud), plat::playSound(loud)};
  EXPECT_EQ(mix(1)[0], 32767);
  // Drops the positive pair's handles, which silences them; otherwise they would cancel the
  // negative pair and the sum would be 0 instead of -60000 clipped.
  up.clear();
  std::vector<plat::ChannelPtr> down = {plat::playSound(negative), plat::playSound(negative)};
  EXPECT_EQ(mix(1)[0], -32768);
}

TEST_F(Audio, OggDecodedWholeAndStreamed) {
  const struct {
    const char* file;
    int lengthMs;
    bool streamed;  // asked to stream however short
  } cases[] = {{"tone_short.ogg", 500, false},
               {"tone_short.ogg", 500, true},
               {"tone_long.ogg", 11000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << (c.streamed ? " streamed" : ""));
    auto sound = plat::loadSound(std::string(VANTORRA_TEST_DATA) + "/" + c.file, false, c.streamed);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(plat::soundLength(sound), c.lengthMs, 5);
    auto channel = plat::playSound(sound);
    const auto out = mix(kMixRate / 4);  // a 440 Hz tone at half amplitude, at the right pitch
    // Half amplitude is 16384; the wide margin leaves room for lossy coding.
    EXPECT_NEAR(peak(out), 16384, 2500);
    EXPECT_NEAR(crossings(out), 220, 6);
  }
}

TEST_F(Audio, SoundsLoadedTogetherAreTheSoundsLoadedOneByOne) {
  const std::string data = VANTORRA_TEST_DATA;
  std::vector<std::string> paths = {data + "/tone_short.ogg", data + "/tone_long.ogg",
                                    dir / "missing.wav", dir / "garbage.wav"};
  dir.write("garbage.wav", Bytes{'R', 'I', 'F', 'F', 1, 2});
  // Levels and lengths that tell every file apart, more files than cores.
  for (int i = 0; i < 24; ++i) {
    const std::string name = "s" + std::to_string(i) + ".wav";
    // Levels run from -12000 to 11000 and lengths from 500 to 1351 frames, so a result returned in
    // the wrong place shows up as a different sound.
    dir.write(name, wav(i % 2 ? 22050 : kMixRate, 16, {1000 * i - 12000}, 500 + 37 * i));
    paths.push_back(dir / name);
  }
  const std::vector<plat::SoundPtr> together = plat::loadSounds(paths);
  ASSERT_EQ(together.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    const plat::SoundPtr alone = plat::loadSound(paths[i]);
    // The missing and the garbage file must keep their places as null entries, without shifting
    // the sounds after them.
    ASSERT_EQ(together[i] == nullptr, alone == nullptr);
    if (!alone) continue;
    EXPECT_EQ(plat::soundLength(together[i]), plat::soundLength(alone));
    std::vector<int16_t> heard[2];
    for (int k = 0; k < 2; ++k) {
      auto channel = plat::playSound(k ? together[i] : alone);
      // 400 frames stay inside even the shortest file, which has 500 at the mixer's rate. Each
      // channel ends with its round, so the two are never mixed together.
      heard[k] = mix(400);
    }
    EXPECT_EQ(heard[0], heard[1]);
  }
  EXPECT_TRUE(plat::loadSounds({}).empty());
}

TEST_F(Audio, StreamSkipsAheadAndLoops) {
  const std::string path = std::string(VANTORRA_TEST_DATA) + "/tone_long.ogg";
  // The sound's handle is a temporary, so from here on the channel alone has to keep the stream
  // usable.
  auto once = plat::playSound(plat::loadSound(path));
  auto looped = plat::playSound(plat::loadSound(path, true));
  // Skipped ahead without mixing, as the headless backend does; the next
  // mix seeks instead of decoding the whole file.
  plat::detail::advanceAudio(kMixRate * 10 + kMixRate / 2);
  // Covers 10.5 s to 10.75 s of the 11 s file. Two equal channels add up to about twice 16384, so
  // a peak above 20000 needs both.
  const auto nearEnd = mix(kMixRate / 4);
  EXPECT_GT(peak(nearEnd), 20000);           // both tones sound
  EXPECT_NEAR(crossings(nearEnd), 440, 10);  // the second half's 880 Hz
  // Half a second more reaches 11.25 s: the single play is over and the loop stands at about 0.25
  // s.
  mix(kMixRate / 2);                         // across the end
  EXPECT_FALSE(plat::channelPlaying(once));
  ASSERT_TRUE(plat::channelPlaying(looped));
  const auto wrapped = mix(kMixRate / 4);  // from the start again, at 440 Hz
  EXPECT_NEAR(peak(wrapped), 16384, 2500);
  EXPECT_NEAR(crossings(wrapped), 220, 6);

  // Every channel decodes on its own.
  auto second = plat::cueSound(plat::loadSound(path));
  // Silences the loop, so the peak below belongs to the second channel alone, which starts at the
  // beginning although another channel has read far into the same file.
  plat::stopChannel(looped);
  plat::resumeChannel(second);
  EXPECT_NEAR(peak(mix(kMixRate / 4)), 16384, 2500);
}

}  // namespace
