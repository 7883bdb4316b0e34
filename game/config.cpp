#include "game/config.h"

#include "engine/system/DeviceInfo.h"

namespace game {

ContentArea config(const engine::system::DeviceInfo& device, int windowPixelWidth, int windowPixelHeight) {
  auto [w, h] = portraitPixelSize(device, windowPixelWidth, windowPixelHeight);
  return chooseContentArea(device.model, w, h);
}

}  // namespace game
