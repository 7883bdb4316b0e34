/*
 * Puts the window's pixel size in portrait form, then lets the device model decide the content
 * area.
 */
#include "game/config.h"

#include "engine/system/DeviceInfo.h"

namespace game {

engine::ContentConfig config(const engine::system::DeviceInfo& device, int windowPixelWidth, int windowPixelHeight) {
  const auto [w, h] = portraitPixelSize(device, windowPixelWidth, windowPixelHeight);
  return chooseContentArea(device.model, w, h);
}

}  // namespace game
