#pragma once
// Client for the Google Analytics Measurement Protocol (version 1). Hits go out as
// HTTP POSTs; hits whose delivery failed wait in an offline queue and are sent again,
// with their queue time, one after each successful delivery. On Apple devices every
// hit waits until the client's own hidden web view has told us the browser's user agent,
// or, when it has not within kPendingTimeoutSeconds, takes the platform's.
//
// The App runs two independent instances: the game's own (`ga`, whose sessions follow
// the app's start / resume / suspend) and the cross-promotion one (`PromoAnalytics`,
// whose sessions the More Games screen opens and closes). Everything runs on the
// event thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/WallClock.h"
#include "engine/system/WebView.h"
#include "game/Libs/GoogleAnalytics/GaValue.h"

namespace game {

class DebugValue;

enum class AnalyticsRole { Game, Promotion };

// The application events the game's instance follows.
enum class AppLifecycleEvent { Start, Resume, Suspend, Exit };

struct GoogleAnalyticsOptions {
  std::optional<std::string> testTrackingID;        // required
  std::optional<std::string> productionTrackingID;  // required when live
  std::optional<bool> isLive;                       // required
  bool debug = false;
  std::optional<std::string> clientID;    // default "00000000-0000-0000-0000-000000000000"
  std::optional<std::string> appName;     // default: the app's name
  std::optional<std::string> appID;
  std::optional<std::string> market;      // default: the build's store, as reported
  std::optional<std::string> appVersion;  // default: the app's version (game), "Unknown" (promotion)
  GaValue protocolVersion = 1;
  GaParams additionalDefaultParams;  // merged over the defaults
  GaParams sessionParams;            // added to every session start
};

// What a client uses of the engine. Everything referenced outlives the client.
struct AnalyticsServices {
  engine::net::Http& http;
  std::function<double()> clockMs;  // the engine's millisecond clock
  const engine::system::WallClock& wallClock;
  const engine::system::DeviceInfo& device;
  std::string collectUrl;               // AnalyticsSettings::collectUrl
  std::filesystem::path resourceDir;    // holds "Libs/GoogleAnalytics/ua.html"
  // Apple devices only: opens the client's own hidden web view (5 x 5, above the top of the
  // screen) that loads kUserAgentPage and reports the request it makes with "userAgent=".
  std::function<std::unique_ptr<engine::system::WebView>()> openWebView;
  // Taken when the web view has not told the user agent within kPendingTimeoutSeconds.
  std::string platformUserAgent;
  // Runs `action` once, `ms` from now, on the event thread (nothing: no time-out).
  std::function<engine::TaskHandle(double ms, std::function<void()> action)> after;
};

class GoogleAnalytics {
public:
  static constexpr const char* kUserAgentPage = "Libs/GoogleAnalytics/ua.html";
  static constexpr double kPendingTimeoutSeconds = 10;

  GoogleAnalytics(AnalyticsRole role, AnalyticsServices services);
  ~GoogleAnalytics();
  GoogleAnalytics(const GoogleAnalytics&) = delete;
  GoogleAnalytics& operator=(const GoogleAnalytics&) = delete;

  // Builds the default parameters. Missing required options, a second init of the
  // game's instance and (on Apple devices) a missing user-agent page throw
  // std::runtime_error with the message the build has to fix.
  void init(const GoogleAnalyticsOptions& options);
  bool initialised() const { return defaultParamString_.has_value(); }

  void event(GaValue category, GaValue action, GaValue label = {}, GaValue value = {}, GaParams extra = {});
  void time(GaValue milliseconds, GaValue category, GaValue variable, GaValue label = {}, GaParams extra = {});
  void social(GaValue network, GaValue target, GaValue action, GaParams extra = {});
  void error(GaValue description, GaValue fatal = {}, GaParams extra = {});
  void screenView(GaValue screenName, GaParams extra = {});

  // Game instance: the App forwards every application event. Ignored by the promotion instance.
  void onAppEvent(AppLifecycleEvent kind);
  // Promotion instance: "enter" starts a session, "exit" ends it. Ignored by the game's instance.
  void customSessionControlEvent(const std::string& kind);
  // Promotion instance: forgets the current screen name. Ignored by the game's instance.
  void resetSceneName();

  // What is queued, for the driver's dump and for tests.
  size_t pendingCount() const { return pending_.size(); }
  size_t offlineCount() const { return offline_.size(); }
  const std::optional<std::string>& userAgent() const { return userAgent_; }
  const GaValue& currentScreenName() const { return screenName_; }

private:
  struct QueuedHit {
    double queueTime = 0;
    GaParams params;
    std::optional<int> retries;  // offline only: absent until a resend fails
    bool resending = false;      // offline only: a resend is in flight
    std::uint64_t sequence = 0;  // payload counter value, so the oldest goes first
  };

  void send(GaParams params, std::optional<std::string> payloadId = std::nullopt);
  void onCompletion(const std::string& payloadId, const engine::net::HttpEvent& event);
  void sendNextOffline();
  void sessionStart();
  void sessionEnd();
  void startUserAgentLookup();
  void onUserAgentRequest(const engine::system::WebRequestEvent& request);
  void onUserAgentTimeout();
  void takeUserAgent(std::string agent, const std::string& debugMessage);
  double now() const { return services_.clockMs(); }
  // Print only when debugging is on; callers building a costly value check debug_ first.
  void debugPrint(std::string_view message, const DebugValue& value) const;
  void debugPrint(std::string_view message, const std::string& payloadId) const;

  AnalyticsRole role_;
  AnalyticsServices services_;
  bool isApple_;
  bool debug_ = false;
  std::optional<std::string> defaultParamString_;
  GaParams sessionParams_;
  GaValue screenName_;
  std::map<std::string, QueuedHit> pending_;
  std::map<std::string, QueuedHit> offline_;
  std::uint64_t payloadCounter_ = 0;
  std::optional<std::string> userAgent_;
  std::unique_ptr<engine::system::WebView> webView_;  // open from init until the user agent is known
  std::optional<double> sessionStartTime_;
  // Completions, reports and the time-out: none arrives after this client is gone.
  engine::TaskScope tasks_;
};

}  // namespace game
