#pragma once
// Http over libcurl. One worker thread runs every transfer side by side (curl's multi
// interface); each event is posted to the MainQueue, so callbacks run on the event thread
// when the frame loop drains it.
//
// - Only http:// and https:// are fetched (redirects included); anything else ends at once
//   with isError and an errorText saying so.
// - Every request obeys its HttpLimits: connect time, total time and answer size. Going past
//   one abandons the transfer as a network error, errorText naming the limit.
// - An answer with any HTTP status is not a network error: isError stays false and status
//   carries it. Downloads write the destination only for 200-299.
// - Destroying the service aborts transfers still running and waits for the worker; events
//   still waiting in the MainQueue are then dropped, never delivered. Every callback is let
//   go on the event thread, an abandoned one too, never on the worker.
#include <memory>

#include "engine/core/MainQueue.h"
#include "engine/net/Http.h"

namespace engine::net {

class CurlHttp final : public Http {
public:
  // `queue` must outlive this object.
  CurlHttp(MainQueue& queue, std::string userAgent);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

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
