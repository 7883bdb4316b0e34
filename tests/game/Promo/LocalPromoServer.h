/*
 * Gives tests real sockets to talk to on the loopback address. LocalPromoServer runs its listener
 * on a thread of its own, so the configuration it serves and the log of requests are shared with
 * the test thread and guarded by one mutex. SilentServer needs no thread: the kernel completes
 * connections into the backlog, and as nothing accepts them, a client waits until its own timeout.
 * Both let the system pick a free port, so base() is where a test learns the address.
 */
#pragma once
// A promotion server on 127.0.0.1 for the tests: serves a configuration and icons, with
// error statuses, oversized answers and silence on request.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace game::testing {

class LocalPromoServer {
public:
  LocalPromoServer() {
    server_.Get(R"(/xp/index\.php)", [this](const httplib::Request& req, httplib::Response& res) {
      // Must run before the lock below: record() takes the same mutex, which is not recursive, so
      // the reverse order would deadlock.
      record(req.path + "?" + queryOf(req));
      std::lock_guard lock(mutex_);
      res.status = configStatus;
      res.set_content(configBody, "application/json");
    });
    // Captures the last path segment: "/xp/icons/gone.png" gives "gone.png". The pattern needs a
    // folder after /xp/, so it does not match index.php.
    server_.Get(R"(/xp/.*/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      record(req.path);
      const std::string name = req.matches[1];
      if (name == "gone.png") {
        res.status = 404;
        res.set_content("not found", "text/plain");
      } else if (name == "broken.png") {
        res.status = 500;
        res.set_content("<html>server error</html>", "text/html");
      } else {
        res.set_content("IMG " + name, "image/png");
      }
    });
    // Binding here, before the thread starts, makes the port known by the time the constructor
    // returns. The constructor then waits until the server runs, so a test can connect at once.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LocalPromoServer() {
    // stop() makes the listen call return; without it join() would wait forever.
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/xp/"; }

  // Returns a copy made under the lock, so the caller can read it while handlers go on recording.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  void serveConfig(int status, std::string body) {
    std::lock_guard lock(mutex_);
    configStatus = status;
    configBody = std::move(body);
  }

private:
  static std::string queryOf(const httplib::Request& req) {
    std::string q;
    // The parameters are kept in a map sorted by key, so the text lists them by name and not in
    // the order sent.
    for (const auto& [k, v] : req.params) q += (q.empty() ? "" : "&") + k + "=" + v;
    return q;
  }
  void record(const std::string& what) {
    std::lock_guard lock(mutex_);
    requests_.push_back(what);
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  int configStatus = 200;
  std::string configBody = "{}";
};

// Accepts connections into its backlog and never answers them.
class SilentServer {
public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    // Port 0 let the kernel choose, so the real number has to be read back from the socket.
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/xp/"; }

private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace game::testing
