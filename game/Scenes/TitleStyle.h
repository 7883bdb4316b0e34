#pragma once
// The bitmap-font style of the menu's title, which the "Loading..." texts share.
#include "engine/text/BitmapText.h"
#include "game/Configs/MenuText.h"

namespace game {

// The title's spacing, wrap width, flow and origin ("LEFT", "RIGHT", "TOP", "BOTTOM"; anything
// else centres).
engine::BitmapTextStyle titleStyle(const MenuTextParams& params);

}  // namespace game
