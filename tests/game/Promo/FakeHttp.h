#pragma once
// An Http that answers when the test says so, keeping the service's promise that a
// download reaches its destination only with a 2xx status.
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/net/Http.h"

namespace game::testing {

class FakeHttp final : public engine::net::Http {
public:
  struct Request {
    std::string url;
    std::filesystem::path destination;
    engine::net::HttpLimits limits;
    engine::net::HttpCallback done;
    bool finished = false;
  };

  engine::TaskHandle download(const std::string& url, const std::filesystem::path& destination, bool,
                              const engine::net::HttpLimits& limits, engine::net::HttpCallback done) override {
    auto [call, handle] = engine::net::cancellable(std::move(done));
    requests.push_back({url, destination, limits, std::move(call)});
    return handle;
  }
  engine::TaskHandle post(const std::string&, const std::map<std::string, std::string>&, const std::string& body,
                          const engine::net::HttpLimits&, engine::net::HttpCallback) override {
    posts.push_back(body);
    return {};
  }
  size_t inFlight() const override {
    size_t n = 0;
    for (const auto& r : requests) n += r.finished ? 0 : 1;
    return n;
  }

  // Answers request `i` with an HTTP status (after a progress notification).
  void answer(size_t i, int status, const std::string& body = "") {
    Request& r = requests.at(i);
    engine::net::HttpEvent progress;
    progress.phase = engine::net::HttpEvent::Phase::Progress;
    progress.url = r.url;
    r.done(progress);
    if (status >= 200 && status < 300) engine::io::writeFileAtomic(r.destination, body);
    engine::net::HttpEvent ended;
    ended.status = status;
    ended.url = r.url;
    ended.file = r.destination;
    r.finished = true;
    r.done(ended);
  }

  void failNetwork(size_t i, const std::string& errorText) {
    Request& r = requests.at(i);
    engine::net::HttpEvent ended;
    ended.isError = true;
    ended.errorText = errorText;
    ended.url = r.url;
    r.finished = true;
    r.done(ended);
  }

  std::vector<Request> requests;
  std::vector<std::string> posts;  // bodies, in order
};

}  // namespace game::testing
