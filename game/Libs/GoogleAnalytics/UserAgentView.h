#pragma once
// The hidden web view that teaches the analytics client the browser's user agent on
// Apple devices. The App adapts the engine's web view to this: it loads a local page
// in a 5 x 5 view placed above the top of the screen (out of sight) and reports every
// URL request the page makes. The page "Libs/GoogleAnalytics/ua.html" requests a URL
// containing "userAgent=" followed by the user agent. On the desktop, which has no
// browser engine, the web view reports that request with the platform's own
// user-agent string.
#include <filesystem>
#include <functional>
#include <string>

namespace game {

struct UserAgentViewRequest {
  std::string url;    // the URL the page asked for
  int errorCode = 0;  // non-zero when the request failed
};

class UserAgentView {
public:
  using Listener = std::function<void(const UserAgentViewRequest&)>;

  virtual ~UserAgentView() = default;
  // Loads `page` (a file in the app's resources) and calls `listener` on the event
  // thread for every request it makes, until close().
  virtual void open(const std::filesystem::path& page, Listener listener) = 0;
  // Removes the view; no listener call follows.
  virtual void close() = 0;
};

}  // namespace game
