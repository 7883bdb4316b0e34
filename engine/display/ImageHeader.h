#pragma once
// A picture file's pixel size read from its header (PNG IHDR, JPEG start of frame, GIF
// logical screen, BMP info header), without decoding the pixels. Empty for any other format
// or a header that does not make sense.
#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

std::optional<std::pair<int, int>> readHeaderPixelSize(const std::filesystem::path& file);

}  // namespace engine
