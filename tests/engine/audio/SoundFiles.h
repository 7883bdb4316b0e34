#pragma once
// Sound files made on the spot: a sine tone as 16-bit PCM WAV, and the same as MP3 when the
// `lame` encoder is installed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline void writeSineWav(const std::filesystem::path& file, int ms, int rate = 44100, int channels = 1) {
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * ms / 1000);
  const uint32_t dataBytes = frames * 2u * static_cast<uint32_t>(channels);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    auto s = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    for (int c = 0; c < channels; ++c) u16(static_cast<uint16_t>(s));
  }
}

inline bool haveLame() { return std::system("command -v lame >/dev/null 2>&1") == 0; }

// Encodes `wav` to `mp3`; false when lame is missing or fails.
inline bool encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3) {
  if (!haveLame()) return false;
  std::string cmd = "lame --quiet -b 64 '" + wav.string() + "' '" + mp3.string() + "'";
  return std::system(cmd.c_str()) == 0 && std::filesystem::exists(mp3);
}
