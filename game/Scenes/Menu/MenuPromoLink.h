#pragma once
// The address the main menu's promoted-app button opens: the entry's own "override", or
// its page in the build's store from the configuration's link prefixes (built-in ones
// where the configuration names none).
#include <optional>
#include <string>

#include "game/Promo/Classes/PromoApp.h"

namespace game {

struct GlobalState;
class PromoInfo;
class PromoLog;

// Nothing when the entry lacks the id the store needs, or the address has a scheme that
// may not be opened (the configuration comes from a server).
std::optional<std::string> menuPromoLink(const PromoApp& app, PromoInfo& info, const GlobalState& state,
                                         const PromoLog& log);

}  // namespace game
