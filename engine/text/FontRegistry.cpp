/*
 * Maps font names to chains of files and picks, character by character, the file that can draw it
 * through SDL_ttf. chain lists the candidates and covers asks each one at a small probe size. Both
 * probing and drawing sizes go through open, which keeps opened fonts in open_ and failed files in
 * unreadable_. The coverage queries and splitRuns are built on these.
 */
#include "engine/text/FontRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Coverage does not depend on size; one small instance per file answers it.
constexpr int kProbeSize = 16;
}  // namespace

bool isFontNeutral(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == 0x00A0 || cp == 0x200C || cp == 0x200D ||
         cp == 0x200E || cp == 0x200F || (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0xFE00 && cp <= 0xFE0F);
}

FontRegistry::FontRegistry() {
  // If this fails, open returns null for every file, so only neutral characters count as covered.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) logLine(std::string("Fonts unavailable: ") + TTF_GetError());
}

FontRegistry::~FontRegistry() {
  // The registry owns the fonts that open hands out, and they must be closed before TTF_Quit.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

void FontRegistry::registerFont(const std::string& name, std::vector<std::filesystem::path> files) {
  chains_[name] = std::move(files);
}

std::vector<std::filesystem::path> FontRegistry::chain(const std::string& name) const {
  std::vector<std::filesystem::path> out;
  auto append = [&](const std::string& key) {
    auto it = chains_.find(key);
    if (it == chains_.end()) return;
    for (const auto& f : it->second) {
      // A file listed under both the name and the default chain is tried once, at its earlier
      // place.
      if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
  };
  append(name);
  append(std::string(kDefaultFont));
  return out;
}

TTF_Font* FontRegistry::open(const std::filesystem::path& file, int pixelSize) {
  // Failures are remembered by file alone, so a file that failed at one size is not tried at
  // another.
  if (!ttfReady_ || pixelSize <= 0 || unreadable_.count(file)) return nullptr;
  auto key = std::make_pair(file, pixelSize);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!font) {
    logLine("Font file " + file.string() + " cannot be read: " + TTF_GetError());
    unreadable_.insert(file);
    return nullptr;
  }
  open_[key] = font;
  return font;
}

bool FontRegistry::covers(const std::filesystem::path& file, char32_t cp) {
  TTF_Font* font = open(file, kProbeSize);
  return font && TTF_GlyphIsProvided32(font, cp) != 0;
}

bool FontRegistry::fontChainCovers(const std::string& name, char32_t codepoint) {
  if (isFontNeutral(codepoint)) return true;
  for (const auto& file : chain(name)) {
    if (covers(file, codepoint)) return true;
  }
  return false;
}

std::vector<char32_t> FontRegistry::uncoveredCodepoints(const std::string& name, std::string_view utf8) {
  std::vector<char32_t> out;
  for (char32_t cp : decodeUtf8(utf8)) {
    if (std::find(out.begin(), out.end(), cp) != out.end()) continue;
    if (!fontChainCovers(name, cp)) out.push_back(cp);
  }
  return out;
}

std::vector<FontRegistry::Run> FontRegistry::splitRuns(const std::string& name, std::u32string_view text) {
  std::vector<std::filesystem::path> files = chain(name);
  std::filesystem::path first;
  for (const auto& f : files) {
    // The first file that opens takes the characters no file covers, and any neutral ones at the
    // start of the text.
    if (open(f, kProbeSize)) { first = f; break; }
  }
  std::vector<Run> runs;
  for (char32_t cp : text) {
    // A neutral character keeps the file of the run before it. If file A has the letters of "ab"
    // and only B has the character after the space, the runs are "ab " in A, then that character
    // in B.
    std::filesystem::path pick = runs.empty() ? first : runs.back().file;
    if (!isFontNeutral(cp)) {
      pick = first;
      for (const auto& f : files) {
        if (covers(f, cp)) { pick = f; break; }
      }
    }
    // A new run starts only when the file changes, so neighbouring runs never share one.
    if (runs.empty() || runs.back().file != pick) runs.push_back({pick, {}});
    runs.back().text.push_back(cp);
  }
  return runs;
}

}  // namespace engine
