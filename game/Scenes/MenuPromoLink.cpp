/*
 * Works out the address that the promoted app's picture opens. A non-empty override string in the
 * app's entry wins; otherwise the market's prefix is joined to the app's escaped id. Either way
 * the address must pass the scheme check, and an empty result means there is nothing to open.
 */
#include "game/Scenes/MenuPromoLink.h"

#include "engine/net/Http.h"
#include "engine/system/UrlOpener.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/StoreLink.h"

namespace game {

namespace {

// A null or empty id gives no value, so the caller gives up instead of returning a prefix with
// nothing behind it.
std::optional<std::string> idText(const Json& id) {
  if (id.is_null()) return std::nullopt;
  std::string text = jsonText(id);
  if (text.empty()) return std::nullopt;
  return engine::net::urlEscape(text);
}

// Any market other than "apple" and "amazon" ends at the Google address, an unset or unknown one
// included.
std::optional<std::string> storeAddress(const PromoApp& app, PromoInfo& info, const GlobalState& state) {
  const std::string google = info.googlePrefix(std::string(settings::kPromoGooglePrefix));
  if (state.Market == "apple") {
    auto id = idText(app.appleid);
    if (!id) return std::nullopt;
    const std::string suffix = "?mt=8&ct=xp&at=" + std::string(settings::kPromoAppleAffiliateToken);
    return info.applePrefix(std::string(settings::kPromoApplePrefix)) + *id +
           info.appleSuffix(suffix);
  }
  auto package = idText(app.package);
  if (!package) return std::nullopt;
  if (state.Market == "amazon") {
    const std::string amazon = "https://" + std::string(settings::kAmazonLinkHost) + "/gp/mas/dl/android?p=";
    return info.amazonPrefix(amazon) + *package;
  }
  return google + *package;
}

}  // namespace

std::optional<std::string> menuPromoLink(const PromoApp& app, PromoInfo& info, const GlobalState& state,
                                         const PromoLog& log) {
  std::optional<std::string> url;
  const Json& override = app.overrideUrl;
  if (override.is_string() && !override.get<std::string>().empty()) {
    url = override.get<std::string>();
  } else {
    url = storeAddress(app, info, state);
  }
  if (!url) {
    log.promoprint("MenuScene", "No store link for the promoted app");
    return std::nullopt;
  }
  // Checked after both branches, so an override is held to the same rule as a built address.
  if (!isAllowedPromoLink(*url)) {
    log.promoprint("MenuScene", "Refusing to open '" + engine::system::printable(*url) + "': scheme not allowed");
    return std::nullopt;
  }
  return url;
}

}  // namespace game
