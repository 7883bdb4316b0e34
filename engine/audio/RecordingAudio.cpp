/*
 * Plays sounds against a clock instead of a device: play() works out when a channel will fall
 * silent, and isPlaying() compares that moment with the present. While a recording runs, the same
 * calls also drive a MixBus whose output goes to a WavRecorder. Nothing mixes in the background,
 * so play, stop and the volume and ducking setters first run catchUp(), which renders up to the
 * present with the old state; otherwise a change would reach back into time not yet mixed. Volumes
 * and ducking depths are also kept outside the recording, so one started later begins with them.
 */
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

// Exists only while a recording runs, so a null recording_ means there is nothing to mix.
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
  // An earlier recording is completed first, so its file is in place before the next one starts,
  // even under the same name.
  finishRecording();
  if (!session_) return false;
  recording_ = std::make_unique<Recording>(file, session_->rate());
  if (!recording_->wav.ok()) {
    recording_.reset();
    return false;
  }
  // Mixing starts at the clock's present: at 2000 ms and 44100 frames a second `mixed` begins at
  // 88200, so the file does not open with two seconds of silence.
  recording_->mixed = std::llround(nowMs_() * recording_->rate / 1000.0);
  for (int c = 1; c <= kChannels; ++c) {
    recording_->bus.setVolume(c, book_.volume(c));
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
  // The target is counted from the clock's zero, not added up from steps, so rounding does not
  // pile up over many short calls.
  const std::int64_t now = std::llround(nowMs_() * recording_->rate / 1000.0);
  std::vector<float> block(kRecordBlockFrames * 2);
  while (recording_->mixed < now) {
    // One second at 44100 takes 43 full blocks of 1024 frames and a last one of 68.
    const size_t frames = size_t(std::min<std::int64_t>(now - recording_->mixed, kRecordBlockFrames));
    recording_->bus.render(block.data(), frames, false);
    recording_->wav.write(block.data(), frames);
    recording_->mixed += std::int64_t(frames);
  }
}

void RecordingAudio::setVolume(int channel, double volume) {
  if (!ChannelBook::valid(channel)) return;
  catchUp();
  const double kept = book_.setVolume(channel, volume);
  if (recording_) recording_->bus.setVolume(channel, kept);
}

double RecordingAudio::volume(int channel) const { return book_.volume(channel); }

void RecordingAudio::setDucking(int channel, double depthDb) {
  catchUp();
  if (recording_) recording_->bus.setDucking(channel, depthDb);
  if (ChannelBook::valid(channel)) ducking_[channel - 1] = depthDb;
}

SoundHandle RecordingAudio::load(const std::string& path, bool stream) {
  if (!session_) return SoundHandle(path, nullptr);
  auto data = std::make_shared<RecordedSound>();
  data->file = (resourceDir_ / path).string();
  std::string why;
  double durationMs = -1;
  if (stream) {
    // The stream is opened only to prove it readable and to ask its length, then freed. Its
    // samples are decoded when a recording first plays it.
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
  // Short sounds come here, and so do streams whose length neither the tag nor SDL_mixer could
  // give.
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
  const int channel = book_.pick(options, [this](int c) { return isPlaying(c); });
  if (channel == 0) return 0;
  catchUp();
  double now = nowMs_();
  double length = durationMs(sound);
  book_.started(channel, sound);
  double& endsAt = endsAtMs_[channel - 1];
  // A sound without length, such as a handle that failed to load, ends as it starts: isPlaying()
  // needs the clock to be strictly before the end.
  if (length <= 0) {
    endsAt = now;
  } else if (options.loops < 0) {
    endsAt = std::numeric_limits<double>::infinity();
  } else {
    // `loops` counts repetitions after the first pass: 500 ms with 2 loops, started at 1000, ends
    // at 2500.
    endsAt = now + length * (options.loops + 1);
  }
  if (recording_) {
    auto* data = static_cast<RecordedSound*>(sound.data());
    if (data && !data->pcm) {
      std::string why;
      // The decoded samples stay in the data shared by the handle's copies, so later plays reuse
      // them. If decoding fails, the channel still counts as playing for its length.
      data->pcm = session_->loadPcm(data->file, why);
      if (!data->pcm) logLine("Audio: cannot decode " + sound.path() + ": " + why);
    }
    recording_->bus.play(channel, data ? data->pcm : nullptr, options.loops, options.ducks);
  }
  history_.push_back({channel, sound.path(), book_.volume(channel), options.loops, now, options.ducks, length});
  return channel;
}

void RecordingAudio::stop(int channel) {
  if (!ChannelBook::valid(channel)) return;
  catchUp();
  endsAtMs_[channel - 1] = 0;
  if (recording_) recording_->bus.stop(channel);
}

bool RecordingAudio::isPlaying(int channel) const {
  return ChannelBook::valid(channel) && nowMs_() < endsAtMs_[channel - 1];
}

double RecordingAudio::durationMs(const SoundHandle& sound) const {
  auto* data = static_cast<const RecordedSound*>(sound.data());
  return data ? data->durationMs : 0.0;
}

void RecordingAudio::release(SoundHandle& sound) {
  // Channels are found through the handle's data, so they must be stopped before the handle is
  // emptied.
  for (int c : book_.channelsOf(sound.data())) stop(c);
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
  return book_.states([this](int c) { return isPlaying(c); }, paused_);
}

}  // namespace engine
