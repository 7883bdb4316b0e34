#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/MixBus.h"
#include "engine/audio/MixerSession.h"
#include "engine/audio/WavRecorder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct RecordedSound final : SoundHandle::Data {
  std::string file;
  double durationMs = 0;
  PcmPtr pcm;  // decoded when a recording plays it
};

constexpr size_t kRecordBlockFrames = 1024;

}  // namespace

struct RecordingAudio::Recording {
  Recording(const std::filesystem::path& file, int frameRate) : bus(kChannels, frameRate), wav(file, frameRate), rate(frameRate) {}
  MixBus bus;
  WavRecorder wav;
  int rate;
  std::int64_t mixed = 0;  // frames mixed since the clock's zero
};

RecordingAudio::RecordingAudio(std::filesystem::path resourceDir, std::function<double()> nowMs)
    : resourceDir_(std::move(resourceDir)), nowMs_(std::move(nowMs)), session_(MixerSession::open(true)) {}

// The clock may be going with its engine by now: what was mixed so far is kept as it is.
RecordingAudio::~RecordingAudio() {
  if (recording_) recording_->wav.finish();
}

bool RecordingAudio::recordTo(const std::filesystem::path& file) {
  finishRecording();
  if (!session_) return false;
  recording_ = std::make_unique<Recording>(file, session_->rate());
  if (!recording_->wav.ok()) {
    recording_.reset();
    return false;
  }
  recording_->mixed = std::llround(nowMs_() * recording_->rate / 1000.0);
  for (int c = 1; c <= kChannels; ++c) {
    recording_->bus.setVolume(c, channels_[c - 1].volume);
    recording_->bus.setDucking(c, ducking_[c - 1]);
  }
  return true;
}

void RecordingAudio::finishRecording() {
  if (!recording_) return;
  catchUp();
  recording_->wav.finish();
  recording_.reset();
}

void RecordingAudio::catchUp() {
  if (!recording_) return;
  const std::int64_t now = std::llround(nowMs_() * recording_->rate / 1000.0);
  std::vector<float> block(kRecordBlockFrames * 2);
  while (recording_->mixed < now) {
    const size_t frames = size_t(std::min<std::int64_t>(now - recording_->mixed, kRecordBlockFrames));
    recording_->bus.render(block.data(), frames, false);
    recording_->wav.write(block.data(), frames);
    recording_->mixed += std::int64_t(frames);
  }
}

void RecordingAudio::setVolume(int channel, double volume) {
  if (!valid(channel)) return;
  catchUp();
  channels_[channel - 1].volume = std::clamp(volume, 0.0, 1.0);
  if (recording_) recording_->bus.setVolume(channel, channels_[channel - 1].volume);
}

double RecordingAudio::volume(int channel) const { return valid(channel) ? channels_[channel - 1].volume : 0.0; }

void RecordingAudio::setDucking(int channel, double depthDb) {
  catchUp();
  if (recording_) recording_->bus.setDucking(channel, depthDb);
  if (valid(channel)) ducking_[channel - 1] = depthDb;
}

SoundHandle RecordingAudio::load(const std::string& path, bool stream) {
  if (!session_) return SoundHandle(path, nullptr);
  auto data = std::make_shared<RecordedSound>();
  data->file = (resourceDir_ / path).string();
  std::string why;
  double durationMs = -1;
  if (stream) {
    if (Mix_Music* music = session_->loadMusic(data->file, why)) {
      durationMs = MixerSession::tagDurationMs(data->file);
      if (durationMs < 0) {
        const double seconds = Mix_MusicDuration(music);
        if (seconds >= 0) durationMs = seconds * 1000.0;
      }
      Mix_FreeMusic(music);
    } else {
      logLine("Audio: cannot open stream " + path + ": " + why);
      return SoundHandle(path, nullptr);
    }
  }
  if (durationMs < 0) {
    data->pcm = session_->loadPcm(data->file, why);
    if (!data->pcm) {
      logLine(std::string("Audio: cannot load ") + (stream ? "stream " : "sound ") + path + ": " + why);
      return SoundHandle(path, nullptr);
    }
    const double tagged = MixerSession::tagDurationMs(data->file);
    durationMs = tagged >= 0 ? tagged : 1000.0 * double(data->pcm->frames()) / session_->rate();
  }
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
  catchUp();
  double now = nowMs_();
  double length = durationMs(sound);
  Channel& ch = channels_[channel - 1];
  ch.sound = sound.path();
  ch.data = sound.data();
  if (length <= 0) {
    ch.endsAtMs = now;
  } else if (options.loops < 0) {
    ch.endsAtMs = std::numeric_limits<double>::infinity();
  } else {
    ch.endsAtMs = now + length * (options.loops + 1);
  }
  if (recording_) {
    auto* data = static_cast<RecordedSound*>(sound.data());
    if (data && !data->pcm) {
      std::string why;
      data->pcm = session_->loadPcm(data->file, why);
      if (!data->pcm) logLine("Audio: cannot decode " + sound.path() + ": " + why);
    }
    recording_->bus.play(channel, data ? data->pcm : nullptr, options.loops, options.ducks);
  }
  history_.push_back({channel, sound.path(), ch.volume, options.loops, now, options.ducks, length});
  return channel;
}

void RecordingAudio::stop(int channel) {
  if (!valid(channel)) return;
  catchUp();
  channels_[channel - 1].endsAtMs = 0;
  if (recording_) recording_->bus.stop(channel);
}

bool RecordingAudio::isPlaying(int channel) const {
  return valid(channel) && nowMs_() < channels_[channel - 1].endsAtMs;
}

double RecordingAudio::durationMs(const SoundHandle& sound) const {
  auto* data = static_cast<const RecordedSound*>(sound.data());
  return data ? data->durationMs : 0.0;
}

void RecordingAudio::release(SoundHandle& sound) {
  if (sound.data()) {
    for (int c = 1; c <= kChannels; ++c)
      if (channels_[c - 1].data == sound.data()) stop(c);
  }
  sound = SoundHandle();
}

// A held channel's end needs no moving: its clock is the engine's, which stands still while suspended.
void RecordingAudio::pause() {
  catchUp();
  paused_ = true;
}

void RecordingAudio::resume() {
  catchUp();
  paused_ = false;
}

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
