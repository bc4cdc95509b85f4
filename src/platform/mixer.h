#pragma once

#include <cstdint>

// What the backends need of the audio state kept in audio.cpp.
namespace plat::detail {

constexpr int kMixRate = 44100;  // frames per second, interleaved stereo int16

// Fills `frames` stereo frames from every playing channel. Called from the
// window backend's audio thread; safe against the game thread.
void mixAudio(int16_t* out, int frames);
// Moves every playing channel on by `frames` without producing sound, so the
// headless backend keeps channel state (ends, loops) without a device.
void advanceAudio(int frames);

}  // namespace plat::detail
