/*
 * Checks the format of the generated ids, that they do not repeat, and that they depend only on
 * the random engine handed in.
 */
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "game/Classes/UuidGenerator.h"

namespace game {
namespace {

TEST(UuidGeneratorTest, VersionFourAndDistinct) {
  const std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  // Seeded afresh in each run, so the format is tried on different ids.
  std::mt19937 random(std::random_device{}());
  UuidGenerator gen(random);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = gen.next();
    EXPECT_TRUE(std::regex_match(id, v4)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(UuidGeneratorTest, TheSeedDecides) {
  // Each generator needs its own engine, because drawing an id advances it. Equal seeds give equal
  // first ids, and 43 gives another.
  std::mt19937 ra(42), rb(42), rc(43);
  UuidGenerator a(ra), b(rb), c(rc);
  std::string first = a.next();
  EXPECT_EQ(first, b.next());
  EXPECT_NE(first, c.next());
}

}  // namespace
}  // namespace game
