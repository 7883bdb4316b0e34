#pragma once
// Writes a font description in the BMFont text layout.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/fonts/Kerning.h"
#include "tools/fonts/Style.h"

namespace fonttool {

struct GlyphRecord {
  char32_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FontDescription {
  std::string face;
  std::string pageFile;
  Style style;
  std::vector<GlyphRecord> glyphs;
  std::vector<KernPair> kernings;
};

// The text, written beside `file` and renamed over it; throws on failure.
void writeBmFontText(const FontDescription& font, const std::filesystem::path& file);

}  // namespace fonttool
