#include "game/Scenes/Menu/MenuPromoLink.h"

#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/StoreLink.h"
#include "game/Promo/Classes/WebStorePage.h"

namespace game {

namespace {

constexpr std::string_view kPromoLinkLabel = "MenuScene";

// The menu takes an id of any JSON type as its text; null or an empty text is none.
std::optional<std::string> idText(const Json& id) {
  if (id.is_null()) return std::nullopt;
  std::string text = jsonText(id);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> menuPromoLink(const PromoApp& app, PromoInfo& info, const GlobalState& state,
                                         const PromoLog& log) {
  std::optional<std::string> url = overrideLink(app);
  // The menu's Google Play link carries no referrer.
  if (!url) url = storePageLink({idText(app.appleid), idText(app.package)}, info, state, false);
  if (url) url = storeLinkForDevice(*url, state);
  if (!url) {
    log.promoprint(kPromoLinkLabel, "No store link for the promoted app");
    return std::nullopt;
  }
  if (refusePromoLink(*url, log, kPromoLinkLabel)) return std::nullopt;
  return url;
}

}  // namespace game
