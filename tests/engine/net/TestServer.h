/*
 * Answers a fixed set of paths, each shaped for one kind of transfer: plain, empty, refused,
 * redirected, large or held back. The constructor registers the handlers and binds before it
 * starts the listening thread, so url() is usable at once. Handlers run on the library's threads
 * and share the recorded requests and the release flag with the test under one mutex.
 */
#pragma once
// A real HTTP server on 127.0.0.1 for the tests, on a port the system picks.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The header map ignores case in names and can hold a name more than once.
struct ReceivedRequest {
  std::string method, path, body;
  httplib::Headers headers;
};

class TestServer {
public:
  TestServer() {
    server_.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content("fresh content", "text/plain"); });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    // The number in the path becomes the status: /status/404 answers 404. The body is there so
    // that a test can tell if an error page was saved.
    server_.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("<html>error page</html>", "text/html");
    });
    server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(10000, 'x'), "application/octet-stream");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // Called again and again with the bytes sent so far: offsets 0 to 9000 give ten chunks of
      // 1000, and 10000 ends the body.
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 10000) {
          sink.done();
        } else {
          std::string chunk(1000, 'y');
          sink.write(chunk.data(), chunk.size());
        }
        return true;
      });
    });
    server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
      ++silentRequests;
      std::unique_lock lock(mutex_);
      // The wait lets go of the mutex, so /collect can still record meanwhile. The condition
      // covers a release that came before the wait began.
      released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
      res.set_content("too late", "text/plain");
    });
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        received_.push_back({req.method, req.path, req.body, req.headers});
      }
      res.status = 201;
      res.set_content("thanks", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  ~TestServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    // The held handlers are released first, because the listening call returns, and the join ends,
    // only after running handlers have finished.
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Requests to /silent that have arrived (and are being held).
  std::atomic<int> silentRequests{0};

  std::vector<ReceivedRequest> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::vector<ReceivedRequest> received_;
};
