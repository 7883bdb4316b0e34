#include "engine/core/Random.h"

#include <cstdint>

namespace engine {

int uniformInt(std::mt19937& random, int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
  // The whole int range: the draw itself, moved by lo with unsigned wrap-around (a signed
  // sum overflows).
  if (span > 0xffffffffULL) return int(std::uint32_t(lo) + std::uint32_t(random()));
  // Draws past the last whole multiple of span are thrown away so every value is equally likely.
  const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
  std::uint64_t r;
  do r = random();
  while (r >= limit);
  return int(std::int64_t(lo) + std::int64_t(r % span));
}

double uniformUnit(std::mt19937& random) {
  const std::uint64_t high = random() >> 5;  // 27 bits
  const std::uint64_t low = random() >> 6;   // 26 bits
  return double((high << 26) | low) * (1.0 / double(std::uint64_t(1) << 53));
}

double uniformReal(std::mt19937& random, double lo, double hi) { return lo + (hi - lo) * uniformUnit(random); }

}  // namespace engine
