#pragma once
// A hidden web view that reports the URLs its page requests. The game uses it for one page,
// "Libs/GoogleAnalytics/ua.html", whose script requests "?userAgent=" + the browser's user
// agent. The desktop has no browser engine: DesktopWebView answers, for that page only, with
// the one request the page would make, the page's file URL plus "?userAgent=" + the platform's
// own user-agent string (see platformUserAgent), not escaped, as the game takes the text after
// the last "userAgent=" whole. Requests are reported asynchronously, through
// the MainQueue, as a real web view's would be. Another page, or a page missing from the
// resources, reports an error instead.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainQueue.h"
#include "engine/core/Tasks.h"

namespace engine::system {

struct WebRequestEvent {
  std::string url;        // the requested URL; empty with an error
  int errorCode = 0;      // 0, or non-zero when the page could not be loaded
  std::string errorText;
};

class WebView {
public:
  virtual ~WebView() = default;
  // `page` is relative to the resources directory. Cancelling the handle, closing the view
  // or loading another page stops the reports.
  virtual TaskHandle load(const std::string& page, std::function<void(const WebRequestEvent&)> onRequest) = 0;
  // Stops reporting; nothing more is delivered after it.
  virtual void close() = 0;
};

// "Name/1.0 (X11; Linux x86_64) SDL/2.26.5", from the app's name and version, the
// operating system and the SDL version linked.
std::string platformUserAgent(const std::string& appName, const std::string& appVersion);

class DesktopWebView final : public WebView {
public:
  static constexpr const char* kUserAgentPage = "Libs/GoogleAnalytics/ua.html";

  // `queue` must outlive this object.
  DesktopWebView(MainQueue& queue, std::filesystem::path resourceDir, std::string userAgent);
  ~DesktopWebView() override;

  TaskHandle load(const std::string& page, std::function<void(const WebRequestEvent&)> onRequest) override;
  void close() override;

private:
  MainQueue& queue_;
  std::filesystem::path resourceDir_;
  std::string userAgent_;
  std::shared_ptr<TaskState> page_;  // the page loaded last
};

}  // namespace engine::system
