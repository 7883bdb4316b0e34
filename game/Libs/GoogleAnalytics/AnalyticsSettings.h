#pragma once
// Build settings of the two analytics instances. The App starts from these defaults
// and lets testers override them: --analytics-url URL, --ga-id ID, --ga-test-id ID,
// --promo-ga-id ID.
#include <string>

namespace game {

struct AnalyticsSettings {
  // The Measurement Protocol collection endpoint (plain HTTP, path "/collect").
  std::string collectUrl = "http://www.google-analytics.com/collect";
  // The game's production tracking ID. Empty: the game's instance is not started.
  std::string gaID;
  // The test tracking ID, shared by both instances.
  std::string gaTestID = "UA-00000000-1";
  // The cross-promotion instance's own production tracking ID.
  std::string promoGaID = "UA-00000000-2";
};

// A run-time replacement for the collection endpoint is taken only when it is an
// http:// or https:// URL with a host and no fragment (the client adds its own);
// anything else is logged and the setting stays.
bool overrideCollectUrl(AnalyticsSettings& settings, const std::string& url);

}  // namespace game
