#pragma once
// The last stage of the mix: a look-ahead peak limiter over interleaved stereo. Below its
// ceiling it only delays the sound by its look-ahead; a moment that would pass the ceiling
// (several sounds landing on one instant) is turned down just enough, both sides together,
// starting the look-ahead before the peak so no sample passes, and let back up smoothly.
#include <cstddef>
#include <vector>

namespace engine {

class Limiter {
public:
  // `ceiling` in dBFS of sample peak, kept a little under the true-peak limit it protects,
  // since a peak between two samples can stand above both.
  Limiter(int rate, double ceilingDb, double lookAheadMs, double releaseMs);

  // Limits `frames` stereo frames in place (the output lags the input by the look-ahead).
  void process(float* samples, size_t frames);
  // Forgets what it holds (the delayed samples and the gain): a fresh start.
  void reset();
  size_t latencyFrames() const { return window_ - 1; }

private:
  float ceiling_;
  size_t window_;
  double release_;  // share of the way back to full gain per frame

  std::vector<float> delay_;  // the last `window_` frames, stereo
  size_t head_ = 0;
  // The sliding minimum: (frame number, needed gain) pairs with rising gains, in a ring of
  // `window_` places (the audio thread allocates nothing).
  std::vector<std::pair<size_t, float>> minima_;
  size_t minFront_ = 0, minCount_ = 0;
  std::vector<float> held_;  // the released gains of the last `window_` frames
  double heldSum_ = 0;
  float released_ = 1;
  size_t frame_ = 0;
};

}  // namespace engine
