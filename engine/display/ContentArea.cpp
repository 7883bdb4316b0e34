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
  viewW_ = screenW_;
  viewH_ = screenH_;
  if (config_.mode == ScaleMode::Fill) {
    viewW_ = std::min(viewW_, cw);
    viewH_ = std::min(viewH_, ch);
  } else {
    viewW_ = cw;
    viewH_ = ch;
  }
  ppu_ = s;
  toPixels_ = Affine::scale(s, s) * Affine::translate(-originX_, -originY_);
}

Point ContentArea::pixelsToContent(double px, double py) const { return toPixels_.inverse().apply({px, py}); }

}  // namespace engine
