/*
 * Checks that parseJson and readJsonFile answer damaged, missing or too deeply nested input with
 * an empty optional and not an exception, and that sound input is read.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"

namespace engine::io {
namespace {

// Arrays inside one another: depth 2 gives "[[]]".
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(ParseJson, DamagedInputGivesNoValue) {
  // The text with a zero byte needs its length, 8, spelled out, or the string would end at that
  // byte. The very long rows of open brackets must be refused by the depth limit without
  // exhausting the stack.
  const std::string cases[] = {"",          "{",           "[1, 2",   "{\"a\": }", "nul",     "{} trailing",
                               "\"open",    "{'a': 1}",    "[1,]",    "\xff\xfe",  "01",      std::string("{\"a\"\0:1}", 8),
                               nested(kMaxJsonDepth + 1), std::string(200000, '['), std::string(100000, '{')};
  for (const auto& text : cases) {
    std::optional<Json> value;
    EXPECT_NO_THROW(value = parseJson(text)) << text.substr(0, 40);
    EXPECT_FALSE(value) << text.substr(0, 40);
  }
}

TEST(ParseJson, SoundInputUpToTheDepthLimitIsRead) {
  EXPECT_EQ(parseJson("{\"a\": [1, \"b\", null]}")->at("a").at(1), "b");
  EXPECT_EQ(*parseJson(" 3 "), 3);
  // Exactly the limit is accepted; one level more is among the damaged cases above.
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth)));
}

TEST(ReadJsonFile, MissingOrDamagedFileGivesNoValue) {
  testsupport::TempDir tmp;
  EXPECT_FALSE(readJsonFile(tmp / "missing.json"));
  EXPECT_FALSE(readJsonFile(tmp.write("cut.json", "{\"numberOfLaunches\": 3, \"coll")));
  EXPECT_FALSE(readJsonFile(tmp.path())) << "a folder is no file";
  EXPECT_EQ(readJsonFile(tmp.write("ok.json", "{\"n\": 1}"))->at("n"), 1);
}

}  // namespace
}  // namespace engine::io
