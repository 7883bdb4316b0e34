// The game's analytics through the headless driver, at a local collector: once a new level
// has been reported, every later hit carries its number as the screen name, a
// suspend/resume pair ends and starts a session, and on Apple devices both instances learn
// the user agent and send.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/PromoSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using promoe2e::Hit;
using promoe2e::hitsWith;

std::string analyticsTap(double x, double y) {
  return "touch down " + std::to_string(x) + " " + std::to_string(y) + "\ntouch up " + std::to_string(x) + " " +
         std::to_string(y) + "\n";
}

TEST(GameAnalytics, ANewLevelNamesEveryLaterHitAndSuspendResumeEndAndStartASession) {
  testsupport::TempDir tmp;
  promoe2e::PromoServer server;
  // The first launch's instructions take the first touch; the reset button's centre is 40
  // units in from the right edge of the 570-unit content area, 28 down.
  const std::string script = "wait 300\n" + analyticsTap(300, 20) + "wait 1200\nnet-idle 3000\n" + analyticsTap(530, 28) +
                             "wait 300\ndump level.json\nnet-idle 3000\nsuspend\nresume\nnet-idle 3000\nquit\n";
  auto run = testsupport::runHeadless(
      std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale",
      {"--start-scene", "GameScene", "--data-dir", (tmp.path() / "data").string(), "--cache-dir",
       (tmp.path() / "cache").string(), "--seed", "9", "--ga-id", "UA-777-1", "--analytics-url", server.collector(),
       "--promo-url", server.base(), "--today", "2026-04-01"},
      script, tmp.path());
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  const std::string level = std::to_string(run.dumpByFile.at("level.json")["levelInfo"]["level"].get<int>());

  // Only the game's own instance: the promotion instance reports under its own tracking ID.
  const auto game = hitsWith(server.hits(), {{"tid", "UA-777-1"}});

  const auto views = hitsWith(game, {{"t", "screenview"}});
  ASSERT_EQ(views.size(), 1u) << "the first level sends no screen view, the second one";
  EXPECT_EQ(views[0].at("cd"), level);

  const auto starts = hitsWith(game, {{"sc", "start"}});
  const auto ends = hitsWith(game, {{"sc", "end"}});
  ASSERT_EQ(starts.size(), 2u) << "the start of the app and the resume";
  ASSERT_EQ(ends.size(), 1u) << "the suspend";
  EXPECT_EQ(starts[0].count("cd"), 0u) << "before any level was reported there is no screen name";
  EXPECT_EQ(ends[0].at("cd"), level);
  EXPECT_EQ(starts[1].at("cd"), level);
}

struct AppleCase {
  const char* device;
  const char* store;
};

class AppleDevice : public ::testing::TestWithParam<AppleCase> {};

TEST_P(AppleDevice, BothInstancesLearnTheUserAgentAndSend) {
  testsupport::TempDir tmp;
  promoe2e::PromoServer server;
  // The 10th: the promotion instance reports the configuration download (the server's "{}" is refused).
  auto run = testsupport::runHeadless(
      std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale",
      {"--device", GetParam().device, "--store", GetParam().store, "--data-dir", (tmp.path() / "data").string(),
       "--cache-dir", (tmp.path() / "cache").string(), "--seed", "9", "--ga-id", "UA-777-1", "--analytics-url",
       server.collector(), "--promo-url", server.base(), "--today", "2026-04-10"},
      "wait 200\nnet-idle 3000\nwait 100\nnet-idle 3000\nsuspend\nnet-idle 3000\nquit\n", tmp.path());
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  const auto hits = server.hits();
  const auto game = hitsWith(hits, {{"tid", "UA-777-1"}});
  const auto promo = hitsWith(hits, {{"tid", "UA-00000000-2"}});
  EXPECT_EQ(hitsWith(game, {{"sc", "start"}}).size(), 1u) << run.out;
  EXPECT_EQ(hitsWith(game, {{"sc", "end"}}).size(), 1u) << run.out;
  EXPECT_FALSE(promo.empty()) << run.out;
  for (const auto& hit : hits) {
    ASSERT_TRUE(hit.count("ua")) << hit.at("t");
    EXPECT_NE(hit.at("ua").find("Quarrytale/"), std::string::npos) << hit.at("ua");
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, AppleDevice,
                         ::testing::Values(AppleCase{"iPhone", "apple"}, AppleCase{"iPhone", "google"},
                                           AppleCase{"iPhone", "amazon"}, AppleCase{"iPhone", "samsung"},
                                           AppleCase{"iPhone", "none"}, AppleCase{"iPad", "apple"}),
                         [](const ::testing::TestParamInfo<AppleCase>& p) {
                           return std::string(p.param.device) + "_" + p.param.store;
                         });

}  // namespace
