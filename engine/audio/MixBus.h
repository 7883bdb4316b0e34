#pragma once
// The engine's mix, one for every audio backend, so a recorded session sounds as the window
// plays it: numbered channels, each with its volume and at most one sound; a sound started
// with `ducks` lowers the channels set to give way (the music) while it is heard, gliding down
// and back; and a limiter at the end, so a moment where many sounds land together is held
// under full scale instead of clipping, while every other moment keeps its level.
//
// Thread-safe: the window's audio thread renders while the event thread starts and stops.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {

// A decoded sound: interleaved stereo float samples at the mix's rate.
struct Pcm {
  std::vector<float> samples;
  size_t frames() const { return samples.size() / 2; }
};
using PcmPtr = std::shared_ptr<const Pcm>;

class MixBus {
public:
  // The rate the mix asks the device for; it may get another.
  static constexpr int kRate = 44100;
  // The ceiling sits 1 dB under the -1 dBTP a loud moment may reach between samples.
  static constexpr double kCeilingDb = -2.0;
  static constexpr double kLookAheadMs = 5, kReleaseMs = 120;
  // How a channel that gives way glides: down while a ducking sound is heard, back up after.
  static constexpr double kDuckDownMs = 150, kDuckUpMs = 400;

  MixBus(int channels, int rate);

  void setVolume(int channel, double volume);
  // While a sound played with `ducks` is heard, this channel is lowered by `depthDb` (0: never).
  void setDucking(int channel, double depthDb);

  // Starts `pcm` on the channel in place of what played there; `loops` as PlayOptions.
  void play(int channel, PcmPtr pcm, int loops, bool ducks);
  // The channel's sound comes from outside, handed to render() with each block (the window's
  // music stream, decoded as it plays). It plays until stopped.
  void playOutside(int channel);
  void stop(int channel);
  bool playing(int channel) const;
  // Stops every channel playing `pcm`.
  void stopAll(const Pcm* pcm);

  // Holds every channel where it is; render() gives silence meanwhile.
  void setPaused(bool paused);

  // Mixes `frames` stereo frames into `samples`, which hold the outside channel's sound for
  // this block when `withOutside` (else they are overwritten).
  void render(float* samples, size_t frames, bool withOutside);

private:
  struct Channel {
    double volume = 1.0;
    double duckDb = 0;
    PcmPtr pcm;
    size_t position = 0;
    int loopsLeft = 0;
    bool ducks = false;
    bool outside = false;
  };
  bool valid(int channel) const { return channel >= 1 && channel <= int(channels_.size()); }
  bool ducking() const;
  // Adds the channel's next `frames` frames, at gains gliding from `from` to `to`.
  void addSound(Channel& ch, float* out, size_t frames, float from, float to);

  mutable std::mutex mutex_;
  std::vector<Channel> channels_;
  double duck_ = 0;  // 0: nothing ducked .. 1: ducked channels at their full depth
  bool paused_ = false;
  int rate_;
  Limiter limiter_;
};

}  // namespace engine
