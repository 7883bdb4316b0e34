// The store's rating pop-up on the desktop: an engine-drawn modal the driver can see and
// answer, recorded with the store page opened behind it.
#include <gtest/gtest.h>

#include "engine/backend/Dump.h"
#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class RatingPopup : public testsupport::TempDirTest {
protected:
  // The folders lie under the fixture's temporary directory, so no engine here reads or writes
  // real user data.
  EngineOptions options() {
    EngineOptions o;
    o.files = io::FileSystem(tmp / "d", tmp / "c", tmp / "r");
    o.device.packageName = "com.maker.game";
    o.device.appName = "Quarrytale";
    o.ratingStore = {"Google Play", "https://play.google.com/store/apps/details?id="};
    return o;
  }
};

// The ratingStore address from options() with its packageName joined on. A change to either one
// there must be made here too.
constexpr const char* kPage = "https://play.google.com/store/apps/details?id=com.maker.game";

TEST_F(RatingPopup, IsAModalWithTheStoresNameAndOneButtonAndIsRecorded) {
  LogCapture logs;
  Engine e(options());
  e.requestStoreRating();
  ASSERT_EQ(e.alerts().openAlerts().size(), 1u);
  const AlertRecord popup = e.alerts().openAlerts()[0];
  EXPECT_EQ(popup.title, "Rate Quarrytale");
  EXPECT_EQ(popup.message, "Google Play");
  EXPECT_EQ(popup.buttons, (std::vector<std::string>{"OK"}));
  EXPECT_NE(e.stage().modal()->findByName("alertButton1"), nullptr) << "drawn in the modal layer";
  // The lookup gives a general display object, so the cast is needed to reach fill. It yields null
  // if the name is missing or is not a Rect, hence the ASSERT before the dereference.
  auto dim = std::dynamic_pointer_cast<Rect>(e.stage().modal()->findByName("alertDim"));
  ASSERT_NE(dim, nullptr);
  EXPECT_GE(dim->fill.a, 0.55f) << "the screen behind the pop-up is dimmed enough to set it apart";
  EXPECT_TRUE(logs.contains("Store rating requested for com.maker.game"));

  // Dumped while the pop-up is still open: once it is answered, "alerts" is empty and the record
  // is found under "alertHistory".
  const nlohmann::json d = dumpEngine(e, nullptr);
  EXPECT_EQ(d.at("ratingRequests"), nlohmann::json({"com.maker.game"}));
  EXPECT_EQ(d.at("openedUrls"), nlohmann::json({kPage}));
  EXPECT_EQ(d.at("alerts").at(0).at("title"), "Rate Quarrytale");

  // Buttons count from 1, so this presses "OK", and the same 1 is the answer in the history.
  EXPECT_TRUE(e.alerts().press(1));
  EXPECT_FALSE(e.alerts().open());
  const nlohmann::json after = dumpEngine(e, nullptr);
  EXPECT_TRUE(after.at("alerts").empty());
  ASSERT_EQ(after.at("alertHistory").size(), 1u) << "the record stays once the pop-up is answered";
  EXPECT_EQ(after.at("alertHistory").at(0).at("title"), "Rate Quarrytale");
  EXPECT_EQ(after.at("alertHistory").at(0).at("answer"), 1);
}

TEST_F(RatingPopup, TheGamesOwnCallThroughTheOpenerShowsItTooButOnlyOnceAtATime) {
  Engine e(options());
  e.urlOpener().requestRating("com.other.app");
  e.urlOpener().requestRating("com.other.app");
  EXPECT_EQ(e.alerts().openAlerts().size(), 1u);
  // Requests are recorded even when no pop-up opens for them: two calls, two requests, one pop-up.
  EXPECT_EQ(e.ratingRequests().size(), 2u);
  // Closing the first pop-up gives the last check its meaning: it now finds 1 only if the third
  // request opened a new one.
  e.alerts().press(1);
  e.urlOpener().requestRating("com.other.app");
  EXPECT_EQ(e.alerts().openAlerts().size(), 1u);
}

TEST_F(RatingPopup, NoPackageNameShowsNothingAndSaysWhy) {
  const char* bad[] = {"", "com.x&y=1", ".lead", "a b"};
  for (const char* name : bad) {
    // Fresh for each name, so a message or record left by one cannot satisfy the checks for the
    // next.
    LogCapture logs;
    Engine e(options());
    e.urlOpener().requestRating(name);
    EXPECT_FALSE(e.alerts().open()) << name;
    EXPECT_TRUE(e.openedUrls().empty()) << name;
    EXPECT_TRUE(e.ratingRequests().empty()) << name;
    EXPECT_TRUE(logs.contains("No rating page for the package name")) << name;
  }
}

// A store's scheme opens because the program names it.
TEST_F(RatingPopup, AddressesOpenedThroughTheOpenerAreRecordedLikeOpenUrl) {
  EngineOptions o = options();
  o.appSchemes = {"market"};
  Engine e(std::move(o));
  EXPECT_TRUE(e.urlOpener().open("https://example.org/a"));
  EXPECT_TRUE(e.openUrl("market://details?id=x"));
  EXPECT_FALSE(e.urlOpener().open("javascript:alert(1)"));
  // Both ways of opening write to one list, in call order, and the refused address leaves no
  // entry. The https address needed no entry in appSchemes.
  EXPECT_EQ(e.openedUrls(), (std::vector<std::string>{"https://example.org/a", "market://details?id=x"}));
}

}  // namespace
}  // namespace engine
