#include "engine/display/ImageHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

uint32_t bigEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

uint32_t littleEndian(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::optional<std::pair<int, int>> sizeIfSane(uint32_t w, uint32_t h) {
  // Beyond what any texture could hold: rather decode and let the decoder judge.
  constexpr uint32_t kMax = 1u << 16;
  if (w == 0 || h == 0 || w > kMax || h > kMax) return std::nullopt;
  return std::make_pair(int(w), int(h));
}

std::optional<std::pair<int, int>> pngSize(std::ifstream& in) {
  // Signature, then the IHDR chunk (length, type, width, height), which must come first.
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return sizeIfSane(bigEndian(head.data() + 16, 4), bigEndian(head.data() + 20, 4));
}

bool isStartOfFrame(unsigned char marker) {
  // SOF0-SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<std::pair<int, int>> jpegSize(std::ifstream& in) {
  unsigned char soi[2];
  if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xff || soi[1] != 0xd8) return std::nullopt;
  // Walk the segments up to the first frame header; the scan data is never reached.
  for (;;) {
    int c = in.get();
    if (c != 0xff) return std::nullopt;
    while (c == 0xff) c = in.get();  // fill bytes
    if (c == EOF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(c);
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length follows
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;           // end, or scan before a frame
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
    const uint32_t length = bigEndian(len, 2);
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      unsigned char frame[5];  // precision, height, width
      if (length < 7 || !in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
      return sizeIfSane(bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
    }
    if (!in.seekg(std::streamoff(length - 2), std::ios::cur)) return std::nullopt;
  }
}

// "BM", then the info header's signed width and height (a negative height is top-down).
std::optional<std::pair<int, int>> bmpSize(std::ifstream& in) {
  unsigned char head[26];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  const auto w = int32_t(littleEndian(head + 18, 4));
  const auto h = int32_t(littleEndian(head + 22, 4));
  if (w <= 0 || h == 0 || h == INT32_MIN) return std::nullopt;
  return sizeIfSane(uint32_t(w), uint32_t(h < 0 ? -h : h));
}

}  // namespace

std::optional<std::pair<int, int>> readHeaderPixelSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  switch (in.peek()) {
    case 0x89: return pngSize(in);
    case 0xff: return jpegSize(in);
    case 'B': return bmpSize(in);
    default: return std::nullopt;
  }
}

}  // namespace engine
