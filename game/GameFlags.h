#pragma once
// The game's own command-line flags, for testers; the engine's flags are parsed before these.
//   --start-scene NAME     open this scene instead of the menu when the app starts
//   --settings-button      show the menu's settings button although the catalogue hides it
//   --autoplay             the digging game plays itself
//   --analytics-url URL    the analytics collection endpoint (http or https)
//   --ga-id ID             the game's production tracking ID (starts the game's analytics)
//   --ga-test-id ID        the test tracking ID of both analytics instances
//   --promo-ga-id ID       the cross-promotion instance's production tracking ID
//   --promo-url URL        the promotion server's base address (http or https)
//   --apple-id ID          the game's App Store id (digits), for the rating links of Apple devices
//   --check-promo FILE     checks a promotion configuration instead of running the game
//                          (with --store and --locale: only that store, only that locale)
//   --as-shipped           with --check-promo: FILE is the copy shipped with the game
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Libs/GoogleAnalytics/AnalyticsSettings.h"

namespace game {

struct GameFlags {
  std::optional<std::string> startScene;
  bool settingsButton = false;
  bool autoplay = false;
  AnalyticsSettings analytics;
  std::optional<std::string> promoUrl;  // ends with "/"
  std::optional<std::string> appleID;   // digits
  std::optional<std::string> checkPromo;
  bool checkAsShipped = false;
};

// args[i] is a flag the engine does not know. Returns how many arguments it took (1 for a
// switch, 2 with a value), or 0 when the flag is unknown or its value is refused; then
// `error` says why (left empty for an unknown flag).
int parseGameFlag(GameFlags& flags, const std::vector<std::string>& args, std::size_t i, std::string* error);

// An absolute http:// or https:// URL with a host and nothing that could end or bend the
// request: no spaces, control characters, fragment or user name.
bool isWebUrl(std::string_view url);

// A tracking ID as the analytics service issues them: letters, digits and dashes.
bool isTrackingId(std::string_view id);

}  // namespace game
