// Makes the title's bitmap font: every printable ASCII character of a typeface, drawn in
// the style file's look, packed onto one page, with the typeface's kerning pairs.
//
//   make_bitmap_font STYLE TYPEFACE OUT.fnt OUT.png
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/fonts/BmFontText.h"
#include "tools/fonts/GlyphPainter.h"
#include "tools/fonts/Kerning.h"
#include "tools/fonts/ShelfPacker.h"
#include "tools/fonts/Style.h"

namespace {

// Both ends are inclusive, so the loop in run makes 126 - 32 + 1 = 95 records, and the kerning
// lookup gets the same two bounds.
constexpr char32_t kFirstCode = 32;
constexpr char32_t kLastCode = 126;

// Glyphs are painted first and placed second, because the packer needs every size before it can
// assign a position. font.glyphs, painted, sizes and the packer's places all share one index, so
// each pass of the first loop must append exactly one entry to each of the first three.
int run(const std::filesystem::path& styleFile, const std::filesystem::path& typeface,
        const std::filesystem::path& fntFile, const std::filesystem::path& pngFile) {
  using namespace fonttool;
  const Style style = readStyle(styleFile);
  GlyphPainter painter(typeface, style);

  FontDescription font;
  font.face = painter.familyName();
  font.pageFile = pngFile.filename().string();
  font.style = style;

  std::vector<PaintedGlyph> painted;
  std::vector<Size> sizes;
  for (char32_t code = kFirstCode; code <= kLastCode; ++code) {
    GlyphRecord record;
    record.id = code;
    // The space is never painted: its advance comes from the style, and an empty entry in painted
    // keeps the indexes aligned.
    if (code == ' ') {
      record.xadvance = style.spaceAdvance;
      painted.emplace_back();
    } else {
      painted.push_back(painter.paint(code));
      record.xoffset = painted.back().xoffset;
      record.yoffset = painted.back().yoffset;
      record.xadvance = painted.back().xadvance;
    }
    sizes.push_back({painted.back().image.width, painted.back().image.height});
    font.glyphs.push_back(record);
  }

  auto places = packShelves(sizes, style.pageWidth, style.pageHeight, style.spacing);
  if (!places) {
    std::fprintf(stderr, "the glyphs do not fit on a %dx%d page\n", style.pageWidth, style.pageHeight);
    return 1;
  }
  Image page(style.pageWidth, style.pageHeight);
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    GlyphRecord& g = font.glyphs[i];
    // A glyph with a zero-width image is not pasted and gets no page position, but its record
    // stays in the font with its advance.
    if (painted[i].image.width == 0) continue;
    g.x = (*places)[i].x;
    g.y = (*places)[i].y;
    g.width = painted[i].image.width;
    g.height = painted[i].image.height;
    page.paste(painted[i].image, g.x, g.y);
  }
  font.kernings = readKerning(typeface, style.em, kFirstCode, kLastCode);

  // Writing comes last, so a page that is too small or an exception while painting or reading
  // kerning leaves existing output files untouched.
  writePng(page, pngFile);
  writeBmFontText(font, fntFile);
  std::printf("%s: face \"%s\", %zu glyphs, %zu kerning pairs\n", fntFile.filename().c_str(), font.face.c_str(),
              font.glyphs.size(), font.kernings.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program name too, hence 5 for four arguments. Wrong usage exits with 2, a
  // failed run with 1.
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s STYLE TYPEFACE OUT.fnt OUT.png\n", argv[0]);
    return 2;
  }
  try {
    return run(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
