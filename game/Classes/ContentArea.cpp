/*
 * Turns a device's model name and pixel size into a content size and scale mode. contentAreaFor()
 * first settles on a portrait size, then hands it to the rules, which rely on height being the
 * long side.
 */
#include "game/Classes/ContentArea.h"

#include <algorithm>

#include "engine/system/DeviceInfo.h"

namespace game {

std::string_view scaleModeName(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::Fit: return "fit";
    case ScaleMode::Fill: return "fill";
    case ScaleMode::Stretch: break;
  }
  return "stretch";
}

ContentArea chooseContentArea(std::string_view model, int pixelWidth, int pixelHeight) {
  auto area = [](int longSide, int shortSide, ScaleMode mode) {
    ContentArea a;
    a.contentWidth = longSide;
    a.contentHeight = shortSide;
    a.mode = mode;
    return a;
  };
  // Tested before the shorter prefix "iP", which would match an iPad too.
  if (model.starts_with("iPad")) return area(480, 360, ScaleMode::Fit);
  // Strictly more than 960: 640 x 1136 gives 568 x 320 filled, while 640 x 960 falls to the next
  // rule.
  if (model.starts_with("iP") && pixelHeight > 960) return area(568, 320, ScaleMode::Fill);
  if (model.starts_with("iP")) return area(480, 320, ScaleMode::Fit);
  // A screen of unknown width has no aspect ratio and takes the general rule.
  if (pixelWidth > 0 && static_cast<double>(pixelHeight) / pixelWidth > 1.72) return area(570, 320, ScaleMode::Fit);
  return area(512, 320, ScaleMode::Stretch);
}

std::pair<int, int> portraitPixelSize(const engine::system::DeviceInfo& device, int windowPixelWidth,
                                      int windowPixelHeight) {
  // Both sides must be known; one alone is dropped, so device and window sizes are never mixed.
  bool known = device.pixelWidth > 0 && device.pixelHeight > 0;
  int w = known ? device.pixelWidth : windowPixelWidth;
  int h = known ? device.pixelHeight : windowPixelHeight;
  return {std::min(w, h), std::max(w, h)};
}

ContentArea contentAreaFor(const engine::system::DeviceInfo& device, int windowPixelWidth, int windowPixelHeight) {
  auto [w, h] = portraitPixelSize(device, windowPixelWidth, windowPixelHeight);
  return chooseContentArea(device.model, w, h);
}

}  // namespace game
