#pragma once
// The bitmap-font style of the menu's title, which the "Loading..." texts share, and its look
// for text the title's charset cannot draw.
#include "engine/text/BitmapText.h"
#include "engine/text/TextLook.h"
#include "game/Configs/MenuText.h"

namespace game {

// The title's spacing, wrap width, flow and origin ("LEFT", "RIGHT", "TOP", "BOTTOM"; anything
// else centres).
engine::BitmapTextStyle titleStyle(const MenuTextParams& params);

// The title charset's own look (assets/fonts/Gallery_Font.style: warm yellow to orange, a dark
// brown outline, a soft shadow below) for a TrueType text of `size` units.
engine::TextLook titleLook(double size);

}  // namespace game
