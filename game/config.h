#pragma once
// The content area the game is laid out in, chosen before start-up runs.
#include "game/Classes/ContentAreaRules.h"

namespace engine::system {
struct DeviceInfo;
}

namespace game {

// From the device facts; on the desktop, with no pixel size given, the window's
// pixel size takes the screen's place (a 1280 x 720 window gets 570 x 320, fit).
engine::ContentConfig config(const engine::system::DeviceInfo& device, int windowPixelWidth, int windowPixelHeight);

}  // namespace game
