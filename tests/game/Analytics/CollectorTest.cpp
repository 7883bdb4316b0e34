// The client over the real libcurl HTTP service, against a collector on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/MainQueue.h"
#include "engine/net/CurlHttp.h"
#include "tests/game/Analytics/AnalyticsFixture.h"

namespace game::test {
namespace {

// Records every body POSTed to /collect. A collector made with a port of a stopped
// one comes back on that same port.
class Collector {
public:
  explicit Collector(int port = 0) {
    server_.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      // Requests are handled on the server's threads while the test reads from its own, so both
      // vectors are touched only under the mutex, and the getters return copies.
      std::lock_guard lock(mutex_);
      bodies_.push_back(request.body);
      contentTypes_.push_back(request.get_header_value("Content-Type"));
      response.set_content("", "image/gif");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    // Port 0 lets the system pick a free port. Either way the socket is bound before the thread
    // starts, so port() and url() are valid once the constructor returns.
    if (port == 0) {
      port_ = server_.bind_to_any_port("127.0.0.1");
    } else {
      port_ = port;
      EXPECT_TRUE(server_.bind_to_port("127.0.0.1", port));
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is only heard once the server runs.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Collector() { stop(); }

  void stop() {
    // Makes a second stop() do nothing, as when the destructor runs after an explicit call.
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  std::vector<std::string> bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::vector<std::string> contentTypes() const {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_, contentTypes_;
};

// Borrows the fake's body decoder by wrapping the body in a request that is never answered.
std::map<std::string, std::string> parse(const std::string& body) {
  FakeHttp decoder;
  decoder.requests.push_back({"", {}, body, {}});
  return decoder.params(0);
}

class CollectorTest : public ::testing::Test {
protected:
  std::unique_ptr<GoogleAnalytics> start(const std::string& url) {
    // The null argument is the web view opener. The services after it, such as the timer, are left
    // at their defaults.
    auto ga = std::make_unique<GoogleAnalytics>(
        AnalyticsRole::Game,
        AnalyticsServices{http, [this] { return clock; }, wallClock, device, url, ::testing::TempDir(), nullptr});
    GoogleAnalyticsOptions o;
    o.testTrackingID = "UA-TEST-1";
    o.isLive = false;
    o.clientID = "c1d2";
    ga->init(o);
    return ga;
  }

  // Delivers completions on this thread, as the frame loop does, until nothing is in flight.
  void settle() {
    // Uses real time, since `clock` moves only when a test sets it. The limit keeps a lost answer
    // from hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both conditions are needed: a finished request can still have its completion queued, and
    // draining that completion can make the client post again.
    while ((http.inFlight() > 0 || !queue.empty()) && std::chrono::steady_clock::now() < deadline) {
      queue.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(http.inFlight(), 0u) << "requests still in flight";
  }

  // Declared before http, which is built on it. Members are destroyed in reverse order, so the
  // queue outlasts the HTTP service.
  engine::MainQueue queue;
  engine::net::CurlHttp http{queue, "test"};
  double clock = 0;
  engine::system::WallClock wallClock;
  engine::system::DeviceInfo device;
};

TEST_F(CollectorTest, CollectorReceivesEveryHitAsAFormBody) {
  Collector collector;
  auto ga = start(collector.url());
  ga->event("Statistics", "ConfigLatency", "", 0);
  ga->error("Failed to get remote config: timeout", true);
  ga->time(12.9, "Loading", "config");
  settle();

  auto bodies = collector.bodies();
  ASSERT_EQ(bodies.size(), 3u);
  for (const auto& type : collector.contentTypes()) EXPECT_EQ(type, "application/x-www-form-urlencoded");
  // The three requests are in flight together and may arrive in any order, so they are looked up
  // by hit type instead of position.
  std::map<std::string, std::map<std::string, std::string>> byType;
  for (const auto& body : bodies) {
    EXPECT_EQ(body.back(), '&');
    auto p = parse(body);
    EXPECT_EQ(p.at("tid"), "UA-TEST-1");
    EXPECT_EQ(p.at("cid"), "c1d2");
    byType[p.at("t")] = p;
  }
  // An empty label is left out of the body, while a value of 0 is still sent.
  EXPECT_EQ(byType["event"].count("el"), 0u);
  EXPECT_EQ(byType["event"].at("ev"), "0");
  EXPECT_EQ(byType["exception"].at("exd"), "Failed to get remote config: timeout");
  EXPECT_EQ(byType["exception"].at("exf"), "1");
  // The time is cut to whole units, not rounded: 12.9 becomes 12.
  EXPECT_EQ(byType["timing"].at("utt"), "12");
  EXPECT_EQ(ga->pendingCount(), 0u);
}

TEST_F(CollectorTest, HitsMadeWhileTheCollectorIsDownArriveOnceItIsBack) {
  int port = 0;
  {
    // Binds once to learn a free port. The probe is gone at the end of this block, so connections
    // to that port then fail.
    Collector probe;
    port = probe.port();
  }
  auto ga = start("http://127.0.0.1:" + std::to_string(port) + "/collect");
  clock = 1000;
  for (int level = 1; level <= 3; ++level) {
    ga->screenView(level);
    // Sending never waits for the collector.
    EXPECT_GE(http.inFlight(), 1u);
  }
  // The failures must be delivered before the collector returns; by then the three hits have moved
  // to the offline list.
  settle();
  EXPECT_EQ(ga->offlineCount(), 3u);

  Collector collector(port);
  clock = 4000;
  // Offline hits wait for a successful delivery, so a new hit is needed to set them off.
  ga->event("Sessions", "Session control", "start", "09", {{"sc", "start"}});
  settle();

  auto bodies = collector.bodies();
  ASSERT_EQ(bodies.size(), 4u);
  // The new hit arrives first, then the stored ones in the order they were made, so level n is at
  // index n.
  EXPECT_EQ(parse(bodies[0]).at("t"), "event");
  for (int level = 1; level <= 3; ++level) {
    auto p = parse(bodies[static_cast<size_t>(level)]);
    EXPECT_EQ(p.at("t"), "screenview");
    EXPECT_EQ(p.at("cd"), std::to_string(level));
    // Queue time is the age of the hit when resent: 4000 - 1000.
    EXPECT_EQ(p.at("qt"), "3000");
  }
  EXPECT_EQ(ga->offlineCount(), 0u);
}

TEST_F(CollectorTest, ClientGoneBeforeItsAnswersArriveIsSafe) {
  Collector collector;
  auto ga = start(collector.url());
  ga->event("a", "b");
  // The request is already posted, so the hit still reaches the collector. Its completion is
  // delivered by settle() after the client is destroyed.
  ga.reset();
  settle();
  EXPECT_EQ(collector.bodies().size(), 1u);
}

}  // namespace
}  // namespace game::test
