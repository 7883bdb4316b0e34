#pragma once
// Where each character of a bitmap-font text goes: pen advance plus extra
// character spacing, word wrap, line alignment and the block's origin. No kerning.
#include <string_view>
#include <vector>

#include "engine/text/BmFont.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct BitmapTextStyle {
  double charSpacing = 0;          // extra units after every character
  double lineSpacing = 0;          // extra units between lines (negative pulls them together)
  double wrapWidth = 0;            // lines break between words beyond this width; 0 never wraps
  TextAlign textFlow = TextAlign::Left;
  TextAlign originX = TextAlign::Center;   // which point of the block sits at the text's position
  TextVAlign originY = TextVAlign::Center;
};

struct PlacedGlyph {
  char32_t code = 0;
  int line = 0;
  double x = 0;  // top-left of the glyph relative to the text's position, content units
  double y = 0;
  double width = 0;
  double height = 0;
  BmGlyph source;  // the rectangle in the page image
};

struct BitmapTextLayout {
  std::vector<PlacedGlyph> glyphs;  // drawn characters only (no spaces), in reading order
  double width = 0;
  double height = 0;
  int lines = 0;
  double left = 0;  // block's top-left relative to the text's position
  double top = 0;
};

BitmapTextLayout layoutBitmapText(const BmFont& font, double scale, std::string_view utf8, const BitmapTextStyle& style);

}  // namespace engine
