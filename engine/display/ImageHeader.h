#pragma once
// A picture file's format and pixel size read from its header (PNG IHDR, JPEG start of frame,
// BMP info header), without decoding the pixels: the size the decoder will allocate, and the
// one decoder the file may go to. Empty for any other format (a GIF's screen size says nothing
// of its frames' sizes) or a header that does not make sense.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

enum class PictureFormat { Png, Jpeg, Bmp };

struct PictureHeader {
  PictureFormat format;
  int width, height;
};

// From the file's current position (it is moved).
std::optional<PictureHeader> readPictureHeader(std::FILE* file);

// The size alone, for a file by name (only a regular file is opened).
std::optional<std::pair<int, int>> readHeaderPixelSize(const std::filesystem::path& file);

}  // namespace engine
