#pragma once
// The font names the game draws with ("KGCorneroftheSky", "system", "default"), each a
// chain of files in "Resource/Fonts/" listed by "Resource/Fonts/fonts.json".
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FontRegistry;
}
namespace engine::io {
class FileSystem;
}

namespace game {

inline constexpr std::string_view kFontFolder = "Resource/Fonts/";
inline constexpr std::string_view kFontChainsFile = "Resource/Fonts/fonts.json";

// Registers every chain of the list with the engine; returns the names registered. A missing
// or damaged list registers nothing, and a file entry that is not a plain file name is
// skipped; each with a log line.
std::vector<std::string> registerFontChains(engine::FontRegistry& fonts, const engine::io::FileSystem& files);

}  // namespace game
