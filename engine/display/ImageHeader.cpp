#include "engine/display/ImageHeader.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/io/RegularFile.h"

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

bool readBytes(std::FILE* in, unsigned char* into, size_t n) { return std::fread(into, 1, n, in) == n; }

std::optional<PictureHeader> headerIfSane(PictureFormat format, uint32_t w, uint32_t h) {
  // Beyond what any texture could hold: rather decode and let the decoder judge.
  constexpr uint32_t kMax = 1u << 16;
  if (w == 0 || h == 0 || w > kMax || h > kMax) return std::nullopt;
  return PictureHeader{format, int(w), int(h)};
}

std::optional<PictureHeader> pngHeader(std::FILE* in) {
  // Signature, then the IHDR chunk (length, type, width, height), which must come first.
  std::array<unsigned char, 24> head{};
  if (!readBytes(in, head.data(), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return headerIfSane(PictureFormat::Png, bigEndian(head.data() + 16, 4), bigEndian(head.data() + 20, 4));
}

bool isStartOfFrame(unsigned char marker) {
  // SOF0-SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<PictureHeader> jpegHeader(std::FILE* in) {
  unsigned char soi[2];
  if (!readBytes(in, soi, 2) || soi[0] != 0xff || soi[1] != 0xd8) return std::nullopt;
  // Walk the segments up to the first frame header; the scan data is never reached.
  for (;;) {
    int c = std::fgetc(in);
    if (c != 0xff) return std::nullopt;
    while (c == 0xff) c = std::fgetc(in);  // fill bytes
    if (c == EOF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(c);
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length follows
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;           // end, or scan before a frame
    unsigned char len[2];
    if (!readBytes(in, len, 2)) return std::nullopt;
    const uint32_t length = bigEndian(len, 2);
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      unsigned char frame[5];  // precision, height, width
      if (length < 7 || !readBytes(in, frame, 5)) return std::nullopt;
      return headerIfSane(PictureFormat::Jpeg, bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
    }
    if (std::fseek(in, long(length - 2), SEEK_CUR) != 0) return std::nullopt;
  }
}

// "BM", then the info header's signed width and height (a negative height is top-down).
std::optional<PictureHeader> bmpHeader(std::FILE* in) {
  unsigned char head[26];
  if (!readBytes(in, head, sizeof head) || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  const auto w = int32_t(littleEndian(head + 18, 4));
  const auto h = int32_t(littleEndian(head + 22, 4));
  if (w <= 0 || h == 0 || h == INT32_MIN) return std::nullopt;
  return headerIfSane(PictureFormat::Bmp, uint32_t(w), uint32_t(h < 0 ? -h : h));
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::FILE* in) {
  const int first = std::fgetc(in);
  if (first == EOF || std::ungetc(first, in) == EOF) return std::nullopt;
  switch (first) {
    case 0x89: return pngHeader(in);
    case 0xff: return jpegHeader(in);
    case 'B': return bmpHeader(in);
    default: return std::nullopt;
  }
}

std::optional<std::pair<int, int>> readHeaderPixelSize(const std::filesystem::path& file) {
  io::RegularFile in(file);
  if (!in) return std::nullopt;
  const auto header = readPictureHeader(in.get());
  if (!header) return std::nullopt;
  return std::make_pair(header->width, header->height);
}

}  // namespace engine
