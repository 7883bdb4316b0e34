/*
 * Holds a volume and the last started sound per channel, at index channel - 1, while the caller
 * supplies whether a channel is playing. A backend asks pick() for a channel and then reports the
 * start through started(), which channelsOf() and states() read back.
 */
#include "engine/audio/ChannelBook.h"

#include <algorithm>

namespace engine {

double ChannelBook::setVolume(int channel, double volume) {
  if (!valid(channel)) return 0.0;
  return channels_[channel - 1].volume = std::clamp(volume, 0.0, 1.0);
}

double ChannelBook::volume(int channel) const { return valid(channel) ? channels_[channel - 1].volume : 0.0; }

int ChannelBook::pick(const PlayOptions& options, const IsPlaying& playing) const {
  if (options.channel != 0) return valid(options.channel) ? options.channel : 0;
  // With firstFreeFrom 2 and channels 2 and 3 playing, this returns 4; a start above kChannels
  // finds none.
  for (int c = std::max(1, options.firstFreeFrom); c <= kChannels; ++c)
    if (!playing(c)) return c;
  return 0;
}

void ChannelBook::started(int channel, const SoundHandle& sound) {
  if (!valid(channel)) return;
  channels_[channel - 1].sound = sound.path();
  channels_[channel - 1].data = sound.data();
}

std::vector<int> ChannelBook::channelsOf(const SoundHandle::Data* data) const {
  std::vector<int> found;
  // Channels that never started anything also hold null, so a null search would match them.
  if (!data) return found;
  for (int c = 1; c <= kChannels; ++c)
    if (channels_[c - 1].data == data) found.push_back(c);
  return found;
}

std::vector<ChannelState> ChannelBook::states(const IsPlaying& playing, bool paused) const {
  std::vector<ChannelState> out;
  out.reserve(kChannels);
  for (int c = 1; c <= kChannels; ++c) {
    const bool on = playing(c);
    out.push_back({channels_[c - 1].volume, on, paused && on, channels_[c - 1].sound});
  }
  return out;
}

}  // namespace engine
