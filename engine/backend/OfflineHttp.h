#pragma once
// The network stand-in of an engine made without one (unit tests): every request ends, on
// the event thread, as a network error.
#include "engine/core/MainQueue.h"
#include "engine/net/Http.h"

namespace engine {

class OfflineHttp final : public net::Http {
public:
  explicit OfflineHttp(MainQueue& queue) : queue_(queue) {}

  TaskHandle download(const std::string& url, const std::filesystem::path& destination, bool progress,
                      const net::HttpLimits& limits, net::HttpCallback done) override;
  TaskHandle post(const std::string& url, const std::map<std::string, std::string>& headers, const std::string& body,
                  const net::HttpLimits& limits, net::HttpCallback done) override;
  size_t inFlight() const override { return inFlight_; }

private:
  TaskHandle fail(const std::string& url, const std::filesystem::path& file, net::HttpCallback done);

  MainQueue& queue_;
  size_t inFlight_ = 0;
};

}  // namespace engine
