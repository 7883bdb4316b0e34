#pragma once
// Random version-4 UUIDs for the analytics client id.
#include <cstdint>
#include <random>
#include <string>

namespace engine::system {
class WallClock;
}

namespace game {

class UuidGenerator {
public:
  explicit UuidGenerator(std::uint64_t seed) : rng_(seed) {}
  // Seeded with the current wall-clock time in units of 0.1 ms.
  static UuidGenerator fromClock(const engine::system::WallClock& clock);

  // "xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx" in lower-case hex, Y one of 8, 9, a, b.
  std::string next();

private:
  std::mt19937_64 rng_;
};

}  // namespace game
