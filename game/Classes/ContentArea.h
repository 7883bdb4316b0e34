#pragma once
// The size of the virtual content area, how it is scaled onto the screen, and when
// the sharper image files are read. Chosen once, before start-up, from the device's
// model name and its pixel size.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::system {
struct DeviceInfo;
}

namespace game {

enum class ScaleMode { Fit, Fill, Stretch };

std::string_view scaleModeName(ScaleMode mode);  // "fit", "fill", "stretch"

// An image file with `suffix` before the extension is read when the screen shows at
// least `threshold` device pixels per content unit.
struct ImageVariant {
  std::string suffix;
  double threshold = 0;
};

struct ContentArea {
  int contentWidth = 0;   // landscape: the long side
  int contentHeight = 0;  // the short side
  ScaleMode mode = ScaleMode::Stretch;
  std::vector<ImageVariant> variants{{"@2x", 1.5}, {"@4x", 3}};
};

// The first matching rule wins; `pixelWidth` x `pixelHeight` is the portrait size
// (height is the long side).
ContentArea chooseContentArea(std::string_view model, int pixelWidth, int pixelHeight);

// The screen's portrait pixel size: the device's own when known, otherwise the
// window's, which stands in for the screen on the desktop. Either may be given in
// landscape; the long side becomes the height.
std::pair<int, int> portraitPixelSize(const engine::system::DeviceInfo& device, int windowPixelWidth,
                                      int windowPixelHeight);

// The content area for these device facts, the window standing in for an unknown screen.
ContentArea contentAreaFor(const engine::system::DeviceInfo& device, int windowPixelWidth, int windowPixelHeight);

}  // namespace game
