// The address a tapped app opens: its store page, or the configured override, and
// never an address with a scheme outside the allowed ones.
#include <gtest/gtest.h>

#include "PromoTestBed.h"
#include "engine/core/Log.h"
#include "game/Promo/Classes/StoreLink.h"

namespace game::testing {
namespace {

// Checks link building with a table: each row gives the store, the app's entry and the
// configuration section as JSON text, and the link expected, where nullopt means that nothing may
// be opened. The parameterized test feeds a row through a fresh bed and promoLinkFor(), and a
// separate test looks at the log line a refusal leaves.
struct LinkCase {
  const char* name;
  const char* market;
  const char* entry;
  const char* moregames;  // the configuration's "moregames" section
  std::optional<std::string> link;
};

class StoreLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StoreLinkTest, BuildsTheLinkForTheBuildsStore) {
  const LinkCase& c = GetParam();
  PromoTestBed bed;
  // The store is set before build(), so the package never sees another one.
  bed.state.Market = c.market;
  bed.build();
  Json config = bundledConfig();
  config["moregames"] = Json::parse(c.moregames);
  // This configuration goes straight to the info object, so no file, download or loader takes
  // part.
  bed.info->setConfig(config);
  engine::LogCapture capture;
  EXPECT_EQ(promoLinkFor(PromoApp::from(Json::parse(c.entry)), *bed.info, bed.state, bed.log), c.link);
  // Links that are built must also pass the scheme check on their own, which ties the table to the
  // list of allowed schemes.
  if (c.link) {
    EXPECT_TRUE(isAllowedPromoLink(*c.link));
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByStore, StoreLinkTest,
    ::testing::Values(
        LinkCase{"GoogleWithReferrer", "google", R"({"package": "com.velmora.two"})", "{}",
                 "market://details?id=com.velmora.two&referrer=utm_source%3DVelmora%26utm_medium%3DMoreGames"
                 "%26utm_campaign%3Dcom.velmora.quarrytale"},
        LinkCase{"GoogleConfiguredPrefix", "google", R"({"package": "p"})",
                 R"({"googleprefix": "https://play.google.com/store/apps/details?id="})",
                 "https://play.google.com/store/apps/details?id=p&referrer=utm_source%3DVelmora%26utm_medium%3DMoreGames"
                 "%26utm_campaign%3Dcom.velmora.quarrytale"},
        LinkCase{"AppleDefault", "apple", R"({"package": "p", "appleid": 284882215})", "{}",
                 "https://itunes.apple.com/app/id284882215?mt=8&ct=xp&at=1010lVmr"},
        LinkCase{"AppleConfigured", "apple", R"({"appleid": 7})",
                 R"({"appleprefix": "itms-apps://itunes.apple.com/app/id", "applesuffix": "?x=1"})",
                 "itms-apps://itunes.apple.com/app/id7?x=1"},
        LinkCase{"AppleWithoutId", "apple", R"({"package": "p"})", "{}", std::nullopt},
        LinkCase{"AmazonDefault", "amazon", R"({"package": "p"})", "{}", "https://www.amazon.com/gp/mas/dl/android?p=p"},
        LinkCase{"AmazonConfigured", "amazon", R"({"package": "p"})", R"({"amazonprefix": "amzn://apps/android?p="})",
                 "amzn://apps/android?p=p"},
        LinkCase{"OtherStoreNoReferrer", "samsung", R"({"package": "p"})", "{}", "market://details?id=p"},
        LinkCase{"NoPackage", "google", R"({"appleid": 3})", "{}", std::nullopt},
        LinkCase{"EscapedPackage", "none", R"({"package": "a&b c"})", "{}", "market://details?id=a%26b%20c"},
        LinkCase{"EmptyOverrideUsesTheStore", "none", R"({"package": "p", "override": ""})", "{}",
                 "market://details?id=p"},
        LinkCase{"Override", "google", R"({"package": "p", "override": "https://velmora.example/app"})", "{}",
                 "https://velmora.example/app"},
        LinkCase{"ScriptOverrideRefused", "google", R"j({"package": "p", "override": "javascript:alert(1)"})j", "{}",
                 std::nullopt},
        LinkCase{"FileOverrideRefused", "google", R"({"package": "p", "override": "file:///etc/passwd"})", "{}",
                 std::nullopt},
        LinkCase{"PrefixWithForeignSchemeRefused", "none", R"({"package": "p"})", R"({"googleprefix": "intent://x?id="})",
                 std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(StoreLink, RefusalIsLogged) {
  PromoTestBed bed;
  bed.build();
  engine::LogCapture capture;
  // The `\n` is a JSON escape, so the override holds a real line break after parsing. The log
  // shows it as `?`, which keeps the message on one line.
  EXPECT_EQ(promoLinkFor(PromoApp::from(Json::parse(R"({"override": "javascript:x\nnext"})")), *bed.info, bed.state, bed.log),
            std::nullopt);
  EXPECT_TRUE(capture.contains("Refusing to open 'javascript:x?next': scheme not allowed"));
}

}  // namespace
}  // namespace game::testing
