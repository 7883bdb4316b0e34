#pragma once
// Http in the browser, over the page's fetch() (its JavaScript side is in BrowserHttp.cpp). The
// browser calls back on the event thread between frames; the events still go through the
// MainQueue so they arrive in the same place of the frame as on the desktop.
//
// - The desktop client's rules hold: only http and https, HttpLimits' total time and answer
//   size, any HTTP status is an answer, downloads written only for 200-299.
// - Past the size limit (a declared length already, or the bytes as they come) or the time
//   limit, the transfer is aborted, as the desktop client does: the answer is read chunk by
//   chunk and never held past the limit, so a hostile server cannot fill a phone's tab. What
//   came is copied into the program's memory only once the answer is whole.
// - When the service goes, its transfers still running are aborted too.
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
