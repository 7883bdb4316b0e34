#pragma once
// Random version-4 UUIDs for the analytics client id. An install's id must differ from every
// other's, so its 122 random bits come from the system's entropy: the game's generator is
// seeded with 32 bits, which would allow at most 2^32 ids (about 116 colliding pairs per
// million installs). A replayed run (--seed) draws it from the App's generator instead, so the
// same seed gives the same install id every time.
#include <random>
#include <string>

namespace game {

class UuidGenerator {
public:
  enum class Source { SystemEntropy, Replay };

  // `random` must outlive the generator; it is drawn from only for Replay, or when the system
  // has no entropy to give.
  UuidGenerator(std::mt19937& random, Source source) : random_(random), source_(source) {}

  // "xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx" in lower-case hex, Y one of 8, 9, a, b.
  std::string next();

private:
  std::mt19937& random_;
  Source source_;
};

}  // namespace game
