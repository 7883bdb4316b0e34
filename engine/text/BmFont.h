#pragma once
// A bitmap font description in the BMFont text layout: one tag per line
// (info, common, page, chars, char, kernings, kerning) followed by key=value pairs.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BmFontInfo {
  std::string face;
  int size = 0;
  bool bold = false;
  bool italic = false;
  std::string charset;
  int unicode = 0;
  int stretchH = 100;
  bool smooth = false;
  bool aa = false;
  std::array<int, 4> padding{};
  std::array<int, 2> spacing{};
};

struct BmFontCommon {
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0;
  int scaleH = 0;
  int pages = 0;
  bool packed = false;
};

struct BmGlyph {
  int id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
  int page = 0;
  int chnl = 0;
};

struct BmKerning {
  int first = 0;
  int second = 0;
  int amount = 0;
};

struct BmFont {
  BmFontInfo info;
  BmFontCommon common;
  std::map<int, std::string> pages;  // page id -> image file, relative to the description
  std::map<int, BmGlyph> glyphs;     // by character code
  std::vector<BmKerning> kernings;

  const BmGlyph* glyph(int code) const;
};

// Parses the text layout. A line that cannot be read is logged (with its line
// number and `sourceName`) and skipped; the result is empty only when no usable
// font remains: no common line, no page, or no glyph. Quiet: nothing is logged (a look
// ahead at a description that is parsed again, and reported, when it is used).
enum class BmFontReport { Logged, Quiet };
std::optional<BmFont> parseBmFont(std::string_view text, std::string_view sourceName = "font",
                                  BmFontReport report = BmFontReport::Logged);

}  // namespace engine
