#pragma once

#include <memory>
#include <string>
#include <vector>

// Sounds and channels. Mixing happens in the backend's audio callback; the
// game only touches channel state. The headless backend mixes nothing but
// keeps every channel's state the same way.
namespace plat {

class Sound;
using SoundPtr = std::shared_ptr<Sound>;
class Channel;
using ChannelPtr = std::shared_ptr<Channel>;

// Ogg Vorbis or WAV (PCM 8/16 bit, mono or stereo). Long files are streamed
// while they play rather than decoded whole; with `streamed` an Ogg Vorbis
// file is streamed however short (many clips of which few ever play at once,
// such as the commentary: loading them is then only reading them). Null when
// missing or unreadable.
SoundPtr loadSound(const std::string& path, bool loop = false, bool streamed = false);
// Many short sounds at once, each as loadSound(path) gives it: the files are
// read on this thread, their decoding is shared out among the cores.
std::vector<SoundPtr> loadSounds(const std::vector<std::string>& paths);
// Length in milliseconds (0 for null).
int soundLength(const SoundPtr& sound);

// A new channel holding the sound, paused. Null for a null sound.
ChannelPtr cueSound(const SoundPtr& sound);
// cueSound + resumeChannel.
ChannelPtr playSound(const SoundPtr& sound);

// All null-safe. A channel plays from its resume until it ends, is stopped
// or is paused; a paused channel is not playing. A channel whose last handle
// is dropped is stopped and freed.
// The nearest volume of 0..1 is played: a setting out of that range (read as
// it stands from the settings file) or not a number (silence) changes nothing
// but what is heard.
void setChannelVolume(const ChannelPtr& channel, float volume);
void setChannelRate(const ChannelPtr& channel, float rate);  // 1 = normal speed
void setChannelPan(const ChannelPtr& channel, float pan);    // -1..1
void resumeChannel(const ChannelPtr& channel);
void pauseChannel(const ChannelPtr& channel);
void stopChannel(const ChannelPtr& channel);
bool channelPlaying(const ChannelPtr& channel);
bool channelPaused(const ChannelPtr& channel);
float channelVolume(const ChannelPtr& channel);
float channelRate(const ChannelPtr& channel);

}  // namespace plat
