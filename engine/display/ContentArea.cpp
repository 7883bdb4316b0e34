#include "engine/display/ContentArea.h"

#include <algorithm>

namespace engine {

std::string_view scaleModeName(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::Fit: return "fit";
    case ScaleMode::Fill: return "fill";
    case ScaleMode::Stretch: return "stretch";
  }
  return "fit";
}

void ContentArea::configure(const ContentConfig& config) {
  config_ = config;
  if (config_.width <= 0) config_.width = 480;
  if (config_.height <= 0) config_.height = 320;
  fitWindow(winW_, winH_);
}

void ContentArea::fitWindow(int pixelWidth, int pixelHeight) {
  winW_ = std::max(1, pixelWidth);
  winH_ = std::max(1, pixelHeight);
  const double cw = config_.width, ch = config_.height;
  // One scale on both axes, whatever the mode: stretch is fit, which fills the window
  // exactly when its shape is the content's.
  const double s = config_.mode == ScaleMode::Fill ? std::max(winW_ / cw, winH_ / ch) : std::min(winW_ / cw, winH_ / ch);
  // Centred: the window's corner lies half the spare (or cut-off) amount from the content's.
  screenW_ = winW_ / s;
  screenH_ = winH_ / s;
  originX_ = (cw - screenW_) / 2;
  originY_ = (ch - screenH_) / 2;
  // The visible area: the window less what the device covers of it (a notch, round corners,
  // a home indicator); the viewable content is the part of the content inside it.
  // No more than half the window on each axis: a value past it is no inset any device has.
  const auto inset = [](int v, int window) { return std::clamp(v, 0, window / 2); };
  visibleLeft_ = originX_ + inset(insets_.left, winW_) / s;
  visibleTop_ = originY_ + inset(insets_.top, winH_) / s;
  visibleRight_ = originX_ + screenW_ - inset(insets_.right, winW_) / s;
  visibleBottom_ = originY_ + screenH_ - inset(insets_.bottom, winH_) / s;
  viewLeft_ = std::clamp(visibleLeft_, 0.0, cw);
  viewTop_ = std::clamp(visibleTop_, 0.0, ch);
  viewW_ = std::max(0.0, std::min(visibleRight_, cw) - viewLeft_);
  viewH_ = std::max(0.0, std::min(visibleBottom_, ch) - viewTop_);
  ppu_ = s;
  toPixels_ = Affine::scale(s, s) * Affine::translate(-originX_, -originY_);
}

void ContentArea::setSafeInsets(const Insets& insets) {
  insets_ = insets;
  fitWindow(winW_, winH_);
}

Point ContentArea::pixelsToContent(double px, double py) const { return toPixels_.inverse().apply({px, py}); }

}  // namespace engine
