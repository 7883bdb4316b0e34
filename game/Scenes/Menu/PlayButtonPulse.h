#pragma once
// The play button's breathing: its scale swings between 1.0 and about 1.1 in steps of
// 0.002 a frame, about 50 frames each way.
namespace game {

class PlayButtonPulse {
public:
  static constexpr double kStep = 0.002;
  static constexpr double kMin = 1.0;
  static constexpr double kMax = 1.1;

  // One frame: the scale to show next.
  double step(double scale);
  bool growing() const { return up_; }

private:
  bool up_ = true;
};

}  // namespace game
