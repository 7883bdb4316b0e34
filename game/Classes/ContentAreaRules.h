#pragma once
// The rules that choose the size of the virtual content area and how it is scaled onto the
// screen, in the engine's terms, from the device's model name and its pixel size (config()
// applies them once, before start-up).
#include <string_view>
#include <utility>

#include "engine/display/ContentArea.h"

namespace engine::system {
struct DeviceInfo;
}

namespace game {

// The first matching rule wins; `pixelWidth` x `pixelHeight` is the portrait size
// (height is the long side).
engine::ContentConfig chooseContentArea(std::string_view model, int pixelWidth, int pixelHeight);

// The screen's portrait pixel size: the device's own when known, otherwise the
// window's, which stands in for the screen on the desktop. Either may be given in
// landscape; the long side becomes the height.
std::pair<int, int> portraitPixelSize(const engine::system::DeviceInfo& device, int windowPixelWidth,
                                      int windowPixelHeight);

}  // namespace game
