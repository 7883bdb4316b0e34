// Start-up of the promotion package: which configuration is taken, how the rotation
// moves, and when a fresh configuration is downloaded.
#include <gtest/gtest.h>

#include "PromoTestBed.h"
#include "engine/core/Log.h"

namespace game::testing {
namespace {

// The configuration arrives by value, so the caller's copy keeps its own frequency.
Json withFrequency(Json config, Json frequency) {
  config["globalconfig"]["frequency"] = std::move(frequency);
  return config;
}

// One start of the loader: the promo data on disk, the cached frequency in days, today's day of
// the month, and whether a download is expected. The month never varies, because the bed fixes it
// and sets only the day.
struct RefreshCase {
  const char* name;
  const char* promoData;  // "" : no file yet
  int frequency;
  int day;
  bool fetches;
};

class RefreshDecision : public ::testing::TestWithParam<RefreshCase> {};

// Each case puts a valid configuration with its own frequency into the cache and lets init()
// decide. The request count and the log line are both checked, so a silent skip cannot pass for a
// decision.
TEST_P(RefreshDecision, FetchesByDayOfMonth) {
  const RefreshCase& c = GetParam();
  PromoTestBed bed({.day = c.day});
  // An empty string leaves the file out altogether, which is a different start from an empty or
  // damaged file.
  if (*c.promoData != '\0') bed.writePromoData(c.promoData);
  // The cached copy must carry a frequency. Without one the loader falls back to the bundle and
  // downloads regardless of the day.
  bed.writeCache(withFrequency(bundledConfig(), c.frequency).dump());
  bed.build();
  engine::LogCapture capture;
  bed.loader->init();
  EXPECT_EQ(bed.http.requests.size(), c.fetches ? 1u : 0u);
  EXPECT_TRUE(capture.contains(c.fetches ? "> Promo config out of date" : "> Promo config up to date"));
  if (c.fetches) {
    // The address is the configuration's urlBase plus its configname, with the market as m. Only
    // the start is compared, so further parameters may follow.
    EXPECT_TRUE(bed.http.requests[0].url.starts_with("http://127.0.0.1:9/xp/index.php?m=google&p=1"));
  }
}

// A download is due once the days since the last launch reach the frequency: from 10 with
// frequency 3, day 12 gives 2 and waits, while day 13 gives 3 and fetches. Without a file the last
// day counts as 1, so a first start on the 1st gives 0 and stays quiet. A stored day later than
// today, such as 28 on the 3rd or 100 on the 31st, is due as well. Case names become part of the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Days, RefreshDecision,
                         ::testing::Values(RefreshCase{"FirstStartOnThe1st", "", 1, 1, false},
                                           RefreshCase{"FirstStartOnThe10th", "", 1, 10, true},
                                           RefreshCase{"NewMonth28To03", R"({"promoLastLaunch": "28"})", 1, 3, true},
                                           RefreshCase{"Frequency3After2Days", R"({"promoLastLaunch": "10"})", 3, 12, false},
                                           RefreshCase{"Frequency3After3Days", R"({"promoLastLaunch": "10"})", 3, 13, true},
                                           RefreshCase{"Frequency0SameDay", R"({"promoLastLaunch": "10"})", 0, 10, true},
                                           RefreshCase{"NumberDay", R"({"promoLastLaunch": 9})", 1, 10, true},
                                           RefreshCase{"AfterFallback", R"({"promoLastLaunch": 100})", 1, 31, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PromoLoader, FirstStartOnThe1stPrefetchesFromTheBundledLists) {
  PromoTestBed bed({.day = 1});
  bed.build();
  engine::LogCapture capture;
  bed.loader->init();
  EXPECT_TRUE(capture.contains("Loaded JSON from BUNDLE"));
  // Covers images as well as the configuration: those the prefetch needs are already in the
  // resources.
  EXPECT_TRUE(bed.http.requests.empty());
  // These come from the bundled moregames section: the icons of apps 2 and 3, and its background.
  for (const char* image : {"two.png", "three.png", "bg.png"}) {
    EXPECT_EQ(bed.images->getImagePath(image), engine::io::Dir::Resources) << image;
  }
  EXPECT_EQ(bed.images->getImagePath("one.png"), std::nullopt);  // only in the main menu's list
  // One advance from the initial 0 gives position 1, in memory and in the saved file alike.
  EXPECT_EQ(bed.state.promoLastGame, 1);
  EXPECT_EQ(bed.promoData()["promoLastGame"], 1);
  EXPECT_EQ(bed.state.showMoreGamesScene, true);
  EXPECT_EQ(bed.state.urlBase, Json("http://127.0.0.1:9/xp/"));
  EXPECT_TRUE(bed.reporter.hits.empty());
}

// Follows a download from request to completion. The fake network holds the request until answer()
// is called, so the test can move the clock in between and look at the state on both sides.
TEST(PromoLoader, CompletedDownloadRecordsTheDayPrefetchesAndReportsLatency) {
  PromoTestBed bed({.day = 10});
  bed.build();
  // The loader reads this clock through a callback, so the starting time has to be set before
  // init() sends the request.
  bed.nowMs = 100;
  bed.loader->init();
  ASSERT_EQ(bed.http.requests.size(), 1u);
  // Beside the cached copy, until it has been checked.
  EXPECT_EQ(bed.http.requests[0].destination, bed.root / "caches" / "promoConfig.json.part");
  // The bed passes the package's default limits on, so this pins the real cap of 1 MiB. The
  // timeouts need only be set, whatever their length.
  EXPECT_EQ(bed.http.requests[0].limits.maxBytes, 1024u * 1024u);
  EXPECT_GT(bed.http.requests[0].limits.connectTimeoutMs, 0);
  EXPECT_GT(bed.http.requests[0].limits.totalTimeoutMs, 0);

  bed.nowMs = 350.5;
  engine::LogCapture capture;
  bed.http.answer(0, 200, remoteConfig().dump());
  EXPECT_TRUE(capture.contains("Config file downloaded"));
  // The day is recorded as text. Json("10") and Json(10) are different values, so a change of type
  // fails here.
  EXPECT_EQ(bed.state.promoLastLaunch, Json("10"));
  EXPECT_EQ(bed.promoData()["promoLastLaunch"], "10");
  EXPECT_FALSE(std::filesystem::exists(bed.root / "caches" / "promoConfig.json.part"));
  ASSERT_EQ(bed.reporter.count("event|Statistics|ConfigLatency||value"), 1u);
  // Whole milliseconds: 250.5 rounds to 251.
  EXPECT_DOUBLE_EQ(bed.reporter.values.back().value(), 251);
  // The prefetch works on the configuration in memory: still the bundled one.
  EXPECT_EQ(bed.http.requests.size(), 1u);

  // The main menu's poll takes the downloaded copy up.
  EXPECT_TRUE(bed.loader->checkCachedfile());
  // The id "a" exists only in the remote configuration, so finding it proves that the new copy is
  // in use.
  EXPECT_EQ(bed.info->getAppInfo(Json("a")).value().name, "Alpha");
}

TEST(PromoLoader, StartsThePromotionAnalyticsWithItsOwnIdentity) {
  PromoTestBed bed;
  bed.build();
  bed.loader->init();
  // The options are read through a dereference below, so the test must stop here if analytics was
  // never started.
  ASSERT_TRUE(bed.reporter.options);
  const auto& o = *bed.reporter.options;
  EXPECT_EQ(o.isLive, true);
  EXPECT_EQ(o.productionTrackingID, bed.analytics.promoGaID);
  EXPECT_EQ(o.testTrackingID, bed.analytics.gaTestID);
  // The client and app ids come from the UUID and package name the bed puts into the game state.
  EXPECT_EQ(o.clientID, "uuid-1");
  EXPECT_EQ(o.appVersion, "2015.09.29");
  EXPECT_EQ(o.appID, "com.velmora.quarrytale");
  EXPECT_FALSE(o.debug);
}

// A cached file that parses but lacks a core value is given up for the bundle, and the last launch
// day is overwritten so that a replacement is fetched in the same start.
TEST(PromoLoader, CachedFileWithoutFrequencyFallsBackAndDownloadsAtOnce) {
  PromoTestBed bed({.day = 5});
  // Last launch and today are both the 5th, so with frequency 1 nothing would be due. The request
  // expected below can therefore only come from the fallback.
  bed.writePromoData(R"({"promoLastLaunch": "05", "promoLastGame": 0})");
  Json cached = bundledConfig();
  cached["globalconfig"].erase("frequency");
  cached["mainmenu"]["heading"] = "Cached heading";
  bed.writeCache(cached.dump());
  bed.build();
  engine::LogCapture capture;
  bed.loader->init();
  EXPECT_TRUE(capture.contains("Loaded JSON from CACHE"));
  EXPECT_TRUE(capture.contains("* Error extracting core vars, reloading JSON from BUNDLE"));
  EXPECT_EQ(bed.reporter.count("exception|Core vars missing in remote config, using bundle"), 1u);
  EXPECT_EQ(bed.info->config(), bundledConfig());
  // 100 lies beyond any day of the month, so the refresh stays due until a completed download
  // records a real day.
  EXPECT_EQ(bed.state.promoLastLaunch, Json(100));
  EXPECT_EQ(bed.state.promoFrequency, Json(1));
  EXPECT_EQ(bed.http.requests.size(), 1u);
  // The first advance succeeded on the cached list, so the rotation moved twice.
  EXPECT_EQ(bed.state.promoLastGame, 2);
  EXPECT_EQ(bed.promoData()["promoLastGame"], 2);
}

TEST(PromoLoader, CachedFileWithoutMainMenuFailsTheFirstAdvanceOnly) {
  // On the 1st without promo data no download is due by date, so the one request below is caused
  // by the fallback.
  PromoTestBed bed({.day = 1});
  Json cached = bundledConfig();
  cached.erase("mainmenu");
  bed.writeCache(cached.dump());
  bed.build();
  engine::LogCapture capture;
  bed.loader->init();
  EXPECT_TRUE(capture.contains("'mainmenu' section not found or is empty in promo config file"));
  EXPECT_EQ(bed.reporter.count("exception|Core vars missing in remote config, using bundle"), 1u);
  // The failed advance still counted its step; the second one, on the bundled list, succeeded.
  EXPECT_EQ(bed.state.promoLastGame, 2);
  // Position 2 in the bundled list 1, 2, 3. The failed lookup on the cached file did not stick,
  // and the list was searched for again.
  EXPECT_EQ(bed.info->getCurrentPromoGameId(), Json(2));
  EXPECT_EQ(bed.http.requests.size(), 1u);
}

// Text that does not parse is treated as if there were no cache: the bundle is loaded and no
// exception hit is sent, unlike for a file with missing core values.
TEST(PromoLoader, DamagedCacheFallsBackQuietly) {
  PromoTestBed bed({.day = 1});
  bed.writeCache("{\"apps\": [");
  bed.build();
  engine::LogCapture capture;
  bed.loader->init();
  EXPECT_TRUE(capture.contains("* Error parsing JSON"));
  EXPECT_TRUE(capture.contains("Loaded JSON from BUNDLE"));
  EXPECT_TRUE(bed.reporter.hits.empty());
  // The damaged file is left as it was; only a later download would replace it.
  EXPECT_EQ(bed.cached("promoConfig.json"), "{\"apps\": [");
}

TEST(PromoLoader, NetworkErrorIsReportedAndChangesNothing) {
  PromoTestBed bed({.day = 10});
  bed.build();
  bed.loader->init();
  engine::LogCapture capture;
  bed.http.failNetwork(0, "Couldn't connect to server");
  EXPECT_TRUE(capture.contains("Network error - download failed"));
  // The whole list is compared, which also rules out a latency event for a failed download.
  EXPECT_EQ(bed.reporter.hits, std::vector<std::string>{"exception|Failed to get remote config: Couldn't connect to server"});
  // Still the value of a start without a file, so a failed attempt does not count as a refresh.
  EXPECT_EQ(bed.state.promoLastLaunch, Json(1));
}

TEST(PromoLoader, ErrorStatusNeverReplacesTheCachedConfiguration) {
  for (int status : {404, 500}) {
    PromoTestBed bed({.day = 10});
    // Frequency 2 sets this copy apart from the bundled one, which has 1. From the 1st to the 10th
    // are 9 days, so the download is due.
    const std::string good = withFrequency(bundledConfig(), 2).dump();
    bed.writeCache(good);
    bed.writePromoData(R"({"promoLastLaunch": "01"})");
    bed.build();
    bed.loader->init();
    ASSERT_EQ(bed.http.requests.size(), 1u);
    engine::LogCapture capture;
    bed.http.answer(0, status, "<html>error</html>");
    EXPECT_EQ(bed.cached("promoConfig.json"), good) << status;
    // The rest of the completion is as for any answer.
    EXPECT_TRUE(capture.contains("Config file downloaded"));
    // A server that answers with an error still uses up the day's refresh, unlike a network
    // failure, which leaves the day alone.
    EXPECT_EQ(bed.state.promoLastLaunch, Json("10"));
    EXPECT_EQ(bed.reporter.count("event|Statistics|ConfigLatency||value"), 1u);
    EXPECT_TRUE(bed.loader->checkCachedfile());
  }
}

TEST(PromoLoader, IntermediateNotificationsDoNothing) {
  PromoTestBed bed({.day = 10});
  bed.build();
  bed.loader->init();
  engine::net::HttpEvent progress;
  progress.phase = engine::net::HttpEvent::Phase::Progress;
  // The same callback receives progress and completion, so it has to tell them apart by phase.
  bed.http.requests[0].done(progress);
  EXPECT_EQ(bed.state.promoLastLaunch, Json(1));
  EXPECT_TRUE(bed.reporter.hits.empty());
}

// Without a cached file the poll returns false and the configuration in memory stays. Day 1 keeps
// a download from being started.
TEST(PromoLoader, MissingCacheMakesCheckCachedfileFail) {
  PromoTestBed bed({.day = 1});
  bed.build();
  bed.loader->init();
  EXPECT_FALSE(bed.loader->checkCachedfile());
  EXPECT_EQ(bed.info->config(), bundledConfig());
}

}  // namespace
}  // namespace game::testing
