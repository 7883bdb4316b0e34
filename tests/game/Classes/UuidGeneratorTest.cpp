#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "engine/system/WallClock.h"
#include "game/Classes/UuidGenerator.h"

namespace game {
namespace {

TEST(UuidGeneratorTest, VersionFourAndDistinct) {
  const std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  UuidGenerator gen = UuidGenerator::fromClock(engine::system::WallClock());
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = gen.next();
    EXPECT_TRUE(std::regex_match(id, v4)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(UuidGeneratorTest, TheSeedDecides) {
  UuidGenerator a(42), b(42), c(43);
  std::string first = a.next();
  EXPECT_EQ(first, b.next());
  EXPECT_NE(first, c.next());
}

}  // namespace
}  // namespace game
