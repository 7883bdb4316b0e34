#pragma once
// A picture file's pixel size read from its header (PNG IHDR, JPEG start of frame, BMP info
// header), without decoding the pixels: the size the decoder will allocate. Empty for any
// other format (a GIF's screen size says nothing of its frames' sizes) or a header that
// does not make sense.
#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

std::optional<std::pair<int, int>> readHeaderPixelSize(const std::filesystem::path& file);

}  // namespace engine
