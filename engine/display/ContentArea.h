#pragma once
// The virtual content area (landscape, in content units) mapped onto the window's pixels
// with one uniform scale, centred: fit (all visible, spare strips that are still drawn on),
// fill (covers the window, overflow cut off). Stretch asks for the window filled exactly; a
// window of the content's own shape gets just that, any other is drawn as fit, since two
// scale factors would turn round buttons into ovals.
#include <string_view>

#include "engine/core/Affine.h"

namespace engine {

enum class ScaleMode { Fit, Fill, Stretch };

std::string_view scaleModeName(ScaleMode mode);

struct ContentConfig {
  double width = 480;   // content width (the long side)
  double height = 320;  // content height (the short side)
  ScaleMode mode = ScaleMode::Fit;
};

class ContentArea {
public:
  void configure(const ContentConfig& config);
  // Re-fits onto a window of this many pixels (called at start and on every resize).
  void fitWindow(int pixelWidth, int pixelHeight);

  const ContentConfig& config() const { return config_; }
  double contentWidth() const { return config_.width; }
  double contentHeight() const { return config_.height; }
  double centerX() const { return config_.width / 2; }
  double centerY() const { return config_.height / 2; }
  ScaleMode scaleMode() const { return config_.mode; }
  // Content coordinates of the window's top-left corner.
  double screenOriginX() const { return originX_; }
  double screenOriginY() const { return originY_; }
  // The part of the content area that is on screen (smaller than the content on the cut-off
  // axis in fill mode) and its top-left corner: never beyond the content's own corner.
  double viewableContentWidth() const { return viewW_; }
  double viewableContentHeight() const { return viewH_; }
  double viewableLeft() const { return originX_ > 0 ? originX_ : 0; }
  double viewableTop() const { return originY_ > 0 ? originY_ : 0; }
  // The whole window in content units, spare strips included: the visible area runs from
  // the screen origin to screenRight() x screenBottom().
  double screenWidth() const { return screenW_; }
  double screenHeight() const { return screenH_; }
  double screenRight() const { return originX_ + screenW_; }
  double screenBottom() const { return originY_ + screenH_; }
  // Device pixels per content unit and its inverse.
  double pixelsPerUnit() const { return ppu_; }
  double contentScale() const { return ppu_ > 0 ? 1.0 / ppu_ : 1.0; }
  int windowPixelWidth() const { return winW_; }
  int windowPixelHeight() const { return winH_; }

  const Affine& toPixels() const { return toPixels_; }
  Point pixelsToContent(double px, double py) const;

private:
  ContentConfig config_;
  int winW_ = 480, winH_ = 320;
  double originX_ = 0, originY_ = 0, viewW_ = 480, viewH_ = 320, screenW_ = 480, screenH_ = 320, ppu_ = 1;
  Affine toPixels_;
};

}  // namespace engine
