/*
 * Picks the engine's content configuration from the model name and portrait pixel size. The rules
 * compare height with width, so sizes should pass through portraitPixelSize() first.
 */
#include "game/Classes/ContentAreaRules.h"

#include <algorithm>

#include "engine/system/DeviceInfo.h"

namespace game {

using engine::ScaleMode;

// Rules run from the narrowest prefix to the general case, so their order matters. For other
// models the aspect ratio decides: 1080 x 1920 is about 1.78 and gives 570 x 320, while 800 x 1280
// is 1.6 and gives 512 x 320.
engine::ContentConfig chooseContentArea(std::string_view model, int pixelWidth, int pixelHeight) {
  auto area = [](double longSide, double shortSide, ScaleMode mode) {
    return engine::ContentConfig{longSide, shortSide, mode};
  };
  if (model.starts_with("iPad")) return area(480, 360, ScaleMode::Fit);
  if (model.starts_with("iP") && pixelHeight > 960) return area(568, 320, ScaleMode::Fill);
  if (model.starts_with("iP")) return area(480, 320, ScaleMode::Fit);
  // A screen of unknown width has no aspect ratio and takes the general rule.
  if (pixelWidth > 0 && static_cast<double>(pixelHeight) / pixelWidth > 1.72) return area(570, 320, ScaleMode::Fit);
  return area(512, 320, ScaleMode::Stretch);
}

std::pair<int, int> portraitPixelSize(const engine::system::DeviceInfo& device, int windowPixelWidth,
                                      int windowPixelHeight) {
  bool known = device.pixelWidth > 0 && device.pixelHeight > 0;
  int w = known ? device.pixelWidth : windowPixelWidth;
  int h = known ? device.pixelHeight : windowPixelHeight;
  // A landscape 1920 x 1080 comes out as {1080, 1920}.
  return {std::min(w, h), std::max(w, h)};
}

}  // namespace game
