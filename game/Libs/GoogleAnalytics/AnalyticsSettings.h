#pragma once
// The analytics settings a run uses: the build's values (game/Configs/BuildSettings.h),
// which testers override with --analytics-url URL, --ga-id ID, --ga-test-id ID and
// --promo-ga-id ID.
#include <string>

#include "game/Configs/BuildSettings.h"

namespace game {

struct AnalyticsSettings {
  std::string collectUrl{settings::kAnalyticsCollectUrl};
  // The game's production tracking ID. Empty: the game's instance is not started.
  std::string gaID{settings::kGoogleAnalyticsID};
  // The test tracking ID, shared by both instances.
  std::string gaTestID{settings::kGoogleAnalyticsTestID};
  // The cross-promotion instance's own production tracking ID.
  std::string promoGaID{settings::kPromoGoogleAnalyticsID};
};

// A run-time replacement for the collection endpoint is taken only when it is an
// http:// or https:// URL with a host and no fragment (the client adds its own);
// anything else is logged and the setting stays.
bool overrideCollectUrl(AnalyticsSettings& settings, const std::string& url);

}  // namespace game
