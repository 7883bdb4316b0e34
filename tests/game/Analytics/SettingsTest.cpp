// Which collection URLs a tester may substitute at run time.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Libs/GoogleAnalytics/AnalyticsSettings.h"

namespace game::test {
namespace {

TEST(AnalyticsSettingsTest, DefaultsComeFromTheBuildAndTheGameIdIsEmpty) {
  AnalyticsSettings settings;
  EXPECT_EQ(settings.collectUrl, "https://www.google-analytics.com/collect");
  // An empty ID means the game's own analytics stay off until a build or a tester supplies one.
  EXPECT_TRUE(settings.gaID.empty());
  EXPECT_FALSE(settings.gaTestID.empty());
  EXPECT_FALSE(settings.promoGaID.empty());
}

TEST(AnalyticsSettingsTest, OnlyHttpUrlsWithAHostReplaceTheEndpoint) {
  const struct {
    const char* url;
    bool taken;
  } cases[] = {
      {"http://127.0.0.1:8123/collect", true},
      {"https://collector.example/collect", true},
      {"http://localhost/collect?x=1", true},
      {"file:///etc/passwd", false},
      {"ftp://host/collect", false},
      {"http:///collect", false},
      {"http://:80/collect", false},
      {"http://host/col lect", false},
      {"http://host/collect#frag", false},
      {"127.0.0.1/collect", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Settings and log are made anew for each row, so a URL accepted or a line logged by one row
    // cannot satisfy the next.
    AnalyticsSettings settings;
    engine::LogCapture log;
    EXPECT_EQ(overrideCollectUrl(settings, c.url), c.taken) << c.url;
    EXPECT_EQ(settings.collectUrl, c.taken ? c.url : AnalyticsSettings{}.collectUrl) << c.url;
    EXPECT_EQ(log.lines().size(), c.taken ? 0u : 1u) << c.url;
  }
}

}  // namespace
}  // namespace game::test
