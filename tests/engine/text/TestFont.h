#pragma once
// A small bitmap font with easy numbers: line height 20, "A" advances 10, "B" 12, space 5.
#include "engine/text/BmFont.h"

namespace engine::testing_fonts {

inline BmFont smallFont() {
  BmFont f;
  f.common.lineHeight = 20;
  f.common.base = 16;
  f.pages[0] = "small.png";
  f.glyphs[' '] = BmGlyph{' ', 0, 0, 0, 0, 0, 0, 5};
  f.glyphs['A'] = BmGlyph{'A', 0, 0, 8, 12, 1, 2, 10};
  f.glyphs['B'] = BmGlyph{'B', 10, 0, 10, 14, 0, 1, 12};
  return f;
}

}  // namespace engine::testing_fonts
