/*
 * Prints a font description as BMFont text: the info, common and page lines, then the counted
 * lists of glyphs and kerning pairs. The text goes to a ".part" file that takes the final name
 * once complete, so a failed write leaves an earlier font file as it was.
 */
#include "tools/fonts/BmFontText.h"

#include <fstream>
#include <stdexcept>

namespace fonttool {

namespace {

// BMFont names the space and writes every other printable character as itself.
std::string letter(char32_t id) {
  if (id == ' ') return "space";
  return std::string(1, static_cast<char>(id));
}

}  // namespace

void writeBmFontText(const FontDescription& font, const std::filesystem::path& file) {
  auto partial = file;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    const Style& s = font.style;
    out << "info face=\"" << font.face << "\" file=\"" << font.pageFile << "\" size=" << s.size
        << " bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << s.spacing
        << "," << s.spacing << " charsCount=" << font.glyphs.size() << " kerningsCounts=" << font.kernings.size()
        << "\n";
    out << "common lineHeight=" << s.lineHeight << " base=" << s.base << " scaleW=" << s.pageWidth
        << " scaleH=" << s.pageHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << font.pageFile << "\"\n";
    // The count comes from the same vector as the lines below it, so the two agree.
    out << "chars count=" << font.glyphs.size() << "\n";
    for (const GlyphRecord& g : font.glyphs) {
      // The id is cast to a number because a char32_t cannot be streamed as one.
      out << "char id=" << static_cast<unsigned>(g.id) << " x=" << g.x << " y=" << g.y << " width=" << g.width
          << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
          << " xadvance=" << g.xadvance << " page=0 chnl=0 letter=\"" << letter(g.id) << "\"\n";
    }
    out << "kernings count=" << font.kernings.size() << "\n";
    for (const KernPair& k : font.kernings) {
      out << "kerning first=" << static_cast<unsigned>(k.first) << " second=" << static_cast<unsigned>(k.second)
          << " amount=" << k.amount << "\n";
    }
    // Flushing first brings buffered write errors to light before the check.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  // The stream has been closed by the end of its block, so the renamed file is complete.
  std::filesystem::rename(partial, file);
}

}  // namespace fonttool
