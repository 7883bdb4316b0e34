/*
 * Gives analytics tests a client whose surroundings they control by hand. Posts pile up in
 * FakeHttp until a test answers them by index, and scheduled actions wait in a list until
 * runTimers finds them due by the fixture's clock. Web views opened by the client forward to one
 * FakeWebView, through which a test reports page requests. The client's callbacks point into the
 * fixture, so a client must be destroyed before the fixture is.
 */
#pragma once
// A client over a recording HTTP fake and a hand-moved clock: each test decides when
// and how every request completes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/WallClock.h"
#include "engine/system/WebView.h"
#include "game/Libs/GoogleAnalytics/GoogleAnalytics.h"
#include "game/Libs/GoogleAnalytics/HitEncoding.h"

namespace game::test {

class FakeHttp final : public engine::net::Http {
public:
  struct Request {
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    engine::net::HttpCallback done;
    bool answered = false;
  };

  engine::TaskHandle download(const std::string&, const std::filesystem::path&, bool,
                              const engine::net::HttpLimits&, engine::net::HttpCallback) override {
    ADD_FAILURE() << "analytics never downloads";
    return {};
  }
  engine::TaskHandle post(const std::string& url, const std::map<std::string, std::string>& headers,
                          const std::string& body, const engine::net::HttpLimits&,
                          engine::net::HttpCallback done) override {
    // The wrapped callback stays with the request for the test to fire, while the handle goes back
    // to the client.
    auto [call, handle] = engine::net::cancellable(std::move(done));
    requests.push_back({url, headers, body, std::move(call)});
    return handle;
  }
  size_t inFlight() const override {
    size_t open = 0;
    // Answered requests are marked, not removed, so an index stays valid for the whole test.
    for (const auto& r : requests) open += r.answered ? 0 : 1;
    return open;
  }

  void succeed(size_t index) { answer(index, false); }
  void fail(size_t index) { answer(index, true); }

  // The body of request `index` as name -> decoded value.
  std::map<std::string, std::string> params(size_t index) const {
    std::map<std::string, std::string> out;
    const std::string& body = requests.at(index).body;
    size_t start = 0;
    // A trailing '&' adds no empty entry, because start then reaches the end of the body. A name
    // without '=' maps to an empty value, and a repeated name keeps its last one: "a=1&b&a=2&"
    // gives a = 2 and b empty.
    while (start < body.size()) {
      size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      const std::string pair = body.substr(start, end - start);
      const size_t eq = pair.find('=');
      out[pair.substr(0, eq)] = eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1));
      start = end + 1;
    }
    return out;
  }

  std::vector<Request> requests;

private:
  void answer(size_t index, bool isError) {
    Request& request = requests.at(index);
    // ASSERT returns from this function on failure, so a second answer never reaches the client's
    // callback.
    ASSERT_FALSE(request.answered) << "request " << index << " answered twice";
    request.answered = true;
    engine::net::HttpEvent event;
    event.isError = isError;
    // A failed connection has no HTTP status, so 0 stands in for it.
    event.status = isError ? 0 : 200;
    event.errorText = isError ? "Couldn't connect to server" : "";
    event.url = request.url;
    // Copied because a post made inside the callback can reallocate the requests vector, which
    // would destroy the stored function while it runs and leave the reference above dangling.
    auto done = request.done;  // the callback may post more requests
    done(event);
  }
};

class FakeWebView final : public engine::system::WebView {
public:
  engine::TaskHandle load(const std::string& page,
                          std::function<void(const engine::system::WebRequestEvent&)> onRequest) override {
    loadedPage = page;
    listener = std::move(onRequest);
    open = true;
    return {};
  }
  void close() override {
    open = false;
    // Counts explicit close calls; destroying a WebViewHandle does not add to it.
    ++closes;
  }
  void report(const std::string& url, int errorCode = 0) {
    // The listener survives close(), so this check is what stops a report to a closed view.
    ASSERT_TRUE(open);
    listener({url, errorCode, errorCode ? "failed" : ""});
  }

  std::string loadedPage;
  std::function<void(const engine::system::WebRequestEvent&)> listener;
  bool open = false;
  int closes = 0;
};

// What a client opens: its calls go to the test's FakeWebView, which outlives it.
class WebViewHandle final : public engine::system::WebView {
public:
  explicit WebViewHandle(FakeWebView& view) : view_(view) {}
  engine::TaskHandle load(const std::string& page,
                          std::function<void(const engine::system::WebRequestEvent&)> onRequest) override {
    return view_.load(page, std::move(onRequest));
  }
  void close() override { view_.close(); }

private:
  FakeWebView& view_;
};

inline constexpr const char* kCollect = "http://127.0.0.1:1/collect";
inline constexpr const char* kPlatformAgent = "Quarrytale/1.0.0 (Test)";

class AnalyticsTest : public ::testing::Test {
protected:
  std::unique_ptr<GoogleAnalytics> make(AnalyticsRole role) {
    return std::make_unique<GoogleAnalytics>(
        role, AnalyticsServices{http, [this] { return clock; }, wallClock, device, kCollect, resourceDir,
                                [this] {
                                  ++webViewsOpened;
                                  return std::make_unique<WebViewHandle>(webView);
                                },
                                kPlatformAgent,
                                [this](double ms, std::function<void()> action) {
                                  // The timer entry and the returned handle share this state. An
                                  // entry whose state is no longer active stays in the list and
                                  // does nothing when it comes due.
                                  auto state = std::make_shared<engine::TaskState>();
                                  timers.emplace_back(clock + ms, [state, action = std::move(action)] {
                                    if (state->active()) action();
                                  });
                                  return engine::TaskHandle(state);
                                }});
  }

  // Runs every scheduled action due by `clock`.
  void runTimers() {
    // The list is moved out first because an action may schedule another. New entries go into the
    // emptied list and wait for the next call, even with a delay of 0; entries not yet due are put
    // back.
    auto due = std::move(timers);
    timers.clear();
    for (auto& [at, action] : due) {
      if (at <= clock) action();
      else timers.emplace_back(at, std::move(action));
    }
  }

  static GoogleAnalyticsOptions options() {
    GoogleAnalyticsOptions o;
    // The two IDs differ so that a test can tell from a hit which one was chosen.
    o.testTrackingID = "UA-TEST-1";
    o.productionTrackingID = "UA-LIVE-1";
    o.isLive = true;
    o.clientID = "c1d2";
    o.appID = "com.example.dig";
    return o;
  }

  // For tests content with the standard options. One that needs its own calls make() and then
  // init() itself.
  std::unique_ptr<GoogleAnalytics> started(AnalyticsRole role = AnalyticsRole::Game) {
    auto client = make(role);
    client->init(options());
    return client;
  }

  FakeHttp http;
  FakeWebView webView;
  int webViewsOpened = 0;
  std::vector<std::pair<double, std::function<void()>>> timers;
  double clock = 0;
  engine::system::WallClock wallClock;
  engine::system::DeviceInfo device;
  std::filesystem::path resourceDir = std::filesystem::temp_directory_path();
};

}  // namespace game::test
