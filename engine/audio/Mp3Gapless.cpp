#include "engine/audio/Mp3Gapless.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint32_t bigEndian(std::string_view s, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + size_t(i)]);
  return v;
}

// The size of an ID3v2 tag at the start, 0 when there is none.
size_t id3v2Size(std::string_view s) {
  if (s.size() < 10 || s.substr(0, 3) != "ID3") return 0;
  size_t size = 0;
  for (size_t i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(s[i]) & 0x7f);
  const bool footer = (static_cast<unsigned char>(s[5]) & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

}  // namespace

std::int64_t Mp3Gapless::playedSamples() const {
  return std::max<std::int64_t>(0, frames * samplesPerFrame - encoderDelay - padding);
}

std::optional<Mp3Gapless> readMp3Gapless(std::string_view s) {
  const size_t at = id3v2Size(s);
  if (at + 4 > s.size()) return std::nullopt;
  const std::uint32_t header = bigEndian(s, at, 4);
  if ((header & 0xffe00000u) != 0xffe00000u) return std::nullopt;
  const int version = int((header >> 19) & 3);  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const int layer = int((header >> 17) & 3);    // 1: layer III
  const int rateIndex = int((header >> 10) & 3);
  const bool mono = ((header >> 6) & 3) == 3;
  if (version == 1 || layer != 1 || rateIndex == 3) return std::nullopt;
  static constexpr int kRates[] = {44100, 48000, 32000};
  Mp3Gapless tag;
  tag.sampleRate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  tag.samplesPerFrame = version == 3 ? 1152 : 576;
  // The Xing / Info tag follows the frame's side information.
  const size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  size_t p = at + 4 + sideInfo;
  if (p + 8 > s.size()) return std::nullopt;
  const std::string_view id = s.substr(p, 4);
  if (id != "Xing" && id != "Info") return std::nullopt;
  const std::uint32_t flags = bigEndian(s, p + 4, 4);
  p += 8;
  if (!(flags & 1)) return std::nullopt;
  if (p + 4 > s.size()) return std::nullopt;
  tag.frames = bigEndian(s, p, 4);
  p += 4;
  if (flags & 2) p += 4;    // byte count
  if (flags & 4) p += 100;  // seek table
  if (flags & 8) p += 4;    // quality
  // LAME's extension: the encoder's name, then (21 bytes on) the delay and padding, 12 bits each.
  if (p + 24 > s.size() || s.substr(p, 4) != "LAME") return std::nullopt;
  const std::uint32_t gap = bigEndian(s, p + 21, 3);
  tag.encoderDelay = int(gap >> 12);
  tag.padding = int(gap & 0xfff);
  return tag;
}

GaplessTrim gaplessTrim(const Mp3Gapless& tag, std::int64_t decodedFrames, int rate) {
  GaplessTrim trim;
  if (tag.sampleRate <= 0 || rate <= 0) return trim;
  const double scale = double(rate) / tag.sampleRate;
  const auto expected = std::int64_t(std::llround(double(tag.playedSamples()) * scale));
  const std::int64_t excess = decodedFrames - expected;
  if (excess <= 0) return trim;
  // A decoder that keeps everything ends with the padding less the decoder's own delay, which
  // it spends at the front; whatever else is extra (a tag frame decoded as silence) leads.
  const auto tail = std::int64_t(std::llround(std::max(0, tag.padding - Mp3Gapless::kDecoderDelay) * scale));
  trim.back = std::min(excess, tail);
  trim.front = excess - trim.back;
  return trim;
}

}  // namespace engine
