// fuzz-target: platform
// WAV and Ogg Vorbis bytes through the platform's sound loader: short sounds
// are decoded whole and brought to the mixer's rate, long ones streamed. A
// sound that loads is played (and looped) through the mixer for a moment.
#include "platform/audio.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    plat::startup(plat::BackendKind::Headless);
    plat::headless::setQuiet(true);
    return true;
  }();
  (void)ready;
  const std::string path = fuzzFolder("audio") + "in";
  writeFuzzFile(path, data, size);
  for (bool loop : {false, true}) {
    plat::SoundPtr sound = plat::loadSound(path, loop);
    if (!sound) return 0;
    plat::soundLength(sound);
    plat::ChannelPtr channel = plat::playSound(sound);
    plat::setChannelRate(channel, loop ? 3.0f : 0.5f);
    std::vector<int16_t> out(2 * 4096);
    for (int k = 0; k < 4; ++k) plat::detail::mixAudio(out.data(), 4096);
    plat::detail::advanceAudio(plat::detail::kMixRate * 30);
    plat::detail::mixAudio(out.data(), 4096);
    plat::stopChannel(channel);
  }
  return 0;
}
