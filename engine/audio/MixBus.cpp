/*
 * Mixes the channels' sounds into stereo blocks. Control calls change channel state under the
 * mutex, and render() holds the same mutex for a whole block, so a change is heard from the next
 * block on. In render() the outside sound is scaled in place first, decoded sounds are added on
 * top, and the limiter runs last.
 */
#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixBus::MixBus(int channels, int rate)
    : channels_(size_t(std::max(0, channels))), rate_(rate), limiter_(rate, kCeilingDb, kLookAheadMs, kReleaseMs) {}

void MixBus::setVolume(int channel, double volume) {
  std::lock_guard lock(mutex_);
  if (valid(channel)) channels_[size_t(channel - 1)].volume = std::clamp(volume, 0.0, 1.0);
}

void MixBus::setDucking(int channel, double depthDb) {
  std::lock_guard lock(mutex_);
  if (valid(channel)) channels_[size_t(channel - 1)].duckDb = std::max(0.0, depthDb);
}

void MixBus::play(int channel, PcmPtr pcm, int loops, bool ducks) {
  std::lock_guard lock(mutex_);
  if (!valid(channel)) return;
  Channel& ch = channels_[size_t(channel - 1)];
  // An empty sound is stored as null, because addSound() would never advance through zero frames.
  const bool empty = !pcm || pcm->frames() == 0;
  ch.pcm = empty ? nullptr : std::move(pcm);
  ch.position = 0;
  ch.loopsLeft = loops;
  ch.ducks = ducks;
  ch.outside = false;
}

void MixBus::playOutside(int channel) {
  std::lock_guard lock(mutex_);
  if (!valid(channel)) return;
  Channel& ch = channels_[size_t(channel - 1)];
  ch.pcm.reset();
  ch.ducks = false;
  ch.outside = true;
}

void MixBus::stop(int channel) {
  std::lock_guard lock(mutex_);
  if (!valid(channel)) return;
  Channel& ch = channels_[size_t(channel - 1)];
  ch.pcm.reset();
  ch.outside = false;
}

bool MixBus::playing(int channel) const {
  std::lock_guard lock(mutex_);
  if (!valid(channel)) return false;
  const Channel& ch = channels_[size_t(channel - 1)];
  return ch.pcm != nullptr || ch.outside;
}

void MixBus::stopAll(const Pcm* pcm) {
  std::lock_guard lock(mutex_);
  for (Channel& ch : channels_)
    if (ch.pcm.get() == pcm) ch.pcm.reset();
}

void MixBus::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

// Only a ducking sound that is heard makes room: with the effects turned off the music stays.
bool MixBus::ducking() const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [](const Channel& ch) { return ch.ducks && ch.pcm && ch.volume > 0; });
}

void MixBus::addSound(Channel& ch, float* out, size_t frames, float from, float to) {
  const float step = frames > 0 ? (to - from) / float(frames) : 0.0f;
  float gain = from;
  for (size_t i = 0; i < frames && ch.pcm;) {
    const size_t run = std::min(frames - i, ch.pcm->frames() - ch.position);
    const float* in = ch.pcm->samples.data() + 2 * ch.position;
    for (size_t k = 0; k < run; ++k, gain += step) {
      out[2 * (i + k)] += in[2 * k] * gain;
      out[2 * (i + k) + 1] += in[2 * k + 1] * gain;
    }
    i += run;
    ch.position += run;
    // At the end of a pass, loopsLeft 2 gives two more passes, while a negative count is never
    // lowered and so repeats until stopped. The gain ramp carries on across the restart.
    if (ch.position < ch.pcm->frames()) continue;
    ch.position = 0;
    if (ch.loopsLeft == 0) ch.pcm.reset();
    else if (ch.loopsLeft > 0) --ch.loopsLeft;
  }
}

void MixBus::render(float* samples, size_t frames, bool withOutside) {
  std::lock_guard lock(mutex_);
  // Returning before any position, duck_ or the limiter moves lets playback resume exactly where
  // it was held.
  if (paused_) {
    std::fill(samples, samples + 2 * frames, 0.0f);
    return;
  }
  // The ducked channels' depth glides over this block towards where it is heading.
  const double seconds = double(frames) / rate_;
  const double before = duck_;
  // At 44100 Hz a block of 441 frames lasts 10 ms, so duck_ rises by 10/150, about 0.067, or falls
  // by 10/400 = 0.025.
  duck_ = ducking() ? std::min(1.0, duck_ + seconds * 1000 / kDuckDownMs)
                    : std::max(0.0, duck_ - seconds * 1000 / kDuckUpMs);
  auto gainAt = [](const Channel& ch, double duck) {
    // Depth scales in decibels: duckDb 6 at duck 0.5 lowers the channel by 3 dB, a factor of about
    // 0.71.
    return float(ch.volume * std::pow(10.0, -ch.duckDb * duck / 20));
  };

  bool outsideHeard = false;
  for (Channel& ch : channels_) {
    if (!ch.outside || !withOutside) continue;
    const float from = gainAt(ch, before), to = gainAt(ch, duck_);
    const float step = frames > 0 ? (to - from) / float(frames) : 0.0f;
    float gain = from;
    for (size_t i = 0; i < frames; ++i, gain += step) {
      samples[2 * i] *= gain;
      samples[2 * i + 1] *= gain;
    }
    outsideHeard = true;
    // The buffer carries one outside sound, so a second outside channel must not scale it again.
    break;
  }
  if (!outsideHeard) std::fill(samples, samples + 2 * frames, 0.0f);
  for (Channel& ch : channels_)
    if (ch.pcm) addSound(ch, samples, frames, gainAt(ch, before), gainAt(ch, duck_));
  // Silent blocks go through too, which lets the frames still in the limiter's delay come out.
  limiter_.process(samples, frames);
}

}  // namespace engine
