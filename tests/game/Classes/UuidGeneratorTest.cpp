#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "game/Classes/UuidGenerator.h"

namespace game {
namespace {

const std::regex kUuidShape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// A thousand installs whose game generators started alike (two clocks, one 32-bit seed) still
// get a thousand ids: the id's bits come from the system, and the game's draws are untouched.
TEST(UuidGeneratorTest, AThousandInstallsGetAThousandWellFormedIds) {
  std::set<std::string> seen;
  const std::mt19937 untouched(7);
  for (int install = 0; install < 1000; ++install) {
    std::mt19937 random(7);
    UuidGenerator gen(random, UuidGenerator::Source::SystemEntropy);
    const std::string id = gen.next();
    EXPECT_TRUE(std::regex_match(id, kUuidShape)) << id;
    seen.insert(id);
    EXPECT_EQ(random, untouched) << "the game's draws stay the seed's";
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(UuidGeneratorTest, AReplayDrawsFromTheGameGeneratorSoTheSeedDecides) {
  std::mt19937 ra(42), rb(42), rc(43);
  UuidGenerator a(ra, UuidGenerator::Source::Replay), b(rb, UuidGenerator::Source::Replay),
      c(rc, UuidGenerator::Source::Replay);
  const std::string first = a.next();
  EXPECT_TRUE(std::regex_match(first, kUuidShape)) << first;
  EXPECT_EQ(first, b.next());
  EXPECT_NE(first, c.next());
}

}  // namespace
}  // namespace game
