// Apple devices: every hit waits until the web view has told us the user agent.
#include <fstream>

#include "tests/game/Analytics/AnalyticsFixture.h"

namespace game::test {
namespace {

class UserAgentTest : public AnalyticsTest {
protected:
  // The model and the page must be in place before a test calls started(), because init decides
  // there whether to wait and fails if the page is missing.
  void SetUp() override {
    device.model = "iPhone";
    // The test's name is part of the folder, so tests running side by side do not delete each
    // other's page.
    resourceDir = std::filesystem::path(::testing::TempDir()) /
                  ("ga-ua-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(resourceDir / "Libs/GoogleAnalytics");
    // The stream is a temporary, so the file is closed at the end of the statement. Its folder
    // must exist first, as an ofstream does not create one.
    std::ofstream(resourceDir / GoogleAnalytics::kUserAgentPage) << "<html></html>";
  }
  void TearDown() override { std::filesystem::remove_all(resourceDir); }

  // What follows "userAgent=" is the answer, still percent-encoded; decoding each %20 to a space
  // gives kAgent.
  static constexpr const char* kAgentUrl =
      "file:///res/Libs/GoogleAnalytics/ua.html?userAgent=Mozilla/5.0%20(iPhone;%20CPU%20iPhone%20OS%209_0)";
  static constexpr const char* kAgent = "Mozilla/5.0 (iPhone; CPU iPhone OS 9_0)";
};

TEST_F(UserAgentTest, HitsWaitForTheUserAgentThenGoOutOneAfterAnotherWithQtAndUa) {
  auto ga = started();
  EXPECT_EQ(webView.loadedPage, "Libs/GoogleAnalytics/ua.html");
  EXPECT_TRUE(webView.open);

  clock = 100;
  ga->onAppEvent(AppLifecycleEvent::Start);
  clock = 200;
  ga->screenView(1);
  clock = 300;
  ga->error("held", false);
  EXPECT_TRUE(http.requests.empty());
  // Hits held back for the user agent count as offline, although none of them has been tried yet.
  EXPECT_EQ(ga->offlineCount(), 3u);

  webView.report("file:///res/Libs/GoogleAnalytics/ua.html");  // not the one we wait for
  EXPECT_TRUE(webView.open);
  clock = 1000.5;
  webView.report(kAgentUrl);
  EXPECT_FALSE(webView.open);
  EXPECT_EQ(ga->userAgent(), kAgent);

  // Queue time runs from the moment each hit was made to the report at 1000.5 ms, cut to whole
  // milliseconds: 1000.5 - 100 gives 900, then 800 and 700.
  const char* expectedOrder[][2] = {{"event", "900"}, {"screenview", "800"}, {"exception", "700"}};
  for (size_t i = 0; i < std::size(expectedOrder); ++i) {
    ASSERT_EQ(http.requests.size(), i + 1) << "one at a time";
    auto p = http.params(i);
    EXPECT_EQ(p.at("t"), expectedOrder[i][0]);
    EXPECT_EQ(p.at("qt"), expectedOrder[i][1]);
    EXPECT_EQ(p.at("ua"), kAgent);
    // The success is what releases the next held hit; without it the size check of the next round
    // would fail.
    http.succeed(i);
  }
  EXPECT_EQ(http.requests.size(), 3u);
  EXPECT_EQ(ga->offlineCount(), 0u);

  ga->event("now", "x");
  auto live = http.params(3);
  EXPECT_EQ(live.at("ua"), kAgent);
  // With the agent known, a hit goes straight out and needs no queue time.
  EXPECT_EQ(live.count("qt"), 0u);
  EXPECT_EQ(live.at("cd"), "1");
}

TEST_F(UserAgentTest, LaterRequestsOfThePageAreIgnoredAndFailuresAreLogged) {
  auto ga = started();
  engine::LogCapture log;
  webView.report("", 7);
  EXPECT_TRUE(log.contains("Google Analytics ERROR. Failed to get user agent!"));
  // A failed load leaves the agent unset, and the client goes on listening for a later report.
  EXPECT_FALSE(ga->userAgent().has_value());
  // The text after the last "userAgent=" is used, so "first" is skipped and "Second%20Agent" is
  // decoded.
  webView.report("x?userAgent=first?userAgent=Second%20Agent");
  EXPECT_EQ(ga->userAgent(), "Second Agent");
  EXPECT_EQ(webView.closes, 1);
}

TEST_F(UserAgentTest, MissingPageIsABuildFault) {
  // Removed before init, which is where the page is looked for.
  std::filesystem::remove(resourceDir / GoogleAnalytics::kUserAgentPage);
  auto ga = make(AnalyticsRole::Game);
  try {
    ga->init(options());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Google Analytics: ERROR. Can't find local User Agent HTML file: Libs/GoogleAnalytics/ua.html");
  }
}

// The match is on the first two letters and on their case: "ip" does not count, and neither does
// "Nexus iPhone", where the letters come later.
TEST_F(UserAgentTest, OnlyModelsStartingWithIPWait) {
  const struct {
    const char* model;
    bool waits;
  } cases[] = {{"iPad", true}, {"iPod touch", true}, {"Desktop", false}, {"ip", false}, {"Nexus iPhone", false}};
  for (const auto& c : cases) {
    device.model = c.model;
    http.requests.clear();
    auto ga = started();
    ga->event("a", "b");
    // A client that waits has sent nothing yet, so an empty request list shows that the hit was
    // held.
    EXPECT_EQ(http.requests.empty(), c.waits) << c.model;
  }
}

TEST_F(UserAgentTest, EachClientOpensItsOwnWebView) {
  auto game = started(AnalyticsRole::Game);
  auto promo = started(AnalyticsRole::Promotion);
  EXPECT_EQ(webViewsOpened, 2);
}

TEST_F(UserAgentTest, APageThatNeverAnswersGivesWayToThePlatformsUserAgentAfterTheTimeOut) {
  auto ga = started();
  ga->onAppEvent(AppLifecycleEvent::Start);
  ga->screenView(1);
  // One millisecond before the limit nothing may happen; exactly at the limit the client gives up
  // waiting. Moving the clock fires nothing by itself, so runTimers has to follow each change.
  clock = GoogleAnalytics::kPendingTimeoutSeconds * 1000 - 1;
  runTimers();
  EXPECT_TRUE(http.requests.empty()) << "still waiting";
  EXPECT_TRUE(webView.open);
  engine::LogCapture log;
  clock = GoogleAnalytics::kPendingTimeoutSeconds * 1000;
  runTimers();
  EXPECT_TRUE(log.contains("no user agent from the web view"));
  EXPECT_EQ(ga->userAgent(), kPlatformAgent);
  EXPECT_FALSE(webView.open);
  // The held hits leave one at a time here too, the session start first and the screen view after
  // its success.
  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(http.params(0).at("ua"), kPlatformAgent);
  http.succeed(0);
  ASSERT_EQ(http.requests.size(), 2u);
  EXPECT_EQ(http.params(1).at("t"), "screenview");
  // A late answer changes nothing.
  webView.open = true;
  // The time-out has closed the view, so its flag is set back to open by hand before this report.
  // The client already has an agent and must keep it.
  webView.report(kAgentUrl);
  EXPECT_EQ(ga->userAgent(), kPlatformAgent);
}

TEST_F(UserAgentTest, ClosingTheClientClosesTheWebView) {
  auto ga = started();
  // No report has arrived, so it is the client's destruction that has to close the view.
  ga.reset();
  EXPECT_FALSE(webView.open);
}

}  // namespace
}  // namespace game::test
