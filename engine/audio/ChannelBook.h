#pragma once
// What both audio backends keep of their channels beside the mix: each one's volume and the
// sound last started on it, which channel a play takes, and the channels' states for the dump.
// Whether a channel is playing is the backend's to say (its clock, or its mix), so the calls
// that need it are given the backend's answer.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class ChannelBook {
public:
  static constexpr int kChannels = 32;
  using IsPlaying = std::function<bool(int channel)>;

  static bool valid(int channel) { return channel >= 1 && channel <= kChannels; }

  // Clamped to 0..1; returns the volume kept. Out of range: ignored (0).
  double setVolume(int channel, double volume);
  double volume(int channel) const;

  // The channel `options` names, else the lowest one from firstFreeFrom that is not playing;
  // 0 when there is none.
  int pick(const PlayOptions& options, const IsPlaying& playing) const;
  // `sound` was started on `channel`.
  void started(int channel, const SoundHandle& sound);
  // The channels whose last sound was `data` (those a release stops).
  std::vector<int> channelsOf(const SoundHandle::Data* data) const;

  // Per channel, index 0 = channel 1.
  std::vector<ChannelState> states(const IsPlaying& playing, bool paused) const;

private:
  struct Channel {
    double volume = 1.0;
    std::string sound;
    const SoundHandle::Data* data = nullptr;
  };
  Channel channels_[kChannels];
};

}  // namespace engine
