/*
 * Checks which addresses may be opened and how they are handed on. One table of addresses goes
 * through both DesktopUrlOpener, given a launcher that records argument vectors and starts
 * nothing, and RecordingUrlOpener, which keeps the accepted addresses, so the two must agree on
 * every row. Further tests cover the rating page address, the scheme check on its own, and
 * spawnDetached, which does start a real program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/system/DesktopUrlOpener.h"
#include "engine/system/RecordingUrlOpener.h"

using engine::system::DesktopUrlOpener;
using engine::system::RecordingUrlOpener;

namespace {

// The expected answer holds for an opener that was given kStoreSchemes.
struct SchemeCase {
  std::string url;
  bool opens;
};

// The stores' schemes a program names; the web's are always allowed.
const std::vector<std::string> kStoreSchemes = {"market", "amzn", "itms-apps", "samsungapps"};

// The refused rows have a scheme outside the list, begin like a command-line option, are a
// scheme's name without an address, are empty, or hold a space or line break in an otherwise
// allowed address. Capitals in the scheme make no difference.
const SchemeCase kSchemeCases[] = {
    {"http://example.org/page", true},
    {"https://www.facebook.com/maker", true},
    {"HTTPS://EXAMPLE.ORG", true},
    {"market://details?id=com.maker.game&referrer=utm_source%3Dquarrytale", true},
    {"amzn://apps/android?p=com.maker.game", true},
    {"itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=1", true},
    {"samsungapps://ProductDetail/com.maker.game", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"-e http://example.org", false},
    {"--help", false},
    {"ftp://example.org/x", false},
    {"market", false},
    {"", false},
    {"https://example.org/a b", false},
    {"https://example.org/\n--version", false},
    {"smb://host/share", false},
};

TEST(DesktopUrlOpener, OpensAllowedSchemesThroughAnArgumentVector) {
  std::vector<std::vector<std::string>> launched;
  DesktopUrlOpener opener(kStoreSchemes, [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  for (const auto& c : kSchemeCases) {
    SCOPED_TRACE(c.url);
    engine::LogCapture log;
    // The launcher writes to this one vector for every row, so it is emptied to let the size check
    // count a single call. The log capture is new in each round.
    launched.clear();
    EXPECT_EQ(opener.open(c.url), c.opens);
    if (c.opens) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url})) << "the address is one argument";
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_TRUE(launched.empty());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains("Refused to open"));
      // One row has a line break inside its address. The refusal must still be one log line, so
      // the address cannot go into it as it stands.
      EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
    }
  }
}

TEST(DesktopUrlOpener, LauncherFailureIsReported) {
  engine::LogCapture log;
  DesktopUrlOpener opener(kStoreSchemes, [](const std::vector<std::string>&) { return false; });
  // The address is an allowed one, so the false can come only from the launcher.
  EXPECT_FALSE(opener.open("https://example.org"));
  EXPECT_TRUE(log.contains("Could not start xdg-open"));
}

TEST(StoreRatingPage, IsTheStoresPrefixAndAPackageNameOrNothing) {
  const engine::system::RatingStore store{"Shop", "https://shop.example/app?id="};
  EXPECT_EQ(engine::system::storeRatingPageUrl(store, "com.maker.game"), "https://shop.example/app?id=com.maker.game");
  // "&" and "=" do not belong in a package name; let through, they would add a parameter of their
  // own to the store's address.
  EXPECT_EQ(engine::system::storeRatingPageUrl(store, "com.maker&x=1"), "");
  EXPECT_EQ(engine::system::storeRatingPageUrl(store, ""), "");
  EXPECT_EQ(engine::system::storeRatingPageUrl({"Shop", ""}, "com.maker.game"), "") << "a store without pages";
}

TEST(SpawnDetached, StartsRealProgramsAndReportsMissingOnes) {
  // "true" is the standard command that does nothing and succeeds, so starting it leaves no trace.
  EXPECT_TRUE(engine::system::spawnDetached({"true"}));
  EXPECT_FALSE(engine::system::spawnDetached({"quarrytale-no-such-program-anywhere"}));
  // An empty vector names no program and is reported as a failure.
  EXPECT_FALSE(engine::system::spawnDetached({}));
}

// A store's scheme opens only when the program names it; the web's always do.
TEST(IsOpenableUrl, AppSchemesAreTheProgramsToName) {
  EXPECT_FALSE(engine::system::isOpenableUrl("market://details?id=com.maker.game"));
  EXPECT_TRUE(engine::system::isOpenableUrl("market://details?id=com.maker.game", {"market"}));
  EXPECT_TRUE(engine::system::isOpenableUrl("MARKET://details?id=com.maker.game", {"market"}));
  // Naming one store's scheme does not open another's.
  EXPECT_FALSE(engine::system::isOpenableUrl("amzn://apps/android?p=com.maker.game", {"market"}));
  EXPECT_TRUE(engine::system::isOpenableUrl("https://example.org"));
  EXPECT_FALSE(engine::system::isOpenableUrl("file:///etc/passwd", {"market"}));
}

TEST(RecordingUrlOpener, KeepsAcceptedAddressesInOrder) {
  RecordingUrlOpener opener(kStoreSchemes);
  std::vector<std::string> expected;
  for (const auto& c : kSchemeCases) {
    engine::LogCapture log;
    EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  // The first address is opened a second time to show that repeats are kept, not merged.
  opener.open(kSchemeCases[0].url);
  expected.push_back(kSchemeCases[0].url);
  EXPECT_EQ(opener.openedUrls(), expected);
}

}  // namespace
