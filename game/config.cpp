#include "game/config.h"

namespace game {

ContentArea config(const engine::system::DeviceInfo& device, int windowPixelWidth, int windowPixelHeight) {
  return contentAreaFor(device, windowPixelWidth, windowPixelHeight);
}

}  // namespace game
