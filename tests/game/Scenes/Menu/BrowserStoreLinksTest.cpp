// Store links in a web browser, which opens no store app's own address: the stores' web pages
// instead, for the rating and for the promoted apps alike; and on a browser with no store of
// its own, the maker's page for a promoted app and no rating at all.
#include <gtest/gtest.h>

#include "game/Configs/BuildSettings.h"
#include "game/Promo/Classes/StoreLink.h"
#include "game/Promo/Classes/WebStorePage.h"
#include "game/Scenes/Menu/MenuPromoLink.h"
#include "game/Scenes/Shared/RatingLink.h"
#include "tests/game/Promo/PromoTestBed.h"

namespace game::testing {
namespace {

// Each pair is an address and the page it must turn into. The scheme is matched without regard to
// case, and whatever follows the id, such as a referrer, is carried over. An https address comes
// back unchanged, while a market address that is a search and not an app's details has no page and
// gives nullopt.
TEST(WebStorePage, EachStoreAppsAddressBecomesItsWebPage) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"market://details?id=com.velmora.x", "https://play.google.com/store/apps/details?id=com.velmora.x"},
      {"MARKET://details?id=a&referrer=b", "https://play.google.com/store/apps/details?id=a&referrer=b"},
      {"itms-apps://itunes.apple.com/app/id12", "https://itunes.apple.com/app/id12"},
      {"amzn://apps/android?p=com.velmora.x", "https://www.amazon.com/gp/mas/dl/android?p=com.velmora.x"},
      {"samsungapps://ProductDetail/com.velmora.x", "https://galaxystore.samsung.com/detail/com.velmora.x"},
      {"https://play.google.com/store/apps/details?id=x", "https://play.google.com/store/apps/details?id=x"},
      {"market://search?q=velmora", std::nullopt},
      {"itms-appss://x", "itms-appss://x"},
  };
  for (const auto& [url, page] : cases) EXPECT_EQ(webStorePage(url), page) << url;
}

// A kind of device, given by its market and whether it has a store, with the link expected from
// each of the two builders: the menu's button and the More Games screen.
struct BrowserCase {
  const char* name;
  const char* market;
  bool noStore;
  std::optional<std::string> menu, moreGames;
};

class BrowserPromoLinks : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(BrowserPromoLinks, AreWebPagesOrTheMakersPage) {
  const BrowserCase& c = GetParam();
  PromoTestBed bed;
  // The market and both browser flags are set before build(), so anything it makes from the state
  // already sees them.
  bed.state.Market = c.market;
  bed.state.webStoreLinks = true;
  bed.state.noStoreOnDevice = c.noStore;
  bed.build();
  // The entry carries both ids, so one entry serves every device: the google case uses the package
  // name and the apple case the number 77.
  const PromoApp app = PromoApp::from(Json::parse(R"({"package": "com.velmora.p", "appleid": 77})"));
  EXPECT_EQ(menuPromoLink(app, *bed.info, bed.state, bed.log), c.menu);
  EXPECT_EQ(promoLinkFor(app, *bed.info, bed.state, bed.log), c.moreGames);
}

// The computer case keeps the market "google", which shows that having no store outranks the
// market: both builders then give the maker's page. On Android only More Games adds a referrer,
// with its inner = and & written as %3D and %26 so that it stays the value of one parameter. On
// the iPhone the two links are the same.
INSTANTIATE_TEST_SUITE_P(
    Devices, BrowserPromoLinks,
    ::testing::Values(
        BrowserCase{"Android", "google", false, "https://play.google.com/store/apps/details?id=com.velmora.p",
                    "https://play.google.com/store/apps/details?id=com.velmora.p&referrer=utm_source%3DVelmora"
                    "%26utm_medium%3DMoreGames%26utm_campaign%3Dcom.velmora.quarrytale"},
        BrowserCase{"iPhone", "apple", false, "https://itunes.apple.com/app/id77?mt=8&ct=xp&at=1010lVmr",
                    "https://itunes.apple.com/app/id77?mt=8&ct=xp&at=1010lVmr"},
        BrowserCase{"Computer", "google", true, std::string(settings::kMakerWebPage),
                    std::string(settings::kMakerWebPage)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BrowserRating, AnAppleDeviceGetsTheAppStoresWebPageAndAComputerNone) {
  // One state is changed step by step through the test, so each check also depends on the
  // assignments above it.
  GlobalState s;
  s.packageName = "com.velmora.quarrytale";
  s.webStoreLinks = true;
  s.Market = "apple";
  s.appleID = "123456789";
  RatingTarget t = ratingTargetFor(s);
  EXPECT_EQ(t.kind, RatingTarget::Kind::Url);
  EXPECT_EQ(t.value,
            "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=123456789");
  s.Market = "google";
  EXPECT_EQ(ratingTargetFor(s).kind, RatingTarget::Kind::StorePopup) << "the pop-up opens Google Play's web page";
  // The market is still "google" here, so the result turns from the pop-up to unavailable through
  // this flag alone.
  s.noStoreOnDevice = true;
  t = ratingTargetFor(s);
  EXPECT_EQ(t.kind, RatingTarget::Kind::Unavailable);
  // For an unavailable target the value holds the reason and not an address; only a fragment of
  // its wording is checked.
  EXPECT_NE(t.value.find("no store"), std::string::npos) << t.value;
}

}  // namespace
}  // namespace game::testing
