#pragma once
// The address a promoted app is opened by: its page in the build's store, or the
// "override" address its entry names. Addresses come from the configuration, so only
// the allowed schemes (http, https and the stores' own) are ever handed on.
#include <optional>
#include <string>
#include <string_view>

#include "game/Promo/Classes/PromoApp.h"

namespace game {

struct GlobalState;
class PromoInfo;
class PromoLog;

// True for http, https, market, amzn, itms-apps and samsungapps addresses.
bool isAllowedPromoLink(std::string_view url);

// The address for an app entry on this build: the non-empty "override", or else the
// store link from the configuration's prefixes (defaults where it names none). Nothing
// when the build's store has no id for the app or the address has a scheme not allowed.
std::optional<std::string> promoLinkFor(const PromoApp& app, PromoInfo& info, const GlobalState& state,
                                        const PromoLog& log);

}  // namespace game
