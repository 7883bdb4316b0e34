// The debug printout: "GA DEBUG: [kind] " and an indented dump, only with debug on.
#include "game/Libs/GoogleAnalytics/DebugValue.h"
#include "tests/game/Analytics/AnalyticsFixture.h"

namespace game::test {
namespace {

using Lines = std::vector<std::string>;

// Entries print in the order they were added, with one "|  " for each level of depth, so "deep",
// inside "inner", gets two. An empty map closes on its own line as {}.
TEST(DebugValueTest, NestedMapsIndentPerLevel) {
  auto inner = DebugTable::make();
  inner->add("deep", DebugTable::make()).add("flag", false);
  auto root = DebugTable::make();
  root->add("name", "pid1").add("count", 3).add("ratio", 0.25).add("inner", inner);
  EXPECT_EQ(DebugValue(root).dump("Value"), (Lines{
                                                "Value = {",
                                                "|  name = \"pid1\",",
                                                "|  count = 3,",
                                                "|  ratio = 0.25,",
                                                "|  inner = {",
                                                "|  |  deep = {},",
                                                "|  |  flag = false,",
                                                "|  },",
                                                "},",
                                            }));
}

TEST(DebugValueTest, TableMetAgainIsNamedBySelfReference) {
  auto root = DebugTable::make();
  auto child = DebugTable::make();
  // This closes a loop from child to root. The dump prints {} and the path of the table already
  // met instead of following the reference, which would never end. The path starts with the label
  // given to dump(), hence "record" and "record.child".
  child->add("parent", DebugValue::backReference(root)).add("x", 1);
  root->add("child", child).add("again", DebugValue::backReference(child));
  EXPECT_EQ(DebugValue(root).dump("record"), (Lines{
                                                 "record = {",
                                                 "|  child = {",
                                                 "|  |  parent = {} -- record (self reference)",
                                                 "|  |  x = 1,",
                                                 "|  },",
                                                 "|  again = {} -- record.child (self reference)",
                                                 "},",
                                             }));
}

TEST(DebugValueTest, KindsOfValues) {
  EXPECT_EQ(DebugValue("pid1").kind(), "string");
  EXPECT_EQ(DebugValue(600).kind(), "number");
  EXPECT_EQ(DebugValue(true).kind(), "boolean");
  EXPECT_EQ(DebugValue(DebugTable::make()).kind(), "table");
  EXPECT_EQ(DebugValue(12.5).dump("v"), Lines{"v = 12.5,"});
}

TEST_F(AnalyticsTest, DebugMessagesPrintOnlyWhenDebugIsOn) {
  // The same hit is sent and failed with debug off, which must log nothing, and then with debug
  // on.
  for (bool debug : {false, true}) {
    // A fresh capture in each round, made before the client, keeps the messages of init() and
    // separates the two rounds.
    engine::LogCapture log;
    auto ga = make(AnalyticsRole::Game);
    auto o = options();
    o.debug = debug;
    o.additionalDefaultParams = {{"ul", "xx"}};
    ga->init(o);
    ga->event("a", "b");
    // The fake belongs to the fixture and keeps the first round's request, so the newest one is
    // the last, not index 0.
    http.fail(http.requests.size() - 1);
    if (!debug) {
      // The streamed message is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
      continue;
    }
    const Lines& lines = log.lines();
    // ASSERT guards the indexed reads below.
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "GA DEBUG: [table] Default parameters sent with all events = {");
    EXPECT_EQ(lines[1], "|  aid = \"com.example.dig\",");
    EXPECT_EQ(lines[2], "|  aiid = \"none\",");
    EXPECT_EQ(lines[3], "|  aip = 1,");
    EXPECT_TRUE(log.contains("|  ul = \"xx\","));
    // Request 0 was posted in the round without debug. Its body fits here because both rounds send
    // an identical hit; a parameter that differed between them would break this match.
    EXPECT_TRUE(log.contains("GA DEBUG: [table] Sending payload: pid1: " + std::string(kCollect) + "?" +
                             http.requests[0].body + " = {"));
    EXPECT_TRUE(log.contains("|  ea = \"b\","));
    EXPECT_TRUE(log.contains("GA DEBUG: [table] ERROR: Payload delivery unsuccessful = {"));
    EXPECT_TRUE(log.contains("|  isError = true,"));
    EXPECT_TRUE(log.contains("GA DEBUG: [string] ERROR: Failed to send payload, moving to offline where it will be "
                             "retried once a successful payload has been delivered = \"pid1\","));
  }
}

TEST_F(AnalyticsTest, QueueMessagesNameThePayloadId) {
  engine::LogCapture log;
  auto ga = make(AnalyticsRole::Game);
  auto o = options();
  o.debug = true;
  ga->init(o);
  ga->event("a", "b");
  // The failure moves pid1 to the offline list, where it waits for a later success.
  http.fail(0);
  // Drops what the failed hit printed, so the messages checked below can only come from the second
  // hit and the retry it sets off.
  log.clear();
  ga->event("ok", "b");
  // Request 1 carries pid2. Its success is what makes the client take up pid1 again.
  http.succeed(1);
  EXPECT_TRUE(log.contains("GA DEBUG: [string] Payload sent successfully = \"pid2\","));
  EXPECT_TRUE(log.contains("GA DEBUG: [string] Found waiting offline event to be sent = \"pid1\","));
  // The clock stays at 0 throughout, so the resent hit has waited 0 ms.
  EXPECT_TRUE(log.contains("|  qt = 0,"));
}

}  // namespace
}  // namespace game::test
