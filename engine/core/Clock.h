#pragma once
// Milliseconds since start. The backend sets it once per frame: virtual time in the
// headless driver (1000/60 ms per frame), real time in the window. Game code only reads it.
namespace engine {

constexpr double kFrameMs = 1000.0 / 60.0;

class Clock {
public:
  double nowMs() const { return now_; }
  // Time never runs backwards; an earlier value is ignored.
  void setNow(double ms) {
    if (ms > now_) now_ = ms;
  }

private:
  double now_ = 0;
};

}  // namespace engine
