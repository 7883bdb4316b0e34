#pragma once
// Font names the game uses ("KGCorneroftheSky", the system font, the default font),
// each mapped to a chain of font files. A character is drawn with the first file in
// the chain that has its glyph; after a name's own files comes the default font's
// chain, so every name reaches the fallbacks for scripts its own face lacks.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kSystemFont = "system";
inline constexpr std::string_view kDefaultFont = "default";

class FontRegistry {
public:
  FontRegistry();
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // Registering a name again replaces its chain.
  void registerFont(const std::string& name, std::vector<std::filesystem::path> files);
  bool has(const std::string& name) const { return chains_.count(name) != 0; }

  // The files tried for `name`: its own, then the default chain. An unknown name uses
  // the default chain alone.
  std::vector<std::filesystem::path> chain(const std::string& name) const;

  bool fontChainCovers(const std::string& name, char32_t codepoint);
  // Code points of `utf8` that no font of the chain has (each once, in order of appearance).
  std::vector<char32_t> uncoveredCodepoints(const std::string& name, std::string_view utf8);

  struct Run {
    std::filesystem::path file;  // empty when no file of the chain could be opened
    std::u32string text;
  };
  // Splits text into runs that one font file draws. White space and marks stay with
  // the run before them, so words are not cut into pieces by a fallback font.
  std::vector<Run> splitRuns(const std::string& name, std::u32string_view text);

  // Device pixels per content unit: texts are rendered at this density.
  void setPixelsPerUnit(double ppu) { ppu_ = ppu > 0 ? ppu : 1; }
  double pixelsPerUnit() const { return ppu_; }

  // An open font at a pixel size, kept for reuse; null (logged once) when unreadable.
  TTF_Font* open(const std::filesystem::path& file, int pixelSize);

private:
  bool covers(const std::filesystem::path& file, char32_t cp);

  std::map<std::string, std::vector<std::filesystem::path>> chains_;
  std::map<std::pair<std::filesystem::path, int>, TTF_Font*> open_;
  std::set<std::filesystem::path> unreadable_;
  bool ttfReady_ = false;
  double ppu_ = 1;
};

// Characters that never decide which font draws them.
bool isFontNeutral(char32_t cp);

}  // namespace engine
