/*
 * Plays sounds by arithmetic alone: loading decodes a file to measure its length and frees it
 * again, and play turns that length into an end time on the injected clock. Whether a channel is
 * busy is not stored but worked out by comparing the clock with that end time, and both the search
 * for a free channel and the state dump go through that test. The mixer session serves loading
 * only; without one, handles come back empty and last 0 ms.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <limits>

#include "engine/audio/MixerSession.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct RecordedSound final : SoundHandle::Data {
  double durationMs = 0;
};

}  // namespace

RecordingAudio::RecordingAudio(std::filesystem::path resourceDir, std::function<double()> nowMs)
    : resourceDir_(std::move(resourceDir)), nowMs_(std::move(nowMs)), session_(MixerSession::open(true)) {}

RecordingAudio::~RecordingAudio() = default;

void RecordingAudio::setVolume(int channel, double volume) {
  if (valid(channel)) channels_[channel - 1].volume = std::clamp(volume, 0.0, 1.0);
}

double RecordingAudio::volume(int channel) const { return valid(channel) ? channels_[channel - 1].volume : 0.0; }

SoundHandle RecordingAudio::load(const std::string& path, bool stream) {
  if (!session_) return SoundHandle(path, nullptr);
  std::string file = (resourceDir_ / path).string();
  std::string why;
  double durationMs = -1;
  if (stream) {
    if (Mix_Music* music = session_->loadMusic(file, why)) {
      double seconds = Mix_MusicDuration(music);
      Mix_FreeMusic(music);
      if (seconds >= 0) durationMs = seconds * 1000.0;
    } else {
      logLine("Audio: cannot open stream " + path + ": " + why);
      return SoundHandle(path, nullptr);
    }
  }
  // Taken by short sounds, and by a stream whose format reports no length: the decoded byte count
  // then gives it.
  if (durationMs < 0) {
    Mix_Chunk* chunk = session_->loadChunk(file, why);
    if (!chunk) {
      logLine(std::string("Audio: cannot load ") + (stream ? "stream " : "sound ") + path + ": " + why);
      return SoundHandle(path, nullptr);
    }
    durationMs = session_->chunkDurationMs(*chunk);
    Mix_FreeChunk(chunk);
  }
  auto data = std::make_shared<RecordedSound>();
  data->durationMs = durationMs;
  return SoundHandle(path, data);
}

SoundHandle RecordingAudio::loadSound(const std::string& path) { return load(path, false); }
SoundHandle RecordingAudio::loadStream(const std::string& path) { return load(path, true); }

int RecordingAudio::play(const SoundHandle& sound, const PlayOptions& options) {
  int channel = 0;
  if (options.channel != 0) {
    channel = valid(options.channel) ? options.channel : 0;
  } else {
    for (int c = std::max(1, options.firstFreeFrom); c <= kChannels && channel == 0; ++c)
      if (!isPlaying(c)) channel = c;
  }
  if (channel == 0) return 0;
  double now = nowMs_();
  double length = durationMs(sound);
  Channel& ch = channels_[channel - 1];
  ch.sound = sound.path();
  // Kept only to be compared in release; the channel neither reads the data nor keeps it alive.
  ch.data = sound.data();
  // isPlaying needs the clock to be before the end, so a length of 0 frees the channel at once.
  if (length <= 0) {
    ch.endsAtMs = now;
  } else if (options.loops < 0) {
    ch.endsAtMs = std::numeric_limits<double>::infinity();
  } else {
    // A 2000 ms sound with loops 2, started at 500, makes three passes and ends at 6500.
    ch.endsAtMs = now + length * (options.loops + 1);
  }
  history_.push_back({channel, sound.path(), ch.volume, options.loops, now});
  return channel;
}

void RecordingAudio::stop(int channel) {
  // An end of 0 has passed for any clock reading from 0 up. Name and volume stay, so the dump
  // still tells what was last started here.
  if (valid(channel)) channels_[channel - 1].endsAtMs = 0;
}

bool RecordingAudio::isPlaying(int channel) const {
  return valid(channel) && nowMs_() < channels_[channel - 1].endsAtMs;
}

double RecordingAudio::durationMs(const SoundHandle& sound) const {
  auto* data = static_cast<const RecordedSound*>(sound.data());
  return data ? data->durationMs : 0.0;
}

void RecordingAudio::release(SoundHandle& sound) {
  // The null data of an empty handle would also match channels that never played anything.
  if (sound.data()) {
    for (int c = 1; c <= kChannels; ++c)
      if (channels_[c - 1].data == sound.data()) stop(c);
  }
  sound = SoundHandle();
}

// A held channel's end needs no moving: its clock is the engine's, which stands still while suspended.
void RecordingAudio::pause() { paused_ = true; }

void RecordingAudio::resume() { paused_ = false; }

std::vector<ChannelState> RecordingAudio::channels() const {
  std::vector<ChannelState> out;
  out.reserve(kChannels);
  for (int c = 1; c <= kChannels; ++c) {
    const bool playing = isPlaying(c);
    out.push_back({channels_[c - 1].volume, playing, paused_ && playing, channels_[c - 1].sound});
  }
  return out;
}

}  // namespace engine
