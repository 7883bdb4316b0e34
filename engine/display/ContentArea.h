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

// What the device covers of the window at each edge, in window pixels (a notch, round
// corners, a home indicator: the platform's safe-area insets).
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Insets&) const = default;
};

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
  // The window's safe-area insets, kept until told again (each counts for at most half the window).
  void setSafeInsets(const Insets& insets);
  const Insets& safeInsets() const { return insets_; }

  const ContentConfig& config() const { return config_; }
  double contentWidth() const { return config_.width; }
  double contentHeight() const { return config_.height; }
  double centerX() const { return config_.width / 2; }
  double centerY() const { return config_.height / 2; }
  ScaleMode scaleMode() const { return config_.mode; }
  // Content coordinates of the window's top-left corner.
  double screenOriginX() const { return originX_; }
  double screenOriginY() const { return originY_; }
  // The part of the content area that is visible (smaller than the content on the cut-off
  // axis in fill mode, or where the safe-area insets reach into it) and its top-left corner:
  // never beyond the content's own corner.
  double viewableContentWidth() const { return viewW_; }
  double viewableContentHeight() const { return viewH_; }
  double viewableLeft() const { return viewLeft_; }
  double viewableTop() const { return viewTop_; }
  // The whole window in content units, spare strips and insets included, from the screen
  // origin to screenRight() x screenBottom(): what a background or a dark layer covers.
  double screenWidth() const { return screenW_; }
  double screenHeight() const { return screenH_; }
  double screenRight() const { return originX_ + screenW_; }
  double screenBottom() const { return originY_ + screenH_; }
  // The visible area, the window less its safe-area insets: what stands against the
  // window's edges (buttons, the dock) is placed within it.
  double visibleLeft() const { return visibleLeft_; }
  double visibleTop() const { return visibleTop_; }
  double visibleRight() const { return visibleRight_; }
  double visibleBottom() const { return visibleBottom_; }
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
  Insets insets_;
  double originX_ = 0, originY_ = 0, viewW_ = 480, viewH_ = 320, screenW_ = 480, screenH_ = 320, ppu_ = 1;
  double viewLeft_ = 0, viewTop_ = 0;
  double visibleLeft_ = 0, visibleTop_ = 0, visibleRight_ = 480, visibleBottom_ = 320;
  Affine toPixels_;
};

}  // namespace engine
