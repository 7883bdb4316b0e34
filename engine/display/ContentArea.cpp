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
  double sx = winW_ / cw, sy = winH_ / ch;
  switch (config_.mode) {
    case ScaleMode::Fit: sx = sy = std::min(sx, sy); break;
    case ScaleMode::Fill: sx = sy = std::max(sx, sy); break;
    case ScaleMode::Stretch: break;
  }
  // Centred: the window's corner lies half the spare (or cut-off) amount from the content's.
  viewW_ = winW_ / sx;
  viewH_ = winH_ / sy;
  originX_ = (cw - viewW_) / 2;
  originY_ = (ch - viewH_) / 2;
  if (config_.mode == ScaleMode::Fill) {
    viewW_ = std::min(viewW_, cw);
    viewH_ = std::min(viewH_, ch);
  } else {
    viewW_ = cw;
    viewH_ = ch;
  }
  ppu_ = std::max(sx, sy);
  toPixels_ = Affine::scale(sx, sy) * Affine::translate(-originX_, -originY_);
}

Point ContentArea::pixelsToContent(double px, double py) const { return toPixels_.inverse().apply({px, py}); }

}  // namespace engine
