/*
 * Picks the content area by handing its arguments on unchanged to contentAreaFor.
 */
#include "game/config.h"

namespace game {

engine::ContentConfig config(const engine::system::DeviceInfo& device, int windowPixelWidth, int windowPixelHeight) {
  return contentAreaFor(device, windowPixelWidth, windowPixelHeight);
}

}  // namespace game
