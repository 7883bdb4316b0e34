#include "engine/net/BrowserHttp.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

// Starts one transfer with the page's fetch(). The page reads the answer chunk by chunk and
// aborts it past `maxBytes` or after `timeoutMs`; it calls `progress(request, received, total)`
// ('vidd') as chunks come, then once `finished(request, ending, status, data, size, text)`
// ('viiiiii'): an answer's bytes and a failure's text are malloc'd, for the program to free.
// EM_JS takes no function pointer types: both are void*.
EM_JS(void, qt_http_start,
      (void* request, int id, const char* method, const char* url, const char* headers, const unsigned char* body,
       int bodySize, double maxBytes, double timeoutMs, void* progress, void* finished),
      {
        const all = Module.qtHttp || (Module.qtHttp = new Map());
        const controller = new AbortController();
        let ending = 0;  // set by whoever ends it first: a limit, the program, or the answer
        // `how` as BrowserHttpEnding numbers it: 0 answered, 1 too large, 2 timed out, 3 no
        // answer, 4 aborted by the program.
        const end = (how, status, bytes, text) => {
          if (ending) return;
          ending = how;
          clearTimeout(timer);
          all.delete(id);
          if (how !== 0) controller.abort();
          let data = 0, size = 0, message = 0;
          if (bytes && bytes.length) {
            size = bytes.length;
            data = _malloc(size);
            HEAPU8.set(bytes, data);
          }
          if (text) {
            const length = lengthBytesUTF8(text) + 1;
            message = _malloc(length);
            stringToUTF8(text, message, length);
          }
          dynCall("viiiiii", finished, [request, how, status, data, size, message]);
        };
        const timer = setTimeout(() => end(2, 0, null, ""), timeoutMs);
        all.set(id, () => end(4, 0, null, ""));
        const init = { method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
                       signal: controller.signal };
        if (bodySize > 0) init.body = HEAPU8.slice(body, body + bodySize);
        fetch(UTF8ToString(url), init).then(async (response) => {
          const declared = Number(response.headers.get("Content-Length") || 0);
          if (declared > maxBytes) return end(1, 0, null, "");
          const chunks = [];
          let received = 0;
          if (response.body) {
            const reader = response.body.getReader();
            for (;;) {
              const { done, value } = await reader.read();
              if (done || ending) break;
              received += value.length;
              if (received > maxBytes) return end(1, 0, null, "");
              chunks.push(value);
              dynCall("vidd", progress, [request, received, Math.max(declared, received)]);
            }
          }
          const bytes = new Uint8Array(received);
          let at = 0;
          for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
          }
          end(0, response.status, bytes, "");
        }).catch((e) => end(3, 0, null, String(e && e.message || e)));
      });

// Aborts a transfer still running; its `finished` comes with kAborted.
EM_JS(void, qt_http_abort, (int id), {
  const abort = Module.qtHttp && Module.qtHttp.get(id);
  if (abort) abort();
});

namespace engine::net {
namespace {

// How a transfer ended, as the page reports it.
enum BrowserHttpEnding { kAnswered = 0, kTooLarge = 1, kTimedOut = 2, kNoAnswer = 3, kAborted = 4 };

}  // namespace

// One request, owned by the page's transfer until it reports its end, even after the service
// has gone: that report is its only way back.
struct Request {
  std::weak_ptr<BrowserHttp::Impl> service;
  std::shared_ptr<HttpCallback> done;
  int id = 0;
  std::string url;
  std::filesystem::path destination;
  bool isDownload = false;
  bool wantProgress = false;
  HttpLimits limits;
  std::string body;
  std::string headers = "{}";
};

struct BrowserHttp::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(MainQueue& q) : queue(q) {}
  // The page's transfers still running end as aborted: none outlives the service.
  ~Impl() {
    for (int id : std::set<int>(running)) qt_http_abort(id);
  }
  MainQueue& queue;
  size_t inFlight = 0;
  int nextId = 1;
  std::set<int> running;

  void deliver(const std::shared_ptr<HttpCallback>& done, HttpEvent event) {
    std::weak_ptr<Impl> weak = weak_from_this();
    queue.post([weak, done, event = std::move(event)] {
      auto self = weak.lock();
      if (!self) return;
      // Counted down before the callback, so a callback that asks inFlight() no longer finds its
      // own request in it.
      if (event.phase == HttpEvent::Phase::Ended) --self->inFlight;
      if (*done) (*done)(event);
    });
  }

  static HttpEvent eventFor(const Request& r, HttpEvent::Phase phase) {
    HttpEvent e;
    e.phase = phase;
    e.url = r.url;
    if (r.isDownload) e.file = r.destination;
    return e;
  }

  void fail(const Request& r, std::string why) {
    HttpEvent e = eventFor(r, HttpEvent::Phase::Ended);
    e.isError = true;
    e.errorText = std::move(why);
    logLine("HTTP " + r.url + ": " + e.errorText);
    deliver(r.done, std::move(e));
  }

  void start(std::unique_ptr<Request> owned, const char* method) {
    ++inFlight;
    Request& r = *owned;
    if (!hasFetchableScheme(r.url)) {
      fail(r, "only http and https addresses are fetched");
      return;
    }
    if (r.wantProgress) deliver(r.done, eventFor(r, HttpEvent::Phase::Began));
    r.id = nextId++;
    running.insert(r.id);
    qt_http_start(owned.release(), r.id, method, r.url.c_str(), r.headers.c_str(),
                  reinterpret_cast<const unsigned char*>(r.body.data()), int(r.body.size()), double(r.limits.maxBytes),
                  double(r.limits.totalTimeoutMs), reinterpret_cast<void*>(&progressed),
                  reinterpret_cast<void*>(&finished));
  }

  static void progressed(void* request, double received, double total) {
    auto& r = *static_cast<Request*>(request);
    auto self = r.service.lock();
    if (!self || !r.wantProgress) return;
    HttpEvent e = eventFor(r, HttpEvent::Phase::Progress);
    e.bytesTransferred = size_t(received);
    e.bytesEstimated = size_t(total);
    self->deliver(r.done, std::move(e));
  }

  static void finished(void* request, int ending, int status, unsigned char* data, int size, char* text) {
    std::unique_ptr<Request> owned(static_cast<Request*>(request));
    const std::string_view bytes(reinterpret_cast<const char*>(data), data ? size_t(size) : 0);
    const std::string why = text ? text : "";
    if (auto self = owned->service.lock()) {
      self->running.erase(owned->id);
      self->end(*owned, ending, status, bytes, why);
    }
    std::free(data);
    std::free(text);
  }

  void end(const Request& r, int ending, int status, std::string_view data, const std::string& why) {
    switch (ending) {
      case kAnswered: break;
      case kTooLarge: return fail(r, "answer larger than the limit of " + std::to_string(r.limits.maxBytes) + " bytes");
      case kTimedOut: return fail(r, "time limit exceeded (total " + std::to_string(r.limits.totalTimeoutMs) + " ms)");
      case kAborted: return fail(r, "abandoned");
      default: return fail(r, "no answer (network error, or the server sent no CORS headers)" + (why.empty() ? "" : ": " + why));
    }
    HttpEvent e = eventFor(r, HttpEvent::Phase::Ended);
    e.status = status;
    e.bytesTransferred = data.size();
    e.bytesEstimated = data.size();
    if (r.isDownload) {
      if (e.status >= 200 && e.status < 300 && !io::writeFileAtomic(r.destination, data)) {
        e.isError = true;
        e.errorText = "cannot write " + r.destination.string();
        logLine("HTTP " + r.url + ": " + e.errorText);
      }
    } else {
      e.body.assign(data);
    }
    deliver(r.done, std::move(e));
  }
};

BrowserHttp::BrowserHttp(MainQueue& queue) : impl_(std::make_shared<Impl>(queue)) {}

// Requests still running are left to the browser: their callbacks find the service gone.
BrowserHttp::~BrowserHttp() = default;

namespace {

std::unique_ptr<Request> newRequest(const std::shared_ptr<BrowserHttp::Impl>& service, const std::string& url,
                                    const HttpLimits& limits, HttpCallback done) {
  auto r = std::make_unique<Request>();
  r->service = service;
  r->done = std::make_shared<HttpCallback>(std::move(done));
  r->url = url;
  r->limits = limits;
  return r;
}

}  // namespace

TaskHandle BrowserHttp::download(const std::string& url, const std::filesystem::path& destination, bool progress,
                                 const HttpLimits& limits, HttpCallback done) {
  // The handle is returned even when start fails the request at once, since that ending also waits
  // in the queue.
  auto [call, handle] = cancellable(std::move(done));
  auto r = newRequest(impl_, url, limits, std::move(call));
  r->destination = destination;
  r->isDownload = true;
  r->wantProgress = progress;
  impl_->start(std::move(r), "GET");
  return handle;
}

TaskHandle BrowserHttp::post(const std::string& url, const std::map<std::string, std::string>& headers,
                             const std::string& body, const HttpLimits& limits, HttpCallback done) {
  auto [call, handle] = cancellable(std::move(done));
  auto r = newRequest(impl_, url, limits, std::move(call));
  r->body = body;
  // A header value that is no UTF-8 is sent with replacement characters rather than not at all.
  r->headers = nlohmann::json(headers).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  impl_->start(std::move(r), "POST");
  return handle;
}

size_t BrowserHttp::inFlight() const { return impl_->inFlight; }

}  // namespace engine::net
