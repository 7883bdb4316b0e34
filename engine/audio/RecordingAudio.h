#pragma once
// Audio for headless runs: no device is opened for output. Files are still decoded (through
// SDL_mixer on SDL's silent "dummy" driver) so durations are real; each channel records what
// was started on it and at what volume, and counts as playing until the sound's length
// (times its repetitions) has passed on the injected clock. On request (recordTo) everything
// played is also mixed by MixBus, as the window mixes it, in step with that clock, into a file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/ChannelBook.h"

namespace engine {

class MixBus;
class MixerSession;
class WavRecorder;

class RecordingAudio final : public Audio {
public:
  static constexpr int kChannels = ChannelBook::kChannels;

  // `nowMs` is the engine's clock (the virtual one in headless runs).
  RecordingAudio(std::filesystem::path resourceDir, std::function<double()> nowMs);
  ~RecordingAudio() override;
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;

  int channelCount() const override { return kChannels; }
  void setVolume(int channel, double volume) override;
  double volume(int channel) const override;
  SoundHandle loadSound(const std::string& path) override;
  SoundHandle loadStream(const std::string& path) override;
  int play(const SoundHandle& sound, const PlayOptions& options = {}) override;
  void stop(int channel) override;
  bool isPlaying(int channel) const override;
  double durationMs(const SoundHandle& sound) const override;
  void release(SoundHandle& sound) override;
  void pause() override;
  void resume() override;
  bool paused() const override { return paused_; }
  std::vector<ChannelState> channels() const override;
  void setDucking(int channel, double depthDb) override;

  // From now on the run's sound is mixed into `file` (a 32-bit float stereo WAV), written when
  // the recording finishes (finishRecording, or when this Audio goes). False when it cannot be.
  bool recordTo(const std::filesystem::path& file);
  void finishRecording();

  // Every play call that got a channel, in order (tests).
  struct Played {
    int channel = 0;
    std::string sound;
    double volume = 0;
    int loops = 0;
    double atMs = 0;
    bool ducks = false;
    double lengthMs = 0;  // the sound's own length (once, whatever its loops)
  };
  const std::vector<Played>& history() const { return history_; }
  // The depth set for each channel by setDucking, index 0 = channel 1.
  double ducking(int channel) const { return ChannelBook::valid(channel) ? ducking_[channel - 1] : 0.0; }

private:
  SoundHandle load(const std::string& path, bool stream);
  // Mixes the recording up to the clock's present.
  void catchUp();

  std::filesystem::path resourceDir_;
  std::function<double()> nowMs_;
  std::shared_ptr<MixerSession> session_;
  bool paused_ = false;
  ChannelBook book_;
  double endsAtMs_[kChannels] = {};  // per channel; infinity while looping forever
  double ducking_[kChannels] = {};
  std::vector<Played> history_;

  struct Recording;
  std::unique_ptr<Recording> recording_;
};

}  // namespace engine
