#pragma once
// Channels on the default audio device. SDL_mixer decodes: short sounds whole, into memory;
// the music as it plays. SDL_mixer streams only one piece of music at a time, so a stream
// started while another one plays is decoded whole and played like a short sound (the game
// streams one music track plus short interface sounds). Everything is mixed by MixBus, the
// music through SDL_mixer's post-mix hook, where the stream's samples arrive.
// With no usable audio device it falls back to SDL's silent "dummy" driver, so durations
// and channel states still work.
#include <filesystem>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/ChannelBook.h"

namespace engine {

class MixBus;
class MixerSession;

class SdlAudio final : public Audio {
public:
  static constexpr int kChannels = ChannelBook::kChannels;

  // `bufferFrames`: the device's buffer in sample frames (0: the mixer's own choice).
  explicit SdlAudio(std::filesystem::path resourceDir, int bufferFrames = 0);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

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

private:
  std::filesystem::path resourceDir_;
  std::shared_ptr<MixerSession> session_;
  std::unique_ptr<MixBus> bus_;
  bool paused_ = false;
  ChannelBook book_;
  int musicChannel_ = 0;  // the channel the SDL_mixer music stream is playing for, 0 when none
};

}  // namespace engine
