/*
 * Reads a BMFont text description line by line into a BmFont. parseBmFont cuts the tag off each
 * line, splitPairs turns the rest into key and value strings, and the tag selects the reader that
 * converts them. A reader reports a bad value by throwing std::invalid_argument, which parseBmFont
 * catches for each line, so the remaining lines are still read. Whether the font is usable is
 * decided only after the last line.
 */
#include "engine/text/BmFont.h"

#include <charconv>
#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Pair {
  std::string key;
  std::string value;
};

// The carriage return counts as white space, so lines ending in CR LF read like those ending in
// LF.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits `key=value key="quoted value"` pairs. A quoted value ends at a quote that
// is followed by white space or the end of the line, so letter="""" style values survive.
std::optional<std::vector<Pair>> splitPairs(std::string_view rest) {
  std::vector<Pair> pairs;
  size_t i = 0;
  while (true) {
    while (i < rest.size() && isSpace(rest[i])) ++i;
    if (i >= rest.size()) break;
    size_t eq = rest.find('=', i);
    // Left-over text without an equals sign rejects the whole line, including the pairs already
    // read: `id=1 junk` gives nothing.
    if (eq == std::string_view::npos) return std::nullopt;
    std::string key(rest.substr(i, eq - i));
    // A stray word before a pair ends up in the key, as in `junk id=5`, and the blank inside it
    // gives it away.
    if (key.empty() || key.find_first_of(" \t") != std::string::npos) return std::nullopt;
    i = eq + 1;
    std::string value;
    if (i < rest.size() && rest[i] == '"') {
      size_t close = std::string_view::npos;
      // In `file="a b.png" id=0` the quote after `png` is followed by a space and closes the value
      // as `a b.png`. A quote followed by any other character is kept as part of the value.
      for (size_t j = i + 1; j < rest.size(); ++j) {
        if (rest[j] == '"' && (j + 1 == rest.size() || isSpace(rest[j + 1]))) {
          close = j;
          break;
        }
      }
      if (close == std::string_view::npos) return std::nullopt;
      value = std::string(rest.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      size_t end = i;
      while (end < rest.size() && !isSpace(rest[end])) ++end;
      // The value may be empty, as in `x= y=2`; toInt then refuses it if the key wants a number.
      value = std::string(rest.substr(i, end - i));
      i = end;
    }
    pairs.push_back({std::move(key), std::move(value)});
  }
  return pairs;
}

int toInt(const std::string& key, const std::string& value) {
  int out = 0;
  const char* first = value.data();
  const char* last = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  // from_chars stops at the first character it cannot use, so the check against `last` is what
  // rejects `12px`. Empty and out-of-range values are caught through `ec`.
  if (ec != std::errc() || ptr != last) throw std::invalid_argument("bad number for " + key + ": '" + value + "'");
  return out;
}

template <size_t N>
std::array<int, N> toInts(const std::string& key, const std::string& value) {
  std::array<int, N> out{};
  size_t start = 0;
  for (size_t n = 0; n < N; ++n) {
    size_t comma = value.find(',', start);
    bool last = n + 1 == N;
    // Every number but the last must be followed by a comma, and the last must not be. For four
    // numbers, `1,2,3` fails at the third, which has no comma, and `1,2,3,4,5` at the fourth,
    // which has one.
    if (last != (comma == std::string::npos)) throw std::invalid_argument("expected " + std::to_string(N) + " numbers for " + key);
    out[n] = toInt(key, value.substr(start, last ? std::string::npos : comma - start));
    // After the last number `comma` is npos and this wraps to 0, but the loop ends before `start`
    // is used again.
    start = comma + 1;
  }
  return out;
}

void readInfo(const std::vector<Pair>& pairs, BmFontInfo& info) {
  for (const auto& [k, v] : pairs) {
    // Keys that match no branch are passed over without complaint, here and in the other readers.
    if (k == "face") info.face = v;
    else if (k == "size") info.size = toInt(k, v);
    else if (k == "bold") info.bold = toInt(k, v) != 0;
    else if (k == "italic") info.italic = toInt(k, v) != 0;
    else if (k == "charset") info.charset = v;
    else if (k == "unicode") info.unicode = toInt(k, v);
    else if (k == "stretchH") info.stretchH = toInt(k, v);
    else if (k == "smooth") info.smooth = toInt(k, v) != 0;
    else if (k == "aa") info.aa = toInt(k, v) != 0;
    else if (k == "padding") info.padding = toInts<4>(k, v);
    else if (k == "spacing") info.spacing = toInts<2>(k, v);
  }
}

void readCommon(const std::vector<Pair>& pairs, BmFontCommon& common) {
  for (const auto& [k, v] : pairs) {
    if (k == "lineHeight") common.lineHeight = toInt(k, v);
    else if (k == "base") common.base = toInt(k, v);
    else if (k == "scaleW") common.scaleW = toInt(k, v);
    else if (k == "scaleH") common.scaleH = toInt(k, v);
    else if (k == "pages") common.pages = toInt(k, v);
    else if (k == "packed") common.packed = toInt(k, v) != 0;
  }
  // A first common line that has no lineHeight still holds the default 0 and is refused too.
  if (common.lineHeight <= 0) throw std::invalid_argument("lineHeight must be positive");
}

BmGlyph readGlyph(const std::vector<Pair>& pairs) {
  BmGlyph g;
  // A flag is needed because 0 is both the default id and an acceptable one.
  bool hasId = false;
  for (const auto& [k, v] : pairs) {
    if (k == "id") { g.id = toInt(k, v); hasId = true; }
    else if (k == "x") g.x = toInt(k, v);
    else if (k == "y") g.y = toInt(k, v);
    else if (k == "width") g.width = toInt(k, v);
    else if (k == "height") g.height = toInt(k, v);
    else if (k == "xoffset") g.xoffset = toInt(k, v);
    else if (k == "yoffset") g.yoffset = toInt(k, v);
    else if (k == "xadvance") g.xadvance = toInt(k, v);
    else if (k == "page") g.page = toInt(k, v);
    else if (k == "chnl") g.chnl = toInt(k, v);
  }
  if (!hasId) throw std::invalid_argument("char without id");
  // Offsets and xadvance are not checked, since they may be negative: a glyph can start left of
  // the pen.
  if (g.id < 0 || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0) throw std::invalid_argument("negative glyph rectangle");
  return g;
}

BmKerning readKerning(const std::vector<Pair>& pairs) {
  BmKerning kern;
  int seen = 0;
  for (const auto& [k, v] : pairs) {
    if (k == "first") { kern.first = toInt(k, v); seen |= 1; }
    else if (k == "second") { kern.second = toInt(k, v); seen |= 2; }
    else if (k == "amount") { kern.amount = toInt(k, v); seen |= 4; }
  }
  // Each key sets its own bit, so 7 means all three were present. A row with only first and amount
  // reaches 5, and repeating a key does not make up for a missing one.
  if (seen != 7) throw std::invalid_argument("kerning needs first, second and amount");
  return kern;
}

void readPage(const std::vector<Pair>& pairs, std::map<int, std::string>& pages) {
  std::optional<int> id;
  std::optional<std::string> file;
  for (const auto& [k, v] : pairs) {
    if (k == "id") id = toInt(k, v);
    else if (k == "file") file = v;
  }
  if (!id || !file || file->empty()) throw std::invalid_argument("page needs id and file");
  // A later page line with the same id replaces the file name.
  pages[*id] = *file;
}

}  // namespace

const BmGlyph* BmFont::glyph(int code) const {
  auto it = glyphs.find(code);
  // The pointer leads into the font's own map, so it must not outlive the font. Null means the
  // font has no such character.
  return it == glyphs.end() ? nullptr : &it->second;
}

std::optional<BmFont> parseBmFont(std::string_view text, std::string_view sourceName, BmFontReport report) {
  BmFont font;
  bool hasCommon = false;
  int lineNo = 0;
  size_t pos = 0;
  const bool logged = report == BmFontReport::Logged;
  auto complain = [&](const std::string& why) {
    if (logged) logLine("Bitmap font " + std::string(sourceName) + " line " + std::to_string(lineNo) + " skipped: " + why);
  };
  // An empty text still makes one pass; after the last line `pos` is set past the end to stop the
  // loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Counted before blank lines are skipped, so logged numbers match the file.
    ++lineNo;
    size_t start = 0;
    while (start < line.size() && isSpace(line[start])) ++start;
    line.remove_prefix(start);
    while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
    if (line.empty()) continue;
    size_t tagEnd = 0;
    while (tagEnd < line.size() && !isSpace(line[tagEnd])) ++tagEnd;
    std::string tag(line.substr(0, tagEnd));
    auto pairs = splitPairs(line.substr(tagEnd));
    if (!pairs) {
      complain("not a list of key=value pairs");
      continue;
    }
    // The try block covers a single line. A char or kerning row is stored only once its reader has
    // returned, so a rejected row leaves no half-filled entry; a repeated char id replaces the
    // earlier glyph.
    try {
      if (tag == "info") readInfo(*pairs, font.info);
      else if (tag == "common") { readCommon(*pairs, font.common); hasCommon = true; }
      else if (tag == "page") readPage(*pairs, font.pages);
      else if (tag == "char") { BmGlyph g = readGlyph(*pairs); font.glyphs[g.id] = g; }
      else if (tag == "kerning") font.kernings.push_back(readKerning(*pairs));
      else if (tag == "chars" || tag == "kernings") continue;  // counts only; the rows themselves are what count
      else complain("unknown tag '" + tag + "'");
    } catch (const std::invalid_argument& e) {
      complain(e.what());
    }
  }
  // Only the first thing missing is named, so an empty text is reported as having no common line.
  std::string missing = !hasCommon ? "no common line" : font.pages.empty() ? "no page" : font.glyphs.empty() ? "no glyph" : "";
  if (!missing.empty()) {
    if (logged) logLine("Bitmap font " + std::string(sourceName) + " unusable: " + missing);
    return std::nullopt;
  }
  return font;
}

}  // namespace engine
