#pragma once
// Random version-4 UUIDs for the analytics client id, drawn from the App's generator so that
// a seeded run gives the same install id every time.
#include <random>
#include <string>

namespace game {

class UuidGenerator {
public:
  // `random` must outlive the generator.
  explicit UuidGenerator(std::mt19937& random) : random_(random) {}

  // "xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx" in lower-case hex, Y one of 8, 9, a, b.
  std::string next();

private:
  std::mt19937& random_;
};

}  // namespace game
