#pragma once
// An 8-bit RGBA picture with straight (not premultiplied) alpha, rows top to bottom.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fonttool {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  void paste(const Image& from, int x, int y);
};

// Writes the picture as a PNG beside `file` and renames it over `file`; throws on failure.
void writePng(const Image& image, const std::filesystem::path& file);

}  // namespace fonttool
