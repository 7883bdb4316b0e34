/*
 * Turns UTF-8 text into placed glyph rectangles for a scaled bitmap font. layoutBitmapText first
 * drops the characters the font lacks, breakLines cuts the rest into measured lines, and the
 * widest line and the line count fix the block's size and origin. A second pass moves a pen along
 * each line to place the glyphs, using the same advances and spacing that widthOf measured.
 */
#include "engine/text/BitmapTextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

struct Line {
  std::u32string chars;
  double width = 0;
};

// The glyph must exist: layoutBitmapText has filtered the text and breakLines has taken out the
// newlines.
double advanceOf(const BmFont& font, double scale, char32_t c) { return font.glyph(static_cast<int>(c))->xadvance * scale; }

// Width of a run of characters: each advances by its glyph plus the spacing, and
// the spacing after the last one does not count.
double widthOf(const BmFont& font, double scale, double spacing, std::u32string_view s) {
  // An empty run would otherwise come out as minus the spacing.
  if (s.empty()) return 0;
  double w = 0;
  for (char32_t c : s) w += advanceOf(font, scale, c) + spacing;
  return w - spacing;
}

std::vector<Line> breakLines(const BmFont& font, double scale, const BitmapTextStyle& style, const std::u32string& text) {
  std::vector<Line> lines;
  size_t start = 0;
  // With `<=` an empty text still makes one line, and a newline at the very end makes a last empty
  // one.
  while (start <= text.size()) {
    size_t nl = text.find(U'\n', start);
    std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    start = nl == std::u32string::npos ? text.size() + 1 : nl + 1;

    Line line;
    size_t i = 0;
    while (i < para.size()) {
      size_t spaceEnd = i;
      while (spaceEnd < para.size() && para[spaceEnd] == U' ') ++spaceEnd;
      size_t wordEnd = spaceEnd;
      while (wordEnd < para.size() && para[wordEnd] != U' ') ++wordEnd;
      std::u32string candidate = line.chars + para.substr(i, wordEnd - i);
      double w = widthOf(font, scale, style.charSpacing, candidate);
      // Only a line that already holds something is broken, so a word wider than wrapWidth is left
      // whole. With 10 units per character and wrapWidth 40, "aa bb" measures 50 and becomes two
      // lines of 20, without the space between.
      bool overflow = style.wrapWidth > 0 && w > style.wrapWidth && !line.chars.empty() && wordEnd > spaceEnd;
      if (overflow) {
        lines.push_back(line);
        line.chars = para.substr(spaceEnd, wordEnd - spaceEnd);
      } else {
        line.chars = std::move(candidate);
      }
      line.width = widthOf(font, scale, style.charSpacing, line.chars);
      i = wordEnd;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

BitmapTextLayout layoutBitmapText(const BmFont& font, double scale, std::string_view utf8, const BitmapTextStyle& style) {
  BitmapTextLayout out;
  // Characters the font lacks take no room at all.
  std::u32string text;
  for (char32_t c : decodeUtf8(utf8)) {
    if (c == U'\n' || font.glyph(static_cast<int>(c))) text.push_back(c);
  }
  std::vector<Line> lines = breakLines(font, scale, style, text);
  double lineHeight = font.common.lineHeight * scale;
  out.lines = static_cast<int>(lines.size());
  for (const Line& l : lines) out.width = std::max(out.width, l.width);
  // Three lines of 20 with lineSpacing -4 give 60 - 8 = 52.
  out.height = out.lines * lineHeight + (out.lines - 1) * style.lineSpacing;

  out.left = style.originX == TextAlign::Left ? 0 : style.originX == TextAlign::Center ? -out.width / 2 : -out.width;
  out.top = style.originY == TextVAlign::Top ? 0 : style.originY == TextVAlign::Center ? -out.height / 2 : -out.height;

  for (int li = 0; li < out.lines; ++li) {
    const Line& line = lines[static_cast<size_t>(li)];
    double slack = out.width - line.width;
    // In a block 100 wide, a centred line of 60 has a slack of 40 and starts 20 in.
    double pen = out.left + (style.textFlow == TextAlign::Left ? 0 : style.textFlow == TextAlign::Center ? slack / 2 : slack);
    double lineTop = out.top + li * (lineHeight + style.lineSpacing);
    for (char32_t c : line.chars) {
      const BmGlyph* g = font.glyph(static_cast<int>(c));
      // A glyph with an empty rectangle, as a space may have, moves the pen but is not placed.
      if (g->width > 0 && g->height > 0) {
        out.glyphs.push_back({c, li, pen + g->xoffset * scale, lineTop + g->yoffset * scale, g->width * scale,
                              g->height * scale, *g});
      }
      // The spacing is not scaled, just as in widthOf; otherwise the pen would drift from the
      // measured width.
      pen += g->xadvance * scale + style.charSpacing;
    }
  }
  return out;
}

}  // namespace engine
