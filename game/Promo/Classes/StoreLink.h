#pragma once
// The address a promoted app is opened by: its page in the build's store, or the
// "override" address its entry names. Addresses come from the configuration, so only
// the allowed schemes (http, https and the stores' own) are ever handed on.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Promo/Classes/PromoApp.h"

namespace game {

struct GlobalState;
class PromoInfo;
class PromoLog;

// The stores' own address schemes, as the URL opener is told them.
std::vector<std::string> storeAppSchemes();

// True for http, https and the stores' own addresses.
bool isAllowedPromoLink(std::string_view url);

// The ids an entry gives its store page, as text before escaping; nothing where the
// caller found none. Each caller decides which JSON values count as an id.
struct StoreIds {
  std::optional<std::string> apple;
  std::optional<std::string> package;
};

// The app's page in the build's store from the configuration's prefixes (defaults where
// it names none), the ids escaped. With `googleReferrer`, a Google Play link carries the
// install referrer that names this game. Nothing when the store's id is missing.
std::optional<std::string> storePageLink(const StoreIds& ids, PromoInfo& info, const GlobalState& state,
                                         bool googleReferrer);

// The entry's "override" when it is a non-empty text.
std::optional<std::string> overrideLink(const PromoApp& app);

// True, with a log line under `label`, when `url` has a scheme that may not be opened.
bool refusePromoLink(const std::string& url, const PromoLog& log, std::string_view label);

// The address for an app entry on this build as the More Games screen opens it: the
// override, or else the store page with Google Play's referrer. Nothing when the build's
// store has no id for the app or the address has a scheme not allowed.
std::optional<std::string> promoLinkFor(const PromoApp& app, PromoInfo& info, const GlobalState& state,
                                        const PromoLog& log);

}  // namespace game
