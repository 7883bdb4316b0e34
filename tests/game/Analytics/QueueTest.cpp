// Failed hits wait offline and go out again, one after each successful delivery.
#include "tests/game/Analytics/AnalyticsFixture.h"

namespace game::test {
namespace {

TEST_F(AnalyticsTest, HitFailingPendingAndOnFourResendsIsDroppedAfterTheFourth) {
  auto ga = started();
  ga->event("lost", "x");  // request 0, pid1
  http.fail(0);
  EXPECT_EQ(ga->pendingCount(), 0u);
  EXPECT_EQ(ga->offlineCount(), 1u);

  // Each success lets exactly one resend of pid1 out; the first three failures keep it.
  for (int resend = 1; resend <= 4; ++resend) {
    ga->event("ok", "x");
    const size_t fresh = http.requests.size() - 1;
    http.succeed(fresh);
    ASSERT_EQ(http.requests.size(), fresh + 2) << "resend " << resend;
    const size_t retry = fresh + 1;
    EXPECT_EQ(http.params(retry).at("ec"), "lost");
    http.fail(retry);
    EXPECT_EQ(ga->offlineCount(), resend < 4 ? 1u : 0u) << "resend " << resend;
  }
  ga->event("ok", "x");
  http.succeed(http.requests.size() - 1);
  EXPECT_EQ(http.inFlight(), 0u);
  EXPECT_EQ(ga->offlineCount(), 0u);
}

TEST_F(AnalyticsTest, SuccessfulResendClearsTheHitAndTriggersTheNextOne) {
  auto ga = started();
  ga->event("first", "x");   // 0 pid1
  ga->event("second", "x");  // 1 pid2
  http.fail(0);
  http.fail(1);
  ga->event("ok", "x");  // 2 pid3
  http.succeed(2);       // -> 3: resend pid1
  ASSERT_EQ(http.params(3).at("ec"), "first");
  http.succeed(3);  // -> 4: resend pid2
  ASSERT_EQ(http.requests.size(), 5u);
  EXPECT_EQ(http.params(4).at("ec"), "second");
  http.succeed(4);
  EXPECT_EQ(http.requests.size(), 5u);
  EXPECT_EQ(ga->offlineCount(), 0u);
  EXPECT_EQ(ga->pendingCount(), 0u);
}

TEST_F(AnalyticsTest, QueueTimeIsWholeMillisecondsSinceTheHitWasQueued) {
  auto ga = started();
  clock = 100;
  ga->event("late", "x");
  http.fail(0);
  clock = 700.5;
  ga->event("ok", "x");
  http.succeed(1);
  ASSERT_EQ(http.requests.size(), 3u);
  EXPECT_EQ(http.params(2).at("qt"), "600");
  EXPECT_EQ(http.params(1).count("qt"), 0u);

  // A later resend measures from the same queue time.
  http.fail(2);
  clock = 2100.9;
  ga->event("ok", "x");
  http.succeed(3);
  EXPECT_EQ(http.params(4).at("qt"), "2000");
}

TEST_F(AnalyticsTest, PendingHitOlderThanTenSecondsIsResentAsOffline) {
  auto ga = started();
  clock = 1000;
  ga->event("silent", "x");  // 0: never answered
  clock = 11000;             // exactly 10 s: not yet too old
  ga->event("ok", "x");
  http.succeed(1);
  EXPECT_EQ(http.requests.size(), 2u);
  EXPECT_EQ(ga->pendingCount(), 1u);

  clock = 11001;
  ga->event("ok", "x");
  http.succeed(2);
  ASSERT_EQ(http.requests.size(), 4u);
  EXPECT_EQ(http.params(3).at("ec"), "silent");
  EXPECT_EQ(http.params(3).at("qt"), "10001");
  EXPECT_EQ(ga->pendingCount(), 0u);
  EXPECT_EQ(ga->offlineCount(), 1u);

  // The first request finally answers: delivered, nothing left to send.
  http.succeed(0);
  EXPECT_EQ(ga->offlineCount(), 0u);
}

TEST_F(AnalyticsTest, ResendKeepsTheScreenNameItWasSentWith) {
  auto ga = started();
  ga->screenView(2);  // 0
  ga->event("level", "x");  // 1, cd=2
  http.succeed(0);
  http.fail(1);
  ga->screenView(4);  // 2
  http.succeed(2);    // -> 3: resend pid2
  EXPECT_EQ(http.params(3).at("cd"), "2");
}

TEST_F(AnalyticsTest, OfflineHitWhoseResendIsUnderwayIsNotSentTwice) {
  auto ga = started();
  ga->event("lost", "x");  // 0
  http.fail(0);
  ga->event("a", "x");  // 1
  ga->event("b", "x");  // 2
  http.succeed(1);      // -> 3: resend pid1, still on its way
  http.succeed(2);      // nothing else waits
  EXPECT_EQ(http.requests.size(), 4u);
  http.succeed(3);
  EXPECT_EQ(ga->offlineCount(), 0u);
}

TEST_F(AnalyticsTest, AnyHttpStatusCountsAsDelivered) {
  auto ga = started();
  ga->event("a", "x");
  engine::net::HttpEvent answer;
  answer.status = 500;
  answer.url = http.requests[0].url;
  http.requests[0].answered = true;
  http.requests[0].done(answer);
  EXPECT_EQ(ga->pendingCount(), 0u);
  EXPECT_EQ(ga->offlineCount(), 0u);
}

TEST_F(AnalyticsTest, CompletionAfterTheClientIsGoneDoesNothing) {
  auto ga = started();
  ga->event("a", "x");
  ga.reset();
  http.fail(0);  // would touch freed memory if the client still listened
  EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(AnalyticsTest, HitsBeforeInitAreDropped) {
  auto ga = make(AnalyticsRole::Game);
  ga->event("early", "x");
  ga->onAppEvent(AppLifecycleEvent::Start);
  EXPECT_TRUE(http.requests.empty());
  EXPECT_EQ(ga->offlineCount(), 0u);
}

}  // namespace
}  // namespace game::test
