/*
 * Runs CurlHttp over real sockets against a local TestServer. Transfers go on away from the test's
 * thread, and their events wait in a MainQueue until the test drains it, so a test starts a
 * request, pumps the queue until the event it needs has come, and then looks at the event, the
 * folder and what the server received. The shutdown tests build their own service in an inner
 * block, because they check what happens once it is destroyed with transfers still open.
 */
#include "engine/net/CurlHttp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/engine/net/TestServer.h"

namespace fs = std::filesystem;
using engine::net::CurlHttp;
using engine::net::HttpEvent;
using engine::net::HttpLimits;

namespace {

// Gives each test an empty folder, a server of its own and a service whose events run only inside
// queue_.drain(), on the test's thread. Callbacks can therefore write to a test's locals without a
// lock.
class CurlHttpTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("qt-http-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left; several tests need the
    // folder to start empty.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Drains the queue as the frame loop would until `done` holds (at most 10 s of real time).
  template <class Pred>
  bool pumpUntil(Pred done) {
    // The steady clock does not jump when the system time is set, so the limit stays ten seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      queue_.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Starts a download without progress events and pumps until its one event, the final one, has
  // come. If none comes in time the test is marked failed and the result is empty, which is why
  // callers use ASSERT_TRUE before they read it.
  std::optional<HttpEvent> download(const std::string& url, const fs::path& dest, HttpLimits limits = {}) {
    std::optional<HttpEvent> ended;
    // Cancelled on return: an answer after the wait gave up never reaches `ended`.
    engine::TaskScope held;
    held.add(http_.download(url, dest, false, limits, [&](const HttpEvent& e) { ended = e; }));
    EXPECT_TRUE(pumpUntil([&] { return ended.has_value(); }));
    return ended;
  }

  // Bare names in whatever order the system lists them, so callers compare against one name or
  // none. A leftover temporary file would show up here.
  std::vector<fs::path> filesInDir() const {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir_)) out.push_back(entry.path().filename());
    return out;
  }

  fs::path dir_;
  TestServer server_;
  engine::MainQueue queue_;
  // Declared last and so destroyed first, while the queue it was given and the server it talks to
  // still exist.
  CurlHttp http_{queue_, "test"};
};

TEST_F(CurlHttpTest, SuccessfulDownloadIsMovedIntoPlace) {
  auto dest = dir_ / "promoConfig.json";
  // The destination already exists, so the download has to replace it and not merely create it.
  ASSERT_TRUE(engine::io::writeFileAtomic(dest, "old content"));
  auto e = download(server_.url("/file"), dest);
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->isError) << e->errorText;
  EXPECT_EQ(e->status, 200);
  EXPECT_EQ(e->phase, HttpEvent::Phase::Ended);
  EXPECT_EQ(e->file, dest);
  EXPECT_EQ(engine::io::readFile(dest), "fresh content");
  EXPECT_EQ(filesInDir(), std::vector<fs::path>{"promoConfig.json"});
  EXPECT_EQ(http_.inFlight(), 0u);
}

TEST_F(CurlHttpTest, EmptyAnswerStillCreatesTheFile) {
  auto dest = dir_ / "empty.txt";
  auto e = download(server_.url("/empty"), dest);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->status, 200);
  EXPECT_EQ(engine::io::readFile(dest), "");
}

TEST_F(CurlHttpTest, DestinationFolderIsCreatedButAFileInTheWayIsAnError) {
  auto nested = dir_ / "Promo" / "icons" / "app.png";
  auto e = download(server_.url("/file"), nested);
  ASSERT_TRUE(e);
  EXPECT_EQ(engine::io::readFile(nested), "fresh content");

  // A regular file named plain stands where the folder for app.png would have to be, so the folder
  // cannot be made.
  ASSERT_TRUE(engine::io::writeFileAtomic(dir_ / "plain", "x"));
  engine::LogCapture log;
  auto blocked = download(server_.url("/file"), dir_ / "plain" / "app.png");
  ASSERT_TRUE(blocked);
  EXPECT_TRUE(blocked->isError);
  EXPECT_NE(blocked->errorText.find("cannot write"), std::string::npos) << blocked->errorText;
  EXPECT_TRUE(log.contains("cannot write"));
}

TEST_F(CurlHttpTest, ErrorStatusWritesNothingAndIsNoNetworkError) {
  // /status sends no Location header, so the 302 has nowhere to lead and must be reported like the
  // others.
  for (int status : {404, 500, 302, 403}) {
    SCOPED_TRACE(status);
    auto kept = dir_ / "kept.png";
    auto absent = dir_ / "absent.png";
    ASSERT_TRUE(engine::io::writeFileAtomic(kept, "good old image"));
    // Each status is tried on a file that exists, which must keep its content, and on one that
    // does not, which must not appear.
    for (const auto& dest : {kept, absent}) {
      auto e = download(server_.url("/status/" + std::to_string(status)), dest);
      ASSERT_TRUE(e);
      // isError is kept for transfers that failed; an answer with an error status did arrive, and
      // the caller reads it from status.
      EXPECT_FALSE(e->isError) << e->errorText;
      EXPECT_EQ(e->status, status);
    }
    EXPECT_EQ(engine::io::readFile(kept), "good old image");
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_EQ(filesInDir(), std::vector<fs::path>{"kept.png"});
  }
}

TEST_F(CurlHttpTest, ServerThatNeverAnswersTimesOut) {
  auto dest = dir_ / "slow.json";
  HttpLimits limits;
  // Far below the 20 s for which the server holds /silent and the 10 s pumpUntil allows, so only
  // this limit can end the request in time.
  limits.totalTimeoutMs = 300;
  auto e = download(server_.url("/silent"), dest, limits);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->isError);
  EXPECT_NE(e->errorText.find("time limit"), std::string::npos) << e->errorText;
  // No status line ever arrived, so the status stays 0.
  EXPECT_EQ(e->status, 0);
  EXPECT_TRUE(filesInDir().empty());
}

TEST_F(CurlHttpTest, NoServerListeningIsANetworkError) {
  auto e = download("http://127.0.0.1:1/promoConfig.json", dir_ / "promoConfig.json");
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->isError);
  EXPECT_FALSE(e->errorText.empty());
  EXPECT_EQ(e->status, 0);
  EXPECT_TRUE(filesInDir().empty());
}

TEST_F(CurlHttpTest, AnswerOverTheSizeLimitIsANetworkError) {
  engine::TaskScope held;
  HttpLimits limits;
  // Both paths send 10000 bytes. /big announces that length up front, while /big-chunked announces
  // none, so there the excess shows only as the bytes come in, from the second chunk of 1000 on.
  limits.maxBytes = 1000;
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    auto dest = dir_ / "image.png";
    auto e = download(server_.url(path), dest, limits);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isError);
    EXPECT_NE(e->errorText.find("larger than the limit of 1000 bytes"), std::string::npos) << e->errorText;
    EXPECT_TRUE(filesInDir().empty());

    std::optional<HttpEvent> posted;
    held.add(http_.post(server_.url(path), {}, "", limits, [&](const HttpEvent& ev) { posted = ev; }));
    ASSERT_TRUE(pumpUntil([&] { return posted.has_value(); }));
  }
}

TEST_F(CurlHttpTest, OnlyHttpAndHttpsAreFetched) {
  engine::LogCapture log;
  // A refused address is not an exception or a silent return: it ends in an ordinary event with
  // isError set and the address as it was given.
  for (std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    auto e = download(url, dir_ / "x");
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isError);
    EXPECT_EQ(e->url, url);
  }
  // The first address is plain http and passes; the server then redirects to a file address, so
  // the rule has to hold for redirect targets too.
  auto redirected = download(server_.url("/redirect-file"), dir_ / "x");
  ASSERT_TRUE(redirected);
  EXPECT_TRUE(redirected->isError);
  EXPECT_TRUE(filesInDir().empty());
  EXPECT_TRUE(log.contains("only http and https"));
}

TEST_F(CurlHttpTest, PostSendsBodyAndHeadersAndAnswersWithTheBody) {
  engine::TaskScope held;
  std::optional<HttpEvent> ended;
  std::string url = server_.url("/collect");
  held.add(http_.post(url, {{"Content-Type", "text/plain"}, {"X-Tag", "dig"}}, "v=1&t=event&", HttpLimits{},
             [&](const HttpEvent& e) { ended = e; }));
  ASSERT_TRUE(pumpUntil([&] { return ended.has_value(); }));
  EXPECT_FALSE(ended->isError) << ended->errorText;
  EXPECT_EQ(ended->status, 201);
  EXPECT_EQ(ended->body, "thanks");
  EXPECT_EQ(ended->url, url);

  // The server records a request before it answers, so once the final event is here the record is
  // complete.
  auto got = server_.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].path, "/collect");
  EXPECT_EQ(got[0].body, "v=1&t=event&");
  EXPECT_EQ(got[0].headers.find("X-Tag")->second, "dig");
  EXPECT_EQ(got[0].headers.find("Content-Type")->second, "text/plain");
}

TEST_F(CurlHttpTest, HeaderWithLineBreakIsDropped) {
  engine::TaskScope held;
  engine::LogCapture log;
  std::optional<HttpEvent> ended;
  // Sent as it stands, the value would end its own line and make X-Injected a header of its own.
  // The whole header is left out, not shortened, and its neighbours still go.
  held.add(http_.post(server_.url("/collect"), {{"X-Bad", "a\r\nX-Injected: 1"}, {"X-Good", "ok"}}, "", HttpLimits{},
             [&](const HttpEvent& e) { ended = e; }));
  ASSERT_TRUE(pumpUntil([&] { return ended.has_value(); }));
  auto got = server_.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].headers.count("X-Injected"), 0u);
  EXPECT_EQ(got[0].headers.count("X-Bad"), 0u);
  EXPECT_EQ(got[0].headers.count("X-Good"), 1u);
  EXPECT_TRUE(log.contains("header dropped"));
}

TEST_F(CurlHttpTest, EventsArriveOnlyWhenTheQueueIsDrained) {
  engine::TaskScope held;
  int calls = 0;
  held.add(http_.download(server_.url("/file"), dir_ / "a.txt", false, {}, [&](const HttpEvent&) { ++calls; }));
  // This address is refused without any transfer, yet its event must wait for a drain just like
  // the other one.
  held.add(http_.download("file:///etc/hostname", dir_ / "b.txt", false, {}, [&](const HttpEvent&) { ++calls; }));
  EXPECT_EQ(http_.inFlight(), 2u);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits on the disk alone and never drains: once a.txt is there the transfer is done, and the
  // pause that follows leaves time for its event to be queued.
  while (fs::exists(dir_ / "a.txt") == false && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls, 0);
  // A request counts as in flight until its final event has been delivered, not merely until its
  // bytes are in.
  EXPECT_EQ(http_.inFlight(), 2u);
  ASSERT_TRUE(pumpUntil([&] { return calls == 2; }));
  EXPECT_EQ(http_.inFlight(), 0u);
}

TEST_F(CurlHttpTest, ACancelledRequestCallsNothingYetStillEnds) {
  int cancelledCalls = 0;
  std::optional<HttpEvent> kept;
  // Progress events are asked for here, so a Began or Progress that slipped past the cancel would
  // be counted as well.
  engine::TaskHandle dropped = http_.download(server_.url("/big"), dir_ / "dropped.bin", true, {},
                                              [&](const HttpEvent&) { ++cancelledCalls; });
  engine::TaskHandle running =
      http_.download(server_.url("/file"), dir_ / "kept.txt", false, {}, [&](const HttpEvent& e) { kept = e; });
  dropped.cancel();
  EXPECT_TRUE(running.active());
  // inFlight() still counts the cancelled request until it has ended, so reaching 0 shows that it
  // did not hang.
  ASSERT_TRUE(pumpUntil([&] { return http_.inFlight() == 0; }));
  EXPECT_EQ(cancelledCalls, 0);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->status, 200);
  EXPECT_FALSE(running.active()) << "the final event ends the request's handle";
}

TEST_F(CurlHttpTest, ManyRequestsRunSideBySide) {
  engine::TaskScope held;
  // Each silent request holds the server until the time limit; side by side they all end.
  std::vector<std::optional<HttpEvent>> ended(6);
  HttpLimits limits;
  // One after another the six would need 3 s; side by side they end about 500 ms after they start.
  limits.totalTimeoutMs = 500;
  // The index is captured by value because the loop variable is gone when the callbacks run; the
  // vector is never resized, so the reference to it stays good.
  for (size_t i = 0; i < ended.size(); ++i)
    held.add(http_.download(server_.url("/silent"), dir_ / ("s" + std::to_string(i)), false, limits,
                   [&ended, i](const HttpEvent& e) { ended[i] = e; }));
  std::optional<HttpEvent> quick;
  held.add(http_.download(server_.url("/file"), dir_ / "quick", false, {}, [&](const HttpEvent& e) { quick = e; }));
  ASSERT_TRUE(pumpUntil([&] { return quick.has_value(); }));
  EXPECT_EQ(quick->status, 200);
  // At 0 every final event has been delivered, so each slot of ended has been filled.
  ASSERT_TRUE(pumpUntil([&] { return http_.inFlight() == 0; }));
  for (auto& e : ended) EXPECT_TRUE(e && e->isError);
}

TEST_F(CurlHttpTest, ProgressEventsPrecedeTheEnd) {
  engine::TaskScope held;
  std::vector<HttpEvent> events;
  held.add(http_.download(server_.url("/big"), dir_ / "big.bin", true, {}, [&](const HttpEvent& e) { events.push_back(e); }));
  ASSERT_TRUE(pumpUntil([&] { return !events.empty() && events.back().phase == HttpEvent::Phase::Ended; }));
  EXPECT_EQ(events.front().phase, HttpEvent::Phase::Began);
  // Checks what lies between the first and last event, which may be nothing. Writing i + 1 <
  // size() avoids subtracting from an unsigned size.
  for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].phase, HttpEvent::Phase::Progress);
  EXPECT_EQ(events.back().bytesTransferred, 10000u);
  // The estimate matches because /big announces its length.
  EXPECT_EQ(events.back().bytesEstimated, 10000u);
}

TEST(CurlHttpShutdown, DestroyingWithRequestsInFlightNeverCallsBack) {
  engine::TaskScope held;
  TestServer server;
  engine::MainQueue queue;
  auto dir = fs::temp_directory_path() / ("qt-http-shutdown-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Lives outside the inner block, so a late callback would set a valid flag and be noticed.
  bool called = false;
  {
    CurlHttp http(queue, "test");
    held.add(http.download(server.url("/silent"), dir / "never", true, {}, [&](const HttpEvent&) { called = true; }));
    held.add(http.post(server.url("/collect"), {}, "x", {}, [&](const HttpEvent&) { called = true; }));
    // Time for both requests to reach the server, so that events may already sit in the undrained
    // queue when the service goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  queue.drain();
  EXPECT_FALSE(called);
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

// Notes the thread that lets it go.
struct ReleasedOnThread {
  // The id behind the pointer must outlive this object, since the destructor writes to it.
  explicit ReleasedOnThread(std::thread::id* on) : where(on) {}
  ~ReleasedOnThread() { *where = std::this_thread::get_id(); }
  std::thread::id* where;
};

// A transfer still running when the service goes: its callback (and what it captured, which
// may be the game's) is let go on the event thread, not on the worker.
TEST(CurlHttpShutdown, AnAbandonedTransfersCallbackIsLetGoOnTheEventThread) {
  // Outlives the service and still holds the handle at the check below, so the callback's release
  // cannot come from the handle being dropped.
  engine::TaskScope transfers;
  TestServer server;
  engine::MainQueue queue;
  const auto dir = fs::temp_directory_path() / ("qt-http-abandoned-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::thread::id letGoOn;
  {
    CurlHttp http(queue, "test");
    auto held = std::make_shared<ReleasedOnThread>(&letGoOn);
    transfers.add(http.download(server.url("/silent"), dir / "never", false, {}, [held](const HttpEvent&) {}));
    // The callback now holds the only reference, so the destructor runs exactly when the callback
    // itself is destroyed.
    held.reset();
    // Waits up to 5 s (1000 times 5 ms) for the server to see the request; without this the
    // service might go before the transfer had started.
    for (int i = 0; i < 1000 && server.silentRequests == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.silentRequests, 1) << "the transfer is under way on the worker";
  }
  // letGoOn starts as the id of no thread, so this also fails if the callback was never released.
  EXPECT_EQ(letGoOn, std::this_thread::get_id());
  EXPECT_EQ(queue.drain(), 0u) << "nothing of it is delivered";
  fs::remove_all(dir);
}

}  // namespace
