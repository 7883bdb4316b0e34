#include "engine/system/WebView.h"

#include <SDL_version.h>
#include <sys/utsname.h>

#include <system_error>

namespace engine::system {

std::string platformUserAgent(const std::string& appName, const std::string& appVersion) {
  struct utsname un {};
  std::string machine = ::uname(&un) == 0 ? un.machine : "unknown";
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  return appName + "/" + appVersion + " (X11; Linux " + machine + ") SDL/" + std::to_string(sdl.major) + "." +
         std::to_string(sdl.minor) + "." + std::to_string(sdl.patch);
}

DesktopWebView::DesktopWebView(MainQueue& queue, std::filesystem::path resourceDir, std::string userAgent)
    : queue_(queue), resourceDir_(std::move(resourceDir)), userAgent_(std::move(userAgent)),
      open_(std::make_shared<bool>(false)) {}

DesktopWebView::~DesktopWebView() { close(); }

void DesktopWebView::load(const std::string& page, std::function<void(const WebRequestEvent&)> onRequest) {
  close();
  open_ = std::make_shared<bool>(true);
  WebRequestEvent event;
  std::error_code ec;
  auto file = resourceDir_ / page;
  if (!std::filesystem::is_regular_file(file, ec)) {
    event.errorCode = 404;
    event.errorText = "page not found: " + page;
  } else if (page != kUserAgentPage) {
    event.errorCode = 501;
    event.errorText = "the desktop web view only answers " + std::string(kUserAgentPage);
  } else {
    // The file URL a browser would request for the page, with the query its script adds.
    event.url = "file://" + std::filesystem::absolute(file, ec).string() + "?userAgent=" + userAgent_;
  }
  std::weak_ptr<bool> open = open_;
  queue_.post([open, onRequest = std::move(onRequest), event = std::move(event)] {
    auto stillOpen = open.lock();
    if (stillOpen && *stillOpen && onRequest) onRequest(event);
  });
}

void DesktopWebView::close() {
  if (open_) *open_ = false;
}

}  // namespace engine::system
