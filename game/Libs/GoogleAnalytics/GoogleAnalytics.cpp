/*
 * Builds analytics hits from named parameters, posts them and retries those that fail. init must
 * come first, since it encodes the defaults that start each body. A new hit waits in `pending_`
 * until its request ends; failed or overdue hits, and those held back for a user agent, wait in
 * `offline_`. A success sends the oldest waiting hit, whose own success sends the next, so the
 * queue drains one by one. Both maps share the same ids.
 */
#include "game/Libs/GoogleAnalytics/GoogleAnalytics.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/Libs/GoogleAnalytics/DebugValue.h"
#include "game/Libs/GoogleAnalytics/HitEncoding.h"

namespace game {

namespace {

constexpr const char* kDefaultClientID = "00000000-0000-0000-0000-000000000000";

// On a shared name `extra` wins, even with an absent value, which takes the parameter out of the
// hit.
GaParams merged(GaParams params, const GaParams& extra) {
  for (const auto& [name, value] : extra) params[name] = value;
  return params;
}

GaValue optionalText(const std::optional<std::string>& option) {
  return option ? GaValue(*option) : GaValue();
}

bool missing(const std::optional<std::string>& option) { return !option || option->empty(); }

DebugValue completionRecord(const engine::net::HttpEvent& event) {
  auto record = DebugTable::make();
  record->add("name", "networkRequest").add("phase", "ended").add("isError", event.isError);
  record->add("status", event.status).add("url", event.url).add("response", event.body);
  if (!event.errorText.empty()) record->add("errorText", event.errorText);
  return record;
}

}  // namespace

// isApple_ reads the member because the argument has been moved from by then; services_ must
// therefore be declared before isApple_ in the class. The prefix matches models such as "iPhone"
// and "iPad".
GoogleAnalytics::GoogleAnalytics(AnalyticsRole role, AnalyticsServices services)
    : role_(role), services_(std::move(services)), isApple_(services_.device.model.rfind("iP", 0) == 0) {}

GoogleAnalytics::~GoogleAnalytics() {
  if (webView_) webView_->close();
}

// The option checks run before any member is assigned, so a throw from them leaves the object
// unchanged. The promotion role may call this again, which replaces its defaults.
void GoogleAnalytics::init(const GoogleAnalyticsOptions& options) {
  if (role_ == AnalyticsRole::Game && initialised()) {
    throw std::runtime_error("Google Analytics should only be initialized once");
  }
  if (missing(options.testTrackingID)) {
    throw std::runtime_error("Google Analytics fatal error. Test tracking ID is required.");
  }
  if (!options.isLive) {
    throw std::runtime_error("Google Analytics fatal error. isLive parameter is required. Set to true or false");
  }
  const bool live = *options.isLive;
  if (live && missing(options.productionTrackingID)) {
    throw std::runtime_error("Google Analytics fatal error. Production tracking ID is required when Live.");
  }
  debug_ = options.debug;

  const auto& device = services_.device;
  if (live && device.preview) {
    engine::logLine(
        "Google Analytics: We are doing it live but simulator still uses test tracking ID, device uses production ID.");
  }
  // A preview device uses the test ID even when live, which keeps its hits out of the production
  // data.
  const bool useProduction = live && !device.preview;
  GaParams defaults{
      {"tid", useProduction ? *options.productionTrackingID : *options.testTrackingID},
      {"v", options.protocolVersion},
      {"aip", 1},
      {"cid", options.clientID.value_or(kDefaultClientID)},
      {"an", options.appName.value_or(device.appName)},
      {"aid", optionalText(options.appID)},
      {"aiid", options.market.value_or(device.store)},
      {"av", options.appVersion.value_or(role_ == AnalyticsRole::Game ? device.appVersion : "Unknown")},
      {"ul", device.language},
  };
  defaults = merged(std::move(defaults), options.additionalDefaultParams);
  defaultParamString_ = encodeHitParams(defaults);
  if (debug_) debugPrint("Default parameters sent with all events", debugValueOf(defaults));
  sessionParams_ = options.sessionParams;
  // Other platforms send at once; Apple devices hold their hits back until a user agent is known.
  if (isApple_) startUserAgentLookup();
}

void GoogleAnalytics::event(GaValue category, GaValue action, GaValue label, GaValue value, GaParams extra) {
  send(merged({{"t", "event"}, {"ec", category}, {"ea", action}, {"el", label}, {"ev", value}}, extra));
}

void GoogleAnalytics::time(GaValue milliseconds, GaValue category, GaValue variable, GaValue label,
                           GaParams extra) {
  // Anything but a finite number counts as 0, and fractions are cut: 12.9 becomes 12.
  const bool counts = milliseconds.isNumber() && std::isfinite(milliseconds.number());
  const double whole = counts ? std::trunc(milliseconds.number()) : 0;
  send(merged({{"t", "timing"}, {"utt", whole}, {"utc", category}, {"utv", variable}, {"utl", label}}, extra));
}

void GoogleAnalytics::social(GaValue network, GaValue target, GaValue action, GaParams extra) {
  send(merged({{"t", "social"}, {"sn", network}, {"st", target}, {"sa", action}}, extra));
}

void GoogleAnalytics::error(GaValue description, GaValue fatal, GaParams extra) {
  // Only true and the number 1 mean fatal; a text such as "true" does not.
  const bool isFatal = (fatal.isBool() && fatal.flag()) || (fatal.isNumber() && fatal.number() == 1);
  send(merged({{"t", "exception"}, {"exd", description}, {"exf", isFatal ? 1 : 0}}, extra));
}

void GoogleAnalytics::screenView(GaValue screenName, GaParams extra) {
  // Stored before sending, because send fills "cd" from it for this hit and for later ones.
  screenName_ = std::move(screenName);
  send(merged({{"t", "screenview"}}, extra));
}

void GoogleAnalytics::onAppEvent(AppLifecycleEvent kind) {
  if (role_ != AnalyticsRole::Game) return;
  switch (kind) {
    case AppLifecycleEvent::Start:
    case AppLifecycleEvent::Resume: sessionStart(); break;
    case AppLifecycleEvent::Suspend: sessionEnd(); break;
    case AppLifecycleEvent::Exit: break;
  }
}

void GoogleAnalytics::customSessionControlEvent(const std::string& kind) {
  if (role_ != AnalyticsRole::Promotion) return;
  if (kind == "enter") sessionStart();
  else if (kind == "exit") sessionEnd();
}

void GoogleAnalytics::resetSceneName() {
  if (role_ == AnalyticsRole::Promotion) screenName_ = GaValue();
}

void GoogleAnalytics::sessionStart() {
  sessionStartTime_ = now();
  char hour[8];
  // Sent as text to keep the leading zero: 7 o'clock gives "07", where a number would print as
  // "7".
  std::snprintf(hour, sizeof hour, "%02d", services_.wallClock.localHour());
  event("Sessions", "Session control", "start", std::string(hour), merged({{"sc", "start"}}, sessionParams_));
}

void GoogleAnalytics::sessionEnd() {
  // An end without an earlier start has no duration to report, so nothing is sent.
  if (!sessionStartTime_) return;
  // The clock counts milliseconds: a session of 12,900 ms is reported as 12 seconds.
  const double seconds = std::trunc((now() - *sessionStartTime_) / 1000);
  event("Sessions", "Session control", "end", seconds, {{"sc", "end"}});
}

// Sends a new hit or, when `payloadId` is given, resends one held in `offline_`. A new hit gets
// the next sequence number, which also forms its id: the third is "pid3".
void GoogleAnalytics::send(GaParams params, std::optional<std::string> payloadId) {
  if (!initialised()) {
    if (debug_) debugPrint("", DebugValue("Not initialized or disabled. Not sending to Google"));
    return;
  }
  std::uint64_t sequence = 0;
  std::string id;
  if (payloadId) {
    id = *payloadId;
  } else {
    sequence = ++payloadCounter_;
    id = "pid" + std::to_string(sequence);
  }
  auto offline = offline_.find(id);

  if (isApple_ && !userAgent_) {
    debugPrint("Not sending data because user agent is still missing. Will retry when user agent is available", id);
    // A hit already waiting keeps its entry and its queue time; only a new one is added.
    if (offline == offline_.end()) offline_.emplace(id, QueuedHit{now(), std::move(params), {}, false, sequence});
    return;
  }
  if (isApple_) params["ua"] = *userAgent_;
  // A "cd" set by the caller wins over the remembered screen name.
  if (screenName_.isSet() && !params["cd"].isSet()) params["cd"] = screenName_;

  const std::string body = *defaultParamString_ + encodeHitParams(params);
  if (offline != offline_.end()) {
    // A resend keeps what it was sent with (cd, ua, qt), as the hit it stands for.
    offline->second.params = params;
    // Stops sendNextOffline from picking this hit again until onCompletion clears the mark or
    // removes the hit.
    offline->second.resending = true;
  } else {
    // Recorded before the post, so the completion finds the hit under its id however soon it
    // arrives.
    pending_[id] = QueuedHit{now(), params, {}, false, sequence};
  }

  // The hit's id stays with its completion; the server never sees it.
  tasks_.add(services_.http.post(services_.collectUrl, {{"Content-Type", "application/x-www-form-urlencoded"}}, body,
                                 engine::net::HttpLimits{},
                                 [this, id](const engine::net::HttpEvent& done) { onCompletion(id, done); }));
  if (debug_) debugPrint("Sending payload: " + id + ": " + services_.collectUrl + "?" + body, debugValueOf(params));
}

void GoogleAnalytics::onCompletion(const std::string& id, const engine::net::HttpEvent& done) {
  if (done.phase != engine::net::HttpEvent::Phase::Ended) return;

  if (!done.isError) {
    debugPrint("Payload sent successfully", id);
    // The hit is in one of the two maps, and erasing a missing key does nothing, so both are
    // simply cleared.
    pending_.erase(id);
    offline_.erase(id);
    sendNextOffline();
    return;
  }

  if (debug_) debugPrint("ERROR: Payload delivery unsuccessful", completionRecord(done));
  if (auto offline = offline_.find(id); offline != offline_.end()) {
    QueuedHit& hit = offline->second;
    hit.resending = false;
    // Reads the old count, or 0 on the first failed resend, and gives a reference to the stored
    // number.
    int& retries = hit.retries.emplace(hit.retries.value_or(0));
    // Three failed resends raise the count from 0 to 3, and the fourth discards the hit. The
    // failure of a first post is not counted, as it only moves the hit to `offline_`.
    if (retries > 2) {
      debugPrint("ERROR: Retried this payload to many times, discarding", id);
      offline_.erase(offline);
    } else {
      debugPrint("ERROR: Offline payload failing again, will retry later", id);
      ++retries;
    }
  } else if (auto pending = pending_.find(id); pending != pending_.end()) {
    debugPrint(
        "ERROR: Failed to send payload, moving to offline where it will be retried once a successful payload has "
        "been delivered",
        id);
    // Moving the map node keeps the queue time and sequence, so the hit holds its place by age.
    offline_.insert(pending_.extract(pending));
  }
}

void GoogleAnalytics::sendNextOffline() {
  const double clock = now();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if ((clock - it->second.queueTime) / 1000 > kPendingTimeoutSeconds) {
      debugPrint("Timed out, will be sent as offline payload", it->first);
      // The iterator must step on before its node is taken out of the map. Should the first
      // request still end later, onCompletion finds the hit in `offline_` under the same id.
      offline_.insert(pending_.extract(it++));
    } else {
      ++it;
    }
  }

  // Oldest first; a hit whose resend is still on its way is not sent a second time.
  auto next = offline_.end();
  // Ages are compared because the map sorts ids as text, with "pid10" before "pid2". The sequence
  // settles equal queue times.
  for (auto it = offline_.begin(); it != offline_.end(); ++it) {
    if (it->second.resending) continue;
    if (next == offline_.end() || it->second.queueTime < next->second.queueTime ||
        (it->second.queueTime == next->second.queueTime && it->second.sequence < next->second.sequence)) {
      next = it;
    }
  }
  if (next == offline_.end()) return;

  const std::string id = next->first;
  debugPrint("Found waiting offline event to be sent", id);
  // A copy, since send writes the parameters back into the stored hit.
  GaParams params = next->second.params;
  // The hit's age in whole milliseconds, worked out afresh from the first queue time at each
  // resend: queued at 1,000 and sent at 4,500.7 gives 3500.
  params["qt"] = std::trunc(clock - next->second.queueTime);
  send(std::move(params), id);
}

void GoogleAnalytics::startUserAgentLookup() {
  if (!std::filesystem::exists(services_.resourceDir / kUserAgentPage)) {
    throw std::runtime_error(std::string("Google Analytics: ERROR. Can't find local User Agent HTML file: ") +
                             kUserAgentPage);
  }
  // A repeated init must not open a second web view or look up an agent that is already known.
  if (userAgent_ || webView_) return;
  if (services_.openWebView) webView_ = services_.openWebView();
  if (!webView_) {
    engine::logLine("Google Analytics ERROR. Failed to get user agent!");
    return;
  }
  tasks_.add(webView_->load(kUserAgentPage,
                            [this](const engine::system::WebRequestEvent& request) { onUserAgentRequest(request); }));
  // A page that never asks must not hold every hit back for ever.
  if (services_.after) tasks_.add(services_.after(kPendingTimeoutSeconds * 1000, [this] { onUserAgentTimeout(); }));
}

void GoogleAnalytics::onUserAgentTimeout() {
  if (userAgent_) return;
  engine::logLine("Google Analytics: no user agent from the web view, using the platform's");
  takeUserAgent(services_.platformUserAgent, "Platform user agent");
}

// The agent must be stored before sendNextOffline runs, or send would hold the hit back again.
// This starts one waiting hit; the others follow as completions succeed.
void GoogleAnalytics::takeUserAgent(std::string agent, const std::string& debugMessage) {
  userAgent_ = std::move(agent);
  if (debug_) debugPrint(debugMessage, DebugValue(*userAgent_));
  if (webView_) webView_->close();
  sendNextOffline();
}

void GoogleAnalytics::onUserAgentRequest(const engine::system::WebRequestEvent& request) {
  // The first agent taken stays, whether it came from the page or from the timeout.
  if (userAgent_) return;
  // A failed request leaves the agent unset, so a scheduled timeout can still supply the
  // platform's.
  if (request.errorCode != 0) {
    engine::logLine("Google Analytics ERROR. Failed to get user agent!");
    return;
  }
  constexpr std::string_view kMarker = "userAgent=";
  const auto at = request.url.rfind(kMarker);
  if (at == std::string::npos) return;
  // The page's request URL is percent-encoded like any URL; the hit encodes it afresh.
  takeUserAgent(percentDecode(std::string_view(request.url).substr(at + kMarker.size())), "User agent from web view");
}

void GoogleAnalytics::debugPrint(std::string_view message, const DebugValue& value) const {
  if (!debug_) return;
  auto lines = value.dump(std::string(message.empty() ? "Value" : message));
  // dump gives at least one line, so front() is valid. An id prints as: GA DEBUG: [string] Payload
  // sent successfully = "pid3",
  lines.front() = "GA DEBUG: [" + value.kind() + "] " + lines.front();
  for (const auto& line : lines) engine::logLine(line);
}

void GoogleAnalytics::debugPrint(std::string_view message, const std::string& payloadId) const {
  if (debug_) debugPrint(message, DebugValue(payloadId));
}

}  // namespace game
