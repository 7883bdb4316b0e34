#pragma once
// Dig strokes are counted at the pace of the dig sound: at most one per interval
// (1.1 x the sound's length), however fast the finger moves.
#include <optional>

namespace game {

class StrokePacer {
public:
  static constexpr double kSoundFactor = 1.1;

  // A new touch: no stroke yet, so its first movement counts at once.
  void start(double soundDurationMs) {
    intervalMs_ = soundDurationMs * kSoundFactor;
    last_.reset();
  }
  // True when a movement at nowMs counts as a stroke (and remembers it).
  bool stroke(double nowMs) {
    if (last_ && !(nowMs - *last_ > intervalMs_)) return false;
    last_ = nowMs;
    return true;
  }
  double intervalMs() const { return intervalMs_; }

private:
  double intervalMs_ = 0;
  std::optional<double> last_;
};

}  // namespace game
