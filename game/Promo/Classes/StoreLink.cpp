#include "game/Promo/Classes/StoreLink.h"

#include "engine/net/Http.h"
#include "engine/system/UrlOpener.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"

namespace game {
namespace {

constexpr std::string_view kLabel = "StoreLink";

std::optional<std::string> storeLink(const PromoApp& app, PromoInfo& info, const GlobalState& state) {
  const std::string googlePrefix = info.googlePrefix(std::string(settings::kPromoGooglePrefix));
  if (state.Market == "apple") {
    if (app.appleid.is_null()) return std::nullopt;
    const std::string suffix = "?mt=8&ct=xp&at=" + std::string(settings::kPromoAppleAffiliateToken);
    return info.applePrefix(std::string(settings::kPromoApplePrefix)) +
           engine::net::urlEscape(jsonText(app.appleid)) + info.appleSuffix(suffix);
  }
  if (!app.package.is_string()) return std::nullopt;
  const std::string id = engine::net::urlEscape(app.package.get<std::string>());
  if (state.Market == "google") {
    // Google Play's install referrer, percent-encoded: who sent the player and from where.
    return googlePrefix + id + "&referrer=utm_source%3DVelmora"
           "%26utm_medium%3DMoreGames%26utm_campaign%3D" +
           engine::net::urlEscape(state.packageName);
  }
  if (state.Market == "amazon") {
    const std::string amazon = "https://" + std::string(settings::kAmazonLinkHost) + "/gp/mas/dl/android?p=";
    return info.amazonPrefix(amazon) + id;
  }
  return googlePrefix + id;
}

}  // namespace

bool isAllowedPromoLink(std::string_view url) { return engine::system::isOpenableUrl(url); }

std::optional<std::string> promoLinkFor(const PromoApp& app, PromoInfo& info, const GlobalState& state,
                                        const PromoLog& log) {
  const Json& override = app.overrideUrl;
  std::optional<std::string> url;
  if (override.is_string() && !override.get<std::string>().empty()) {
    url = override.get<std::string>();
  } else {
    url = storeLink(app, info, state);
  }
  if (!url) return std::nullopt;
  if (!isAllowedPromoLink(*url)) {
    std::string shown = *url;
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    log.promoprint(kLabel, "Refusing to open '" + shown + "': scheme not allowed");
    return std::nullopt;
  }
  return url;
}

}  // namespace game
