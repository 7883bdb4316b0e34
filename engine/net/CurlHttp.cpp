/*
 * Runs HTTP downloads and POSTs through one curl multi handle driven by a worker thread. A request
 * is built and configured on the event thread as a Transfer, queued in incoming under the mutex,
 * and taken over by the worker loop, which sees it through to finish. Results travel back as
 * events posted to the MainQueue, each holding the callback along with it. Ownership of a Transfer
 * moves in one direction, so after the hand-over the event thread touches it again only once the
 * worker has been joined.
 */
#include "engine/net/CurlHttp.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace engine::net {
namespace {

// Progress events are posted at most this often; the final event always follows.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// One request with everything curl points into while it runs. It is held by unique_ptr throughout:
// moving the pointer between lists leaves the object, and so the addresses given to curl, where
// they were.
struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string url;  // as given
  HttpLimits limits;
  bool wantProgress = false;
  std::shared_ptr<HttpCallback> done;

  bool isDownload = false;
  // A non-empty temporary means the destructor has a file to remove; clearing it gives up that
  // duty.
  std::filesystem::path destination, temporary;
  std::FILE* file = nullptr;
  bool writeFailed = false;

  std::string postBody;
  std::string answer;
  size_t received = 0;
  bool tooLarge = false;
  std::chrono::steady_clock::time_point lastProgress{};
  size_t lastProgressBytes = 0;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The file is closed before it is removed, and the easy handle goes before the header list,
  // which curl does not copy and may use as long as the handle lives.
  ~Transfer() {
    if (file) std::fclose(file);
    if (!temporary.empty()) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
    }
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

struct CurlHttp::Impl : std::enable_shared_from_this<CurlHttp::Impl> {
  Impl(MainQueue& q, std::string ua) : queue(q), userAgent(std::move(ua)) {}

  MainQueue& queue;
  std::string userAgent;
  // Raised in submit and lowered when the Ended event runs on the event thread, so a finished
  // transfer still counts while its event waits in the queue.
  std::atomic<size_t> inFlight{0};
  uint64_t nextId = 1;  // event thread only

  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
  bool stopping = false;                            // guarded by mutex
  // Transfers still running when the service went: the worker leaves them here, and the
  // service lets them (and their callbacks) go on the event thread once the worker has ended.
  std::vector<std::unique_ptr<Transfer>> abandoned;
  CURLM* multi = nullptr;
  std::thread worker;

  // Worker thread and event thread: hands one event to the event thread. The callback goes
  // along, so that the last hold on it (and on what it captured) is let go there.
  void deliver(std::shared_ptr<HttpCallback> done, HttpEvent event) {
    // A weak hold, so an event waiting in the queue does not keep the Impl alive after the service
    // is destroyed.
    std::weak_ptr<Impl> weak = weak_from_this();
    queue.post([weak, done = std::move(done), event = std::move(event)] {
      auto self = weak.lock();
      if (!self) return;  // the service is gone: its callers may be too
      // Lowered before the callback runs, so a callback that asks inFlight() on Ended no longer
      // finds its own request counted.
      if (event.phase == HttpEvent::Phase::Ended) --self->inFlight;
      if (*done) (*done)(event);
    });
  }

  HttpEvent eventFor(const Transfer& t, HttpEvent::Phase phase) const {
    HttpEvent e;
    e.phase = phase;
    e.url = t.url;
    if (t.isDownload) e.file = t.destination;
    e.bytesTransferred = t.received;
    return e;
  }

  // The event keeps HttpEvent's default phase, Ended, so a request refused before it reaches curl
  // is still counted down and reported like any other.
  void fail(std::string url, std::filesystem::path file, const std::shared_ptr<HttpCallback>& done, std::string why) {
    logLine("HTTP " + url + ": " + why);
    HttpEvent e;
    e.isError = true;
    e.errorText = std::move(why);
    e.url = std::move(url);
    e.file = std::move(file);
    deliver(done, std::move(e));
  }

  // Counts the request before anything can fail, because the Ended event that fail posts will
  // subtract it again. Refusals also arrive through the queue, never from inside the caller's own
  // call.
  void submit(std::unique_ptr<Transfer> t) {
    ++inFlight;
    if (!hasFetchableScheme(t->url)) {
      fail(t->url, t->destination, t->done, "only http and https addresses are fetched");
      return;
    }
    if (!configure(*t)) return;
    // Posted before the worker can see the transfer, so Began precedes any Progress or Ended;
    // after the push below, t is no longer ours to read.
    if (t->wantProgress) deliver(t->done, eventFor(*t, HttpEvent::Phase::Began));
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
    }
    // The worker may be asleep in curl_multi_poll for up to a second; this makes it pick up the
    // new transfer at once.
    curl_multi_wakeup(multi);
  }

  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    // An answer of exactly maxBytes passes. With a limit of 1000 and 900 received, a chunk of 100
    // is taken, while one of 101 is refused whole and received stays at 900.
    if (t.received + n > t.limits.maxBytes) {
      t.tooLarge = true;
      return 0;  // makes curl abandon the transfer
    }
    t.received += n;
    if (t.isDownload) {
      if (std::fwrite(data, 1, n, t.file) != n) {
        t.writeFailed = true;
        return 0;
      }
    } else {
      t.answer.append(data, n);
    }
    return n;
  }

  // Called by curl on the worker during curl_multi_perform. The user pointer is the Transfer, so
  // the Impl is fetched from the handle's private pointer, set in configure.
  static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    char* owner = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_PRIVATE, &owner);
    auto* self = reinterpret_cast<Impl*>(owner);
    auto clock = std::chrono::steady_clock::now();
    auto bytes = static_cast<size_t>(now);
    // Needs both new bytes and enough time since the last posted event. After an event at 0 ms,
    // new bytes at 40 ms are passed over, and the next call at 100 ms or later reports the newest
    // count.
    if (bytes != t.lastProgressBytes && clock - t.lastProgress >= kProgressInterval) {
      t.lastProgress = clock;
      t.lastProgressBytes = bytes;
      HttpEvent e = self->eventFor(t, HttpEvent::Phase::Progress);
      e.bytesTransferred = bytes;
      // curl gives a total of 0 while the length is unknown, and the event passes that on as 0.
      e.bytesEstimated = total > 0 ? static_cast<size_t>(total) : 0;
      self->deliver(t.done, std::move(e));
    }
    return 0;
  }

  // Event thread: sets up the easy handle (and the temporary file of a download).
  bool configure(Transfer& t) {
    if (t.isDownload) {
      std::error_code ec;
      // The error code is not looked at here: if the folder is missing, the fopen below fails and
      // reports it.
      if (t.destination.has_parent_path()) std::filesystem::create_directories(t.destination.parent_path(), ec);
      t.temporary = t.destination;
      // For a.png, process 4321 and id 7 this gives a.png.part4321-7. The id keeps two downloads
      // to one destination apart, and staying in the same folder lets the final rename work
      // without crossing file systems.
      t.temporary += ".part" + std::to_string(::getpid()) + "-" + std::to_string(t.id);
      t.file = std::fopen(t.temporary.c_str(), "wb");
      if (!t.file) {
        // Nothing was opened, so the destructor must not try to remove a file of that name.
        t.temporary.clear();
        fail(t.url, t.destination, t.done, "cannot write " + t.destination.string());
        return false;
      }
    }
    t.easy = curl_easy_init();
    if (!t.easy) {
      fail(t.url, t.destination, t.done, "cannot start a transfer");
      return false;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(this));
    // Keeps curl from using signals for time-outs, which do not go together with transfers on a
    // worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Shutting down must not wait for a name lookup still running on curl's resolver thread.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.limits.totalTimeoutMs);
    // Refuses an answer whose declared length is already too large, before its body is read;
    // onWrite catches those that declare none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (t.wantProgress) {
      curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
      curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    }
    if (!t.isDownload) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // curl keeps only the pointer, so the bytes must stay in postBody until the transfer ends.
      // The size is given separately, so a body holding zero bytes is sent whole.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
    return true;
  }

  // Worker thread: the transfer has ended one way or another.
  void finish(std::unique_ptr<Transfer> t, CURLcode result) {
    HttpEvent e = eventFor(*t, HttpEvent::Phase::Ended);
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t estimated = -1;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &estimated);
    // curl reports -1 for an unknown length; the bytes really received then stand in for it.
    e.bytesEstimated = estimated > 0 ? static_cast<size_t>(estimated) : t->received;

    // CURLE_OK means an answer came, whatever its status. A download answered with 404 ends
    // without isError, and its temporary file, still named in the Transfer, is removed by the
    // reset below.
    if (result == CURLE_OK) {
      e.status = static_cast<int>(status);
      if (t->isDownload) {
        // Closing writes out what stdio still buffers, so a full disk may show only here; the
        // result is checked before the file is moved into place. The pointer is then nulled so the
        // destructor does not close it twice.
        bool closed = std::fclose(t->file) == 0;
        t->file = nullptr;
        if (status >= 200 && status <= 299) {
          std::error_code ec;
          if (closed) std::filesystem::rename(t->temporary, t->destination, ec);
          if (!closed || ec) {
            e.isError = true;
            e.errorText = "cannot move the download into " + t->destination.string();
          } else {
            t->temporary.clear();
          }
        }
      } else {
        e.body = std::move(t->answer);
      }
    } else {
      e.isError = true;
      // The flags come before the result code because curl reports any refusal by onWrite as the
      // same write error.
      if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        e.errorText = "answer larger than the limit of " + std::to_string(t->limits.maxBytes) + " bytes";
      } else if (t->writeFailed) {
        e.errorText = "cannot write " + t->temporary.string();
      } else if (result == CURLE_OPERATION_TIMEDOUT) {
        // curl uses one code for both the connect and the total time limit, so the text names
        // both.
        e.errorText = "time limit exceeded (connect " + std::to_string(t->limits.connectTimeoutMs) + " ms, total " +
                      std::to_string(t->limits.totalTimeoutMs) + " ms): " + t->errorBuffer;
      } else {
        e.errorText = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(result);
      }
      logLine("HTTP " + t->url + ": " + e.errorText);
    }
    // The transfer goes first, taking any temporary file with it, so whoever hears of
    // the ending finds the destination folder as it will stay.
    auto done = t->done;
    t.reset();
    deliver(std::move(done), std::move(e));
  }

  // Worker loop: take in new transfers, let curl move whatever is ready, finish those that ended,
  // then sleep until there is work. Apart from the wakeup call, the multi handle is used only here
  // while the thread runs.
  void run() {
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> added;
      {
        std::lock_guard lock(mutex);
        // Leaves with incoming untouched; the destructor clears it on the event thread.
        if (stopping) break;
        added.swap(incoming);
      }
      for (auto& t : added) {
        curl_multi_add_handle(multi, t->easy);
        active.push_back(std::move(t));
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Read before the handle is removed, since removal invalidates msg.
        CURLcode result = msg->data.result;
        curl_multi_remove_handle(multi, easy);
        for (auto it = active.begin(); it != active.end(); ++it) {
          if ((*it)->easy != easy) continue;
          auto t = std::move(*it);
          active.erase(it);
          finish(std::move(t), result);
          break;
        }
      }
      // Returns early on socket activity or a wakeup. A wakeup sent just before this call is not
      // lost: it makes the poll return at once.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: abandon what is still running; its temporary files go with it.
    for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
    abandoned = std::move(active);
  }
};

CurlHttp::CurlHttp(MainQueue& queue, std::string userAgent)
    : impl_(std::make_shared<Impl>(queue, std::move(userAgent))) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  // The multi handle must exist before the thread starts. The worker holds a plain pointer, which
  // stays valid because the destructor joins the thread before impl_ goes.
  impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

// The order matters: set the flag, wake the worker, join it, and only then touch abandoned and
// incoming without the lock. Their easy handles are freed before the multi handle is cleaned up.
CurlHttp::~CurlHttp() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  impl_->abandoned.clear();
  impl_->incoming.clear();
  curl_multi_cleanup(impl_->multi);
  curl_global_cleanup();
}

TaskHandle CurlHttp::download(const std::string& url, const std::filesystem::path& destination, bool progress,
                              const HttpLimits& limits, HttpCallback done) {
  // The wrapped callback, not the caller's own, goes into the transfer, so cancelling the returned
  // handle silences events without the worker knowing of it.
  auto [call, handle] = cancellable(std::move(done));
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->url = url;
  t->limits = limits;
  t->wantProgress = progress;
  t->done = std::make_shared<HttpCallback>(std::move(call));
  t->isDownload = true;
  t->destination = destination;
  impl_->submit(std::move(t));
  return handle;
}

// Progress is never asked for, so a POST that is not cancelled delivers a single Ended event with
// the answer in body. Unusable headers are left out and the request is still sent.
TaskHandle CurlHttp::post(const std::string& url, const std::map<std::string, std::string>& headers,
                          const std::string& body, const HttpLimits& limits, HttpCallback done) {
  auto [call, handle] = cancellable(std::move(done));
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->url = url;
  t->limits = limits;
  t->done = std::make_shared<HttpCallback>(std::move(call));
  t->postBody = body;
  for (const auto& [name, value] : headers) {
    // A line break would smuggle further header lines into the request.
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value)) {
      logLine("HTTP " + url + ": header dropped, it holds a line break or has no name");
      continue;
    }
    // curl copies the line, so the temporary string may go; the list itself belongs to the
    // Transfer.
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  impl_->submit(std::move(t));
  return handle;
}

size_t CurlHttp::inFlight() const { return impl_->inFlight.load(); }

}  // namespace engine::net
