#pragma once
// "Loading..." in the player's language. Drawn in the bitmap font when its charset has every
// character of the text; otherwise in the system font painted in the title's look (fill,
// outline, shadow), since a charset drawn for Latin letters has no Japanese, Korean, Chinese,
// Cyrillic or Arabic.
#include <memory>
#include <string_view>

#include "engine/display/DisplayObject.h"
#include "engine/text/BitmapFonts.h"
#include "engine/text/BitmapText.h"
#include "engine/text/FontRegistry.h"

namespace game {

inline constexpr double kLoadingSystemSize = 32;  // its size where the system font draws it

// True when `charset` has a glyph for every character of `text` other than spaces.
bool charsetCovers(const engine::Charset* charset, std::string_view text);

// Named "LoadingText", centred on (options.x, options.y); `systemSize` is the system font's size.
std::shared_ptr<engine::DisplayObject> makeLoadingText(engine::BitmapFonts& bitmapFonts, engine::FontRegistry& fonts,
                                                       engine::BitmapTextOptions options, double systemSize);

// Stops a bitmap text's effects and takes either kind out of the tree.
void deleteLoadingText(const std::shared_ptr<engine::DisplayObject>& text);

}  // namespace game
