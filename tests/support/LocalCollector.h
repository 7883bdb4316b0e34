#pragma once
// An analytics collector on 127.0.0.1 for tests: every POST to /collect is kept as its form
// body, and the promotion server's paths (/xp/...) answer 404, so a headless game pointed
// here reaches nothing beyond this machine.
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalCollector {
public:
  LocalCollector();
  ~LocalCollector();
  LocalCollector(const LocalCollector&) = delete;
  LocalCollector& operator=(const LocalCollector&) = delete;

  std::string url(const std::string& path) const;
  std::string collectUrl() const { return url("/collect"); }
  std::string promoUrl() const { return url("/xp/"); }

  // Every body received so far, in arrival order.
  std::vector<std::string> bodies() const;
  // Those that contain `text` (e.g. "t=screenview").
  std::vector<std::string> bodiesWith(const std::string& text) const;

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
};

}  // namespace testsupport
