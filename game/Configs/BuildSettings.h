#pragma once
// Values a build of the game is made with: store identity, tracking IDs, hosts.
// One section per subsystem; each subsystem keeps its own settings under its own
// heading here, so a release build is configured in one place.
#include <string_view>

namespace game::settings {

// ---- store identity (start-up, store links) ----

// The package name the game assumes when the platform reports none.
inline constexpr std::string_view kStorePackageName = "com.velmora.quarrytale";

// Host of the Amazon store's web pages; the app page is
// "https://" + host + "/gp/mas/dl/android?p=" + package name.
inline constexpr std::string_view kAmazonLinkHost = "www.amazon.com";

// ---- analytics (start-up) ----

// Property that receives hits from test and preview runs.
inline constexpr std::string_view kGoogleAnalyticsTestID = "UA-00000000-1";

// Property of the released game. Empty by default: a build without it sends no
// analytics at all, so development builds never reach the production property.
inline constexpr std::string_view kGoogleAnalyticsID = "";

}  // namespace game::settings
