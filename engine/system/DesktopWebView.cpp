/*
 * Answers a page load without a browser: load works out the result at once, either a file URL or
 * an error, but delivers it later through the queue. The TaskState in page_ links the two steps,
 * as cancelling it silences a report still waiting in the queue.
 */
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
    : queue_(queue), resourceDir_(std::move(resourceDir)), userAgent_(std::move(userAgent)) {}

DesktopWebView::~DesktopWebView() { close(); }

TaskHandle DesktopWebView::load(const std::string& page, std::function<void(const WebRequestEvent&)> onRequest) {
  // Only one page reports at a time; a queued report of the page before is dropped here.
  close();
  page_ = std::make_shared<TaskState>();
  WebRequestEvent event;
  std::error_code ec;
  auto file = resourceDir_ / page;
  // Passing ec keeps the check from throwing, so a path that cannot be examined also ends as 404.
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
  // The page makes its one request and has nothing more to say.
  queue_.post([page = page_, onRequest = std::move(onRequest), event = std::move(event)] {
    // The closure holds the page state and not the view, so it can still run after the view is
    // gone.
    if (!page->active()) return;
    page->finished = true;
    if (onRequest) onRequest(event);
  });
  return TaskHandle(page_);
}

void DesktopWebView::close() { TaskHandle(page_).cancel(); }

}  // namespace engine::system
