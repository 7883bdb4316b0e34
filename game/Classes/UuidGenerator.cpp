/*
 * Fills sixteen bytes from the system's entropy or the shared generator, stamps the version and
 * variant bits over them, then spells them out as hex.
 */
#include "game/Classes/UuidGenerator.h"

#include <array>
#include <cstdint>

#include "engine/core/Entropy.h"
#include "engine/core/Log.h"

namespace game {

std::string UuidGenerator::next() {
  std::array<unsigned char, 16> bytes{};
  const bool fromSystem = source_ == Source::SystemEntropy && engine::systemEntropy(bytes.data(), bytes.size());
  if (source_ == Source::SystemEntropy && !fromSystem) {
    engine::logLine("UUID: the system gave no random bytes; the id comes from the game's generator");
  }
  // The generator's raw words, no distribution: the same on every build.
  for (size_t i = 0; !fromSystem && i < bytes.size(); i += 4) {
    // Four draws per id, each split low byte first whatever the machine's byte order, so a
    // replayed seed repeats the id.
    const std::uint32_t r = static_cast<std::uint32_t>(random_());
    for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(r >> (8 * j));
  }
  // Must follow the filling, which would overwrite these bits; 0xff becomes 0x4f here.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes group the digits 8-4-4-4-12.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0f];
  }
  return out;
}

}  // namespace game
