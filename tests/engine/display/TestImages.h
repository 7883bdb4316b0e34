#pragma once
// Solid-colour PNG files written for a test.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::testing {

inline bool writePng(const std::filesystem::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// A real small PNG whose header claims w x h pixels, with the header's checksum made to
// match, so a decoder believes it and allocates the claimed size.
inline std::string lyingPng(uint32_t w, uint32_t h) {
  const auto real = std::filesystem::temp_directory_path() / ("qt-lying-" + std::to_string(::SDL_GetTicks64()) + ".png");
  if (!writePng(real, 64, 64, 200, 120, 30)) return {};
  std::ifstream in(real, std::ios::binary);
  std::string png(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(real);
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xff);
  };
  put(16, w);
  put(20, h);
  uint32_t crc = 0xffffffffu;  // over the chunk type and data: "IHDR" and 13 bytes
  for (size_t i = 12; i < 12 + 4 + 13; ++i) {
    crc ^= uint8_t(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put(29, ~crc);
  return png;
}

}  // namespace engine::testing
