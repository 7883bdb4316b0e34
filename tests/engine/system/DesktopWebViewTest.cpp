#include "engine/system/WebView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>

#include "engine/io/Files.h"

namespace fs = std::filesystem;
using engine::system::DesktopWebView;
using engine::system::WebRequestEvent;

namespace {

class DesktopWebViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qt-webview-" + std::to_string(::getpid()));
    // No folder is made beforehand: writing the page also creates the folders in its path.
    ASSERT_TRUE(engine::io::writeFileAtomic(dir_ / DesktopWebView::kUserAgentPage, "<html></html>"));
    ASSERT_TRUE(engine::io::writeFileAtomic(dir_ / "other.html", "<html></html>"));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  engine::MainQueue queue_;
};

TEST_F(DesktopWebViewTest, UserAgentPageReportsItsRequestOnTheEventThread) {
  engine::TaskScope held;
  DesktopWebView view(queue_, dir_, "Quarrytale/1.0 (X11; Linux x86_64) SDL/2.26.5");
  std::optional<WebRequestEvent> got;
  held.add(view.load(DesktopWebView::kUserAgentPage, [&](const WebRequestEvent& e) { got = e; }));
  EXPECT_FALSE(got) << "reported asynchronously";
  queue_.drain();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->errorCode, 0);
  // The agent is appended as it is, with its spaces and brackets not escaped.
  const std::string tail = "?userAgent=Quarrytale/1.0 (X11; Linux x86_64) SDL/2.26.5";
  // Stops the test before the subtraction below could wrap round on a shorter address.
  ASSERT_GT(got->url.size(), tail.size());
  EXPECT_EQ(got->url.substr(got->url.size() - tail.size()), tail);
  EXPECT_EQ(got->url.rfind("file://", 0), 0u);
  EXPECT_NE(got->url.find("Libs/GoogleAnalytics/ua.html"), std::string::npos);
}

TEST_F(DesktopWebViewTest, OtherOrMissingPagesReportAnError) {
  engine::TaskScope held;
  // other.html does exist, so its error shows that being on the disk is not enough: the page must
  // be the user agent page.
  for (const char* page : {"other.html", "missing.html"}) {
    fs::path resources = dir_;
    DesktopWebView view(queue_, resources, "UA");
    std::optional<WebRequestEvent> got;
    held.add(view.load(page, [&](const WebRequestEvent& e) { got = e; }));
    queue_.drain();
    ASSERT_TRUE(got) << page;
    EXPECT_NE(got->errorCode, 0) << page;
    EXPECT_TRUE(got->url.empty());
  }
  // The right page name, but under a folder that does not exist, so the file itself is looked for
  // too.
  DesktopWebView noPage(queue_, dir_ / "nowhere", "UA");
  std::optional<WebRequestEvent> got;
  held.add(noPage.load(DesktopWebView::kUserAgentPage, [&](const WebRequestEvent& e) { got = e; }));
  queue_.drain();
  ASSERT_TRUE(got);
  EXPECT_NE(got->errorCode, 0);
}

TEST_F(DesktopWebViewTest, NothingIsReportedAfterCloseOrDestruction) {
  engine::TaskScope held;
  int calls = 0;
  {
    DesktopWebView view(queue_, dir_, "UA");
    held.add(view.load(DesktopWebView::kUserAgentPage, [&](const WebRequestEvent&) { ++calls; }));
    view.close();
    // The report was queued before close(), and this drain must not deliver it.
    queue_.drain();
    // Loaded on a closed view that is then destroyed before the next drain.
    held.add(view.load(DesktopWebView::kUserAgentPage, [&](const WebRequestEvent&) { ++calls; }));
  }
  queue_.drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(DesktopWebViewTest, ACancelledLoadReportsNothingAndTheHandleEndsWithTheReport) {
  DesktopWebView view(queue_, dir_, "UA");
  int calls = 0;
  view.load(DesktopWebView::kUserAgentPage, [&](const WebRequestEvent&) { ++calls; }).cancel();
  queue_.drain();
  EXPECT_EQ(calls, 0);
  engine::TaskHandle reported = view.load(DesktopWebView::kUserAgentPage, [&](const WebRequestEvent&) { ++calls; });
  EXPECT_TRUE(reported.active());
  queue_.drain();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(reported.active());
}

TEST(PlatformUserAgent, NamesAppSystemAndSdl) {
  auto ua = engine::system::platformUserAgent("Quarrytale", "1.0");
  // The whole string must match, while the machine name and SDL's minor and patch numbers are left
  // open so that the test holds on other machines.
  EXPECT_TRUE(std::regex_match(ua, std::regex(R"(Quarrytale/1\.0 \(X11; Linux [A-Za-z0-9_]+\) SDL/2\.\d+\.\d+)"))) << ua;
}

}  // namespace
