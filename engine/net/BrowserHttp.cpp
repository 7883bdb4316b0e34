/*
 * Runs downloads and posts over the browser's fetch, keeping each one in a heap Request that the
 * fetch carries as user data. download and post fill the Request and start hands it over; after
 * that timedOut, progressed and finished find it again through that pointer. Whichever of them
 * ends the request first goes through settle, which lets one final event out, and finished later
 * frees the Request and closes the fetch. Events travel through the MainQueue, where inFlight
 * drops as the final one runs.
 */
#include "engine/net/BrowserHttp.h"

#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine::net {

// One request, owned by the browser's fetch until the browser finishes it (success or error),
// even after it was abandoned: the fetch's callbacks are its only way back.
struct Request {
  // Weak, so a running fetch does not keep a destroyed service alive; each callback locks it
  // before use.
  std::weak_ptr<BrowserHttp::Impl> service;
  std::shared_ptr<HttpCallback> done;
  std::string url;
  std::filesystem::path destination;
  bool isDownload = false;
  bool wantProgress = false;
  HttpLimits limits;
  std::string body;
  std::vector<std::string> headerText;
  std::vector<const char*> headers;
  bool settled = false;  // the final event was handed on (an answer, an error or an abandon)
  long timer = 0;
};

struct BrowserHttp::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(MainQueue& q) : queue(q) {}
  MainQueue& queue;
  size_t inFlight = 0;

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

  // The final event of a request; nothing more is delivered for it afterwards.
  void settle(Request& r, HttpEvent e) {
    // The first ending wins: after a time-out the browser still reports its own, which must not
    // count inFlight down twice.
    if (r.settled) return;
    r.settled = true;
    if (r.timer) emscripten_clear_timeout(r.timer);
    if (e.isError) logLine("HTTP " + r.url + ": " + e.errorText);
    deliver(r.done, std::move(e));
  }

  void fail(Request& r, std::string why) {
    HttpEvent e = eventFor(r, HttpEvent::Phase::Ended);
    e.isError = true;
    e.errorText = std::move(why);
    settle(r, std::move(e));
  }

  void start(std::unique_ptr<Request> owned, const char* method) {
    ++inFlight;
    Request& r = *owned;
    if (!hasFetchableScheme(r.url)) {
      fail(r, "only http and https addresses are fetched");
      return;
    }
    if (r.wantProgress) deliver(r.done, eventFor(r, HttpEvent::Phase::Began));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    if (!r.headers.empty()) attr.requestHeaders = r.headers.data();
    if (!r.body.empty()) {
      attr.requestData = r.body.data();
      attr.requestDataSize = r.body.size();
    }
    attr.onsuccess = &finished;
    attr.onerror = &finished;
    attr.onprogress = &progressed;
    // From here the browser's side holds the Request, and finished takes it back into a
    // unique_ptr. r still refers to it.
    attr.userData = owned.release();
    r.timer = emscripten_set_timeout(&timedOut, double(r.limits.totalTimeoutMs), &r);
    emscripten_fetch(&attr, r.url.c_str());
  }

  static void timedOut(void* data) {
    auto& r = *static_cast<Request*>(data);
    // This timer has fired, so settle must find no id left to clear.
    r.timer = 0;
    if (auto self = r.service.lock())
      self->fail(r, "time limit exceeded (total " + std::to_string(r.limits.totalTimeoutMs) + " ms)");
  }

  static void progressed(emscripten_fetch_t* fetch) {
    auto& r = *static_cast<Request*>(fetch->userData);
    auto self = r.service.lock();
    if (!self || r.settled) return;
    const size_t received = size_t(fetch->dataOffset + fetch->numBytes);
    // The announced size is tested too: with a limit of 1000 bytes, an announced 5000 fails at the
    // first progress event even if only 200 have come. An unknown total is 0 and passes. fail only
    // settles the request; the browser goes on until finished is called.
    if (received > r.limits.maxBytes || size_t(fetch->totalBytes) > r.limits.maxBytes) {
      self->fail(r, "answer larger than the limit of " + std::to_string(r.limits.maxBytes) + " bytes");
      return;
    }
    if (!r.wantProgress) return;
    HttpEvent e = eventFor(r, HttpEvent::Phase::Progress);
    e.bytesTransferred = received;
    e.bytesEstimated = size_t(fetch->totalBytes);
    self->deliver(r.done, std::move(e));
  }

  static void finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Request> owned(static_cast<Request*>(fetch->userData));
    Request& r = *owned;
    auto self = r.service.lock();
    if (self && !r.settled) self->answer(r, fetch);
    // If the service went away before the request settled, the timer may still be pending and
    // would reach a freed Request.
    if (r.timer) emscripten_clear_timeout(r.timer);
    emscripten_fetch_close(fetch);  // the browser is done with it
  }

  void answer(Request& r, const emscripten_fetch_t* fetch) {
    if (fetch->status == 0) {
      fail(r, "no answer (network error, or the server sent no CORS headers)");
      return;
    }
    const size_t size = size_t(fetch->numBytes);
    if (size > r.limits.maxBytes) {
      fail(r, "answer larger than the limit of " + std::to_string(r.limits.maxBytes) + " bytes");
      return;
    }
    HttpEvent e = eventFor(r, HttpEvent::Phase::Ended);
    e.status = fetch->status;
    e.bytesTransferred = size;
    e.bytesEstimated = size;
    const std::string_view data(fetch->data ? fetch->data : "", size);
    if (r.isDownload) {
      // Outside 200-299 nothing is written and the event is no error: a 404 ends with its status,
      // an empty body and no file change. A failed write keeps the status but sets isError.
      if (e.status >= 200 && e.status < 300 && !io::writeFileAtomic(r.destination, data)) {
        e.isError = true;
        e.errorText = "cannot write " + r.destination.string();
      }
    } else {
      // Copied, because finished closes the fetch, and its data with it, right after this.
      e.body.assign(data);
    }
    settle(r, std::move(e));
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
  for (const auto& [name, value] : headers) {
    r->headerText.push_back(name);
    r->headerText.push_back(value);
  }
  // Pointers are taken only once headerText is complete, as growing it could move the strings. The
  // fetch reads name, value, name, value up to the null pointer.
  for (const auto& text : r->headerText) r->headers.push_back(text.c_str());
  if (!r->headers.empty()) r->headers.push_back(nullptr);
  impl_->start(std::move(r), "POST");
  return handle;
}

size_t BrowserHttp::inFlight() const { return impl_->inFlight; }

}  // namespace engine::net
