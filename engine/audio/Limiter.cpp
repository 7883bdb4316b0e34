#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

Limiter::Limiter(int rate, double ceilingDb, double lookAheadMs, double releaseMs)
    : ceiling_(float(std::pow(10.0, ceilingDb / 20))),
      window_(std::max<size_t>(2, size_t(std::lround(rate * lookAheadMs / 1000)))),
      release_(1 - std::exp(-1000.0 / (rate * releaseMs))) {
  reset();
}

void Limiter::reset() {
  delay_.assign(window_ * 2, 0.0f);
  held_.assign(window_, 1.0f);
  heldSum_ = double(window_);
  minima_.assign(window_, {0, 1.0f});
  minFront_ = minCount_ = 0;
  released_ = 1;
  head_ = 0;
}

// The gain each sample needs is taken as the lowest over the look-ahead (a sliding minimum),
// let back up at the release rate and averaged over the look-ahead, so the gain glides down
// before a peak and is at or under what that peak needs when the peak leaves the delay.
void Limiter::process(float* s, size_t frames) {
  for (size_t i = 0; i < frames; ++i, ++frame_) {
    float* in = s + 2 * i;
    const float peak = std::max(std::abs(in[0]), std::abs(in[1]));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    auto at = [this](size_t k) -> std::pair<size_t, float>& { return minima_[(minFront_ + k) % window_]; };
    // Out of the window first, so the ring never holds more than `window_`.
    while (minCount_ > 0 && at(0).first + window_ <= frame_) {
      minFront_ = (minFront_ + 1) % window_;
      --minCount_;
    }
    while (minCount_ > 0 && at(minCount_ - 1).second >= need) --minCount_;
    at(minCount_++) = {frame_, need};
    const float lowest = at(0).second;
    released_ = lowest < released_ ? lowest : released_ + float((lowest - released_) * release_);

    heldSum_ += double(released_) - held_[head_];
    held_[head_] = released_;
    const float gain = std::min(1.0f, float(heldSum_ / double(window_)));

    // The ring holds the last `window_` frames; the oldest leaves now, the newest takes its place.
    float* slot = delay_.data() + 2 * head_;
    const size_t oldest = (head_ + 1) % window_;
    slot[0] = in[0];
    slot[1] = in[1];
    in[0] = delay_[2 * oldest] * gain;
    in[1] = delay_[2 * oldest + 1] * gain;
    head_ = oldest;
    // The running sum is made anew once per turn of the ring, so rounding never builds up.
    if (head_ == 0) heldSum_ = std::accumulate(held_.begin(), held_.end(), 0.0);
  }
}

}  // namespace engine
