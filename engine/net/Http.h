#pragma once
// HTTP as the game uses it: download a URL to a file, POST a body. Completions are
// delivered on the event thread (through the MainQueue), never on a worker. Each request
// returns a TaskHandle: cancelled, it drops the events still to come (the transfer itself
// runs out, and a download still lands in its destination).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Tasks.h"

namespace engine::net {

struct HttpLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxBytes = 8u * 1024u * 1024u;  // larger answers are abandoned as a network error
};

struct HttpEvent {
  enum class Phase { Began, Progress, Ended };
  Phase phase = Phase::Ended;
  bool isError = false;        // network error (no answer, time-out, too large, ...)
  std::string errorText;       // what the transport said, empty when nothing
  int status = 0;              // HTTP status when an answer came
  std::string url;             // the request URL as given
  std::filesystem::path file;  // downloads: the destination
  std::string body;            // POST: the answer's body
  size_t bytesTransferred = 0;
  size_t bytesEstimated = 0;
};

using HttpCallback = std::function<void(const HttpEvent&)>;

class Http {
public:
  virtual ~Http() = default;

  // GET `url` into `destination`. The file is written only when the status is 200-299:
  // the answer goes to a temporary file beside it and is moved into place on success.
  // With `progress`, Began and Progress events precede the final Ended one.
  virtual TaskHandle download(const std::string& url, const std::filesystem::path& destination, bool progress,
                              const HttpLimits& limits, HttpCallback done) = 0;

  // POST `body` with `headers`.
  virtual TaskHandle post(const std::string& url, const std::map<std::string, std::string>& headers,
                          const std::string& body, const HttpLimits& limits, HttpCallback done) = 0;

  // Requests whose final event has not been delivered yet.
  virtual size_t inFlight() const = 0;
};

// What a service calls instead of the caller's callback: `done` until `handle` is cancelled,
// and nothing after the final (Ended) event, which finishes the handle.
struct CancellableCallback {
  HttpCallback call;
  TaskHandle handle;
};
CancellableCallback cancellable(HttpCallback done);

// http:// or https:// in any case: the only addresses the HTTP services fetch.
bool hasFetchableScheme(std::string_view url);

// Percent-encoding of one URL component (RFC 3986 unreserved characters stay): libcurl's
// where there is curl, the same by hand in the browser.
std::string urlEscape(std::string_view text);

}  // namespace engine::net
