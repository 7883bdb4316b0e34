// The promotion package over the real HTTP service, against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalPromoServer.h"
#include "PromoTestBed.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/net/CurlHttp.h"

namespace game::testing {
namespace {

// Runs the promotion package end to end over real sockets: a server in the test process, the curl
// client and a test bed that writes the configuration files. A test prepares the server, calls
// start() to build a bed aimed at it, calls init() on the loader and then waitIdle(), since
// results arrive only when the queue is drained. Checks then look at the requests the server saw,
// the cached files, the reported hits and the stored launch day. The server, client and queue
// outlive a rebuilt bed.
class RealServerTest : public ::testing::Test {
protected:
  // A bed whose bundled configuration points at `urlBase`.
  PromoTestBed& start(int day, const std::string& urlBase, PromoTestBed::Options o = {}) {
    o.day = day;
    o.http = &http;
    bed = std::make_unique<PromoTestBed>(o);
    Json bundle = bundledConfig();
    bundle["globalconfig"]["urlBase"] = urlBase;
    bed->writeBundle(bundle);
    // The bundle has to be on disk before build(), so that the package is built with `urlBase` in
    // place.
    bed->build();
    return *bed;
  }

  // Delivers completions on this thread, as the frame loop does, until nothing is in flight.
  void waitIdle() {
    // The limit turns a stuck request into a failure instead of a hang. FAIL() only leaves this
    // function, so the calling test still runs its own checks afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      queue.drain();
      // Both conditions count: a request can finish just after the drain, and its completion then
      // waits in the queue although nothing is in flight.
      if (http.inFlight() == 0 && queue.empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FAIL() << "requests still in flight";
  }

  // Declaration order matters: `http` refers to `queue`, and the bed is given a pointer to `http`,
  // so destruction in reverse order removes each user before what it uses.
  engine::MainQueue queue;
  LocalPromoServer server;
  engine::net::CurlHttp http{queue, "test"};
  std::unique_ptr<PromoTestBed> bed;
};

TEST_F(RealServerTest, FirstStartOnThe10thDownloadsTheConfigurationAndLaterItsIcons) {
  const std::string remote = remoteConfig(server.base()).dump();
  server.serveConfig(200, remote);
  auto& b = start(10, server.base());
  b.loader->init();
  waitIdle();
  EXPECT_EQ(b.cached("promoConfig.json"), remote);
  EXPECT_EQ(b.state.promoLastLaunch, Json("10"));
  EXPECT_EQ(b.reporter.count("event|Statistics|ConfigLatency||value"), 1u);
  ASSERT_FALSE(server.requests().empty());
  EXPECT_EQ(server.requests()[0], "/xp/index.php?l=en&ll=de_at&m=google&p=1&pn=com.velmora.quarrytale");

  // The next start, two days on, is up to date and prefetches the icons the downloaded
  // configuration names from the server into the cache.
  b.data->save();  // as the main menu does when it is left
  b.options.day = 12;
  b.build();
  b.loader->init();
  waitIdle();
  // The server's list spans both starts: one configuration request from day 10 and two icon
  // requests from day 12. A fourth entry would mean the configuration was fetched again after only
  // two days.
  EXPECT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(b.cached("alpha.png"), "IMG alpha.png");
  EXPECT_EQ(b.images->getImagePath("beta.png"), engine::io::Dir::Caches);
  EXPECT_EQ(b.reporter.count("event|Images|Download|alpha.png|<none>"), 1u);
}

TEST_F(RealServerTest, FirstStartOnThe1stDownloadsNothing) {
  auto& b = start(1, server.base());
  b.loader->init();
  waitIdle();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(b.state.promoLastLaunch, Json(1));
}

TEST_F(RealServerTest, ConfigurationErrorStatusKeepsTheCachedCopy) {
  for (int status : {404, 500}) {
    server.serveConfig(status, "<html>error page</html>");
    auto& b = start(10, server.base());
    Json cached = bundledConfig();
    cached["globalconfig"]["urlBase"] = server.base();
    const std::string good = cached.dump();
    b.writeCache(good);
    // A last launch on the 2nd makes a check due on the 10th. It must be written before init().
    b.writePromoData(R"({"promoLastLaunch": "02"})");
    b.loader->init();
    waitIdle();
    EXPECT_EQ(b.cached("promoConfig.json"), good) << status;
    // An answer with an error status still moves the launch day on, unlike a network error, which
    // leaves it as it was.
    EXPECT_EQ(b.state.promoLastLaunch, Json("10")) << status;
  }
}

TEST_F(RealServerTest, OversizedConfigurationIsANetworkError) {
  // The body is 1,048,588 bytes, 12 more than 1024 * 1024. Leading spaces keep it valid JSON, so
  // only its size can make it fail.
  server.serveConfig(200, std::string(1024 * 1024 + 10, ' ') + "{}");
  auto& b = start(10, server.base());
  b.loader->init();
  waitIdle();
  EXPECT_EQ(b.cached("promoConfig.json"), "<missing>");
  ASSERT_EQ(b.reporter.hits.size(), 1u);
  EXPECT_TRUE(b.reporter.hits[0].starts_with("exception|Failed to get remote config: ")) << b.reporter.hits[0];
  EXPECT_EQ(b.state.promoLastLaunch, Json(1));
}

TEST_F(RealServerTest, ServerThatNeverAnswersEndsAsANetworkError) {
  SilentServer silent;
  PromoTestBed::Options o;
  // The total limit is the shorter one, so the request ends after about 0.8 s, far inside the 20 s
  // waitIdle() allows.
  o.configLimits = {.connectTimeoutMs = 1000, .totalTimeoutMs = 800, .maxBytes = 1024 * 1024};
  auto& b = start(10, silent.base(), o);
  engine::LogCapture capture;
  b.loader->init();
  waitIdle();
  EXPECT_TRUE(capture.contains("Network error - download failed"));
  ASSERT_EQ(b.reporter.hits.size(), 1u);
  EXPECT_TRUE(b.reporter.hits[0].starts_with("exception|Failed to get remote config: ")) << b.reporter.hits[0];
  // The hit must be longer than its fixed prefix, which means a reason follows it.
  EXPECT_GT(b.reporter.hits[0].size(), std::string("exception|Failed to get remote config: ").size());
}

TEST_F(RealServerTest, ImageErrorsAndUnsafeNames) {
  auto& b = start(1, server.base());
  Json config = bundledConfig();
  config["globalconfig"]["urlBase"] = server.base();
  config["apps"] = Json::parse(R"([
    {"id": 1, "package": "p1", "icon": "gone.png", "name": "Gone"},
    {"id": 2, "package": "p2", "icon": "broken.png", "name": "Broken"},
    {"id": 3, "package": "p3", "icon": "../escape.png", "name": "Escape"},
    {"id": 4, "package": "p4", "icon": "fine.png", "name": "Fine"}])");
  config["moregames"] = {{"apps", {1, 2, 3, 4}}};
  b.writeCache(config.dump());
  b.loader->init();  // up to date on the 1st: the prefetch starts at once
  waitIdle();
  EXPECT_EQ(b.reporter.count("exception|Network error - download failed for image gone.png"), 1u);
  // The download of broken.png is reported like that of fine.png, yet no file of it stays in the
  // cache and no path is given out for it.
  EXPECT_EQ(b.reporter.count("event|Images|Download|broken.png|<none>"), 1u);
  EXPECT_EQ(b.reporter.count("event|Images|Download|fine.png|<none>"), 1u);
  EXPECT_EQ(b.cached("gone.png"), "<missing>");
  EXPECT_EQ(b.cached("broken.png"), "<missing>");
  EXPECT_EQ(b.cached("fine.png"), "IMG fine.png");
  EXPECT_EQ(b.images->getImagePath("broken.png"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(b.root / "escape.png"));
  for (const auto& request : server.requests()) EXPECT_EQ(request.find("escape"), std::string::npos) << request;
}

}  // namespace
}  // namespace game::testing
