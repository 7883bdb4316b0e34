#pragma once
// Http in the browser, over emscripten_fetch (the page's XMLHttpRequest). The browser calls
// back on the event thread between frames; the events still go through the MainQueue so they
// arrive in the same place of the frame as on the desktop.
//
// - The desktop client's rules hold: only http and https, HttpLimits' total time (a timer)
//   and answer size, any HTTP status is an answer, downloads written only for 200-299.
// - A request past a limit, or whose service is gone, is abandoned, never closed: closing a
//   running fetch in this emscripten frees memory the browser still writes into. It is closed
//   when the browser itself finishes it.
// - Cross-origin servers must send CORS headers, or the browser reports a network error.
#include <memory>

#include "engine/core/MainQueue.h"
#include "engine/net/Http.h"

namespace engine::net {

class BrowserHttp final : public Http {
public:
  // `queue` must outlive this object.
  explicit BrowserHttp(MainQueue& queue);
  ~BrowserHttp() override;
  BrowserHttp(const BrowserHttp&) = delete;
  BrowserHttp& operator=(const BrowserHttp&) = delete;

  TaskHandle download(const std::string& url, const std::filesystem::path& destination, bool progress,
                      const HttpLimits& limits, HttpCallback done) override;
  TaskHandle post(const std::string& url, const std::map<std::string, std::string>& headers, const std::string& body,
                  const HttpLimits& limits, HttpCallback done) override;
  size_t inFlight() const override;

  struct Impl;

private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::net
