// The menu's promoted-app button and the More Games screen share one store-link builder
// but read an entry's ids by their own rules: these cases are where the two differ.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Promo/Classes/StoreLink.h"
#include "game/Scenes/Menu/MenuPromoLink.h"
#include "tests/game/Promo/PromoTestBed.h"

namespace game::testing {
namespace {

// An app entry as JSON text and the link each builder should make from it; nullopt means that the
// builder gives no link.
struct IdCase {
  const char* name;
  const char* market;
  const char* entry;
  std::optional<std::string> menu;
  std::optional<std::string> moreGames;
};

class MenuPromoLinkTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(MenuPromoLinkTest, ReadsTheIdsByItsOwnRules) {
  const IdCase& c = GetParam();
  PromoTestBed bed;
  bed.state.Market = c.market;
  bed.build();
  const PromoApp app = PromoApp::from(Json::parse(c.entry));
  // Capturing starts after the bed is built, so the log lines examined come from the two link
  // calls.
  engine::LogCapture capture;
  EXPECT_EQ(menuPromoLink(app, *bed.info, bed.state, bed.log), c.menu);
  EXPECT_EQ(promoLinkFor(app, *bed.info, bed.state, bed.log), c.moreGames);
  // The message must appear exactly when the menu has no link. When only More Games has none, as
  // for the package 42, it must stay absent.
  EXPECT_EQ(capture.contains("No store link for the promoted app"), !c.menu);
}

// The menu accepts a number as a package, so 42 ends its address as text, while More Games gives
// no link for it. With empty ids it is the other way round: the menu refuses them and More Games
// builds an address with nothing after the id. A space in an Apple id is escaped by both, "1 2"
// becoming 1%202.
INSTANTIATE_TEST_SUITE_P(
    Ids, MenuPromoLinkTest,
    ::testing::Values(
        IdCase{"GoogleWithoutReferrerOnTheMenu", "google", R"({"package": "p"})", "market://details?id=p",
               "market://details?id=p&referrer=utm_source%3DVelmora%26utm_medium%3DMoreGames"
               "%26utm_campaign%3Dcom.velmora.quarrytale"},
        IdCase{"NumberPackageOnlyOnTheMenu", "amazon", R"({"package": 42})", "https://www.amazon.com/gp/mas/dl/android?p=42",
               std::nullopt},
        IdCase{"EmptyPackage", "none", R"({"package": ""})", std::nullopt, "market://details?id="},
        IdCase{"EmptyAppleId", "apple", R"({"appleid": ""})", std::nullopt,
               "https://itunes.apple.com/app/id?mt=8&ct=xp&at=1010lVmr"},
        IdCase{"TextAppleIdEscaped", "apple", R"({"appleid": "1 2"})",
               "https://itunes.apple.com/app/id1%202?mt=8&ct=xp&at=1010lVmr",
               "https://itunes.apple.com/app/id1%202?mt=8&ct=xp&at=1010lVmr"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::testing
