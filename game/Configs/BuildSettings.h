#pragma once
// Values a build of the game is made with: store identity, tracking IDs, hosts.
// One section per subsystem; each subsystem keeps its own settings under its own
// heading here, so a release build is configured in one place.
#include <array>
#include <string_view>

namespace game::settings {

// ---- store identity (start-up, store links) ----

// The package name the game assumes when the platform reports none.
inline constexpr std::string_view kStorePackageName = "com.velmora.quarrytale";

// Host of the Amazon store's web pages; the app page is
// "https://" + host + "/gp/mas/dl/android?p=" + package name.
inline constexpr std::string_view kAmazonLinkHost = "www.amazon.com";

// The store apps' own address schemes, which store links use besides the web's.
inline constexpr std::array<std::string_view, 4> kStoreAppSchemes = {"market", "amzn", "itms-apps", "samsungapps"};

// ---- analytics (start-up) ----

// Property that receives hits from test and preview runs.
inline constexpr std::string_view kGoogleAnalyticsTestID = "UA-00000000-1";

// Property of the released game. Empty by default: a build without it sends no
// analytics at all, so development builds never reach the production property.
inline constexpr std::string_view kGoogleAnalyticsID = "";

// Property of the cross-promotion instance (it shares the test property above).
inline constexpr std::string_view kPromoGoogleAnalyticsID = "UA-00000000-2";

// The Measurement Protocol collection endpoint, path "/collect", over https (certificates
// verified) so nobody on the way reads the hits. Testers point it at their own collector with
// --analytics-url.
inline constexpr std::string_view kAnalyticsCollectUrl = "https://www.google-analytics.com/collect";

}  // namespace game::settings

// ---- cross-promotion (promotion loader, image cache, store links) ----

namespace game::settings {

// The promotion server, over https (certificates verified) so nobody on the way can serve
// configurations or pictures in its name; the configuration's "urlBase" replaces it at start-up.
inline constexpr std::string_view kPromoUrlBase = "https://xp.velmora-games.com/xp/";

// Store links used when the configuration names none: Google Play's app page is the
// prefix + package name; the App Store's is the prefix + numeric id + the suffix, whose
// end is the maker's affiliate token.
inline constexpr std::string_view kPromoGooglePrefix = "market://details?id=";
inline constexpr std::string_view kPromoApplePrefix = "https://itunes.apple.com/app/id";
inline constexpr std::string_view kPromoAppleAffiliateToken = "1010lVmr";

// The version the promotion analytics instance reports.
inline constexpr std::string_view kPromoAnalyticsVersion = "2015.09.29";

}  // namespace game::settings

// ---- main menu and settings screen (social page, rating links) ----

namespace game::settings {

// The maker's own web page: where a promoted app leads in a browser with no store of its own.
inline constexpr std::string_view kMakerWebPage = "https://www.velmora-games.com/";

// The maker's page on a social network (a mobile web page), behind the parental gate.
inline constexpr std::string_view kSocialPageUrl = "https://m.facebook.com/velmoragames";

// The app's numeric App Store id, for the review page on Apple builds. Empty: this game
// is not in the App Store yet, so the rating answers there open nothing (and log why).
inline constexpr std::string_view kAppleID = "";

// Link prefix of an app's page in the Samsung store, followed by the package name.
// Empty: not published there, so the rating answers on Samsung builds open nothing.
inline constexpr std::string_view kUrlAppSamsung = "";

// Host of the App Store's review page ("itms-apps://" + host + the review path).
inline constexpr std::string_view kAppStoreHost = "itunes.apple.com";

}  // namespace game::settings
