/*
 * Runs a local HTTP server on its own thread and keeps the body of each POST to /collect for a
 * test to read back. The server's handler and the readers share the list under one mutex, and
 * readers get copies.
 */
#include "tests/support/LocalCollector.h"

#include <chrono>

namespace testsupport {

LocalCollector::LocalCollector() {
  server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    bodies_.push_back(req.body);
    res.set_content("", "image/gif");
  });
  server_.Get(R"(/xp/.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  // Bound before the thread starts, so port_ is set before url() can be called.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalCollector::~LocalCollector() {
  // Makes the listening call return; without it join() would wait for ever.
  server_.stop();
  thread_.join();
}

std::string LocalCollector::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalCollector::bodies() const {
  std::lock_guard lock(mutex_);
  return bodies_;
}

std::vector<std::string> LocalCollector::bodiesWith(const std::string& text) const {
  std::vector<std::string> out;
  // bodies() takes the lock and copies, so the search itself runs without holding up the server.
  for (const auto& body : bodies())
    if (body.find(text) != std::string::npos) out.push_back(body);
  return out;
}

}  // namespace testsupport
