/*
 * Turns a promoted app's entry into the one address to open. promoLinkFor takes the entry's
 * override or builds a store page from its ids, adapts that to the device, and tests the scheme
 * last, so the address tested is the one handed on. The Market in GlobalState picks the store, and
 * PromoInfo gives the prefixes, with the build settings passed in as defaults.
 */
#include "game/Promo/Classes/StoreLink.h"

#include "engine/net/Http.h"
#include "engine/system/UrlOpener.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/WebStorePage.h"

namespace game {
namespace {

constexpr std::string_view kStoreLinkLabel = "StoreLink";

// The More Games screen takes any App Store id but null, and only a text package name.
StoreIds moreGamesIds(const PromoApp& app) {
  StoreIds ids;
  if (!app.appleid.is_null()) ids.apple = jsonText(app.appleid);
  // A package given as a number or null leaves the id empty, and storePageLink then gives nothing
  // outside the "apple" market.
  if (app.package.is_string()) ids.package = app.package.get<std::string>();
  return ids;
}

}  // namespace

std::vector<std::string> storeAppSchemes() {
  return {settings::kStoreAppSchemes.begin(), settings::kStoreAppSchemes.end()};
}

bool isAllowedPromoLink(std::string_view url) {
  static const std::vector<std::string> schemes = storeAppSchemes();
  return engine::system::isOpenableUrl(url, schemes);
}

std::optional<std::string> storePageLink(const StoreIds& ids, PromoInfo& info, const GlobalState& state,
                                         bool googleReferrer) {
  const std::string googlePrefix = info.googlePrefix(std::string(settings::kPromoGooglePrefix));
  if (state.Market == "apple") {
    if (!ids.apple) return std::nullopt;
    const std::string suffix = "?mt=8&ct=xp&at=" + std::string(settings::kPromoAppleAffiliateToken);
    return info.applePrefix(std::string(settings::kPromoApplePrefix)) + engine::net::urlEscape(*ids.apple) +
           info.appleSuffix(suffix);
  }
  if (!ids.package) return std::nullopt;
  const std::string id = engine::net::urlEscape(*ids.package);
  // The referrer is one query value, so its inner "=" and "&" are written %3D and %26; bare ones
  // would start new parameters of the link.
  if (state.Market == "google" && googleReferrer) {
    // Google Play's install referrer, percent-encoded: who sent the player and from where.
    return googlePrefix + id + "&referrer=utm_source%3DVelmora"
           "%26utm_medium%3DMoreGames%26utm_campaign%3D" +
           engine::net::urlEscape(state.packageName);
  }
  if (state.Market == "amazon") {
    const std::string amazon = "https://" + std::string(settings::kAmazonLinkHost) + "/gp/mas/dl/android?p=";
    return info.amazonPrefix(amazon) + id;
  }
  // Reached by "google" without the referrer and by a Market that is none of the three names.
  return googlePrefix + id;
}

std::optional<std::string> overrideLink(const PromoApp& app) {
  const Json& override = app.overrideUrl;
  if (override.is_string() && !override.get<std::string>().empty()) return override.get<std::string>();
  return std::nullopt;
}

bool refusePromoLink(const std::string& url, const PromoLog& log, std::string_view label) {
  if (isAllowedPromoLink(url)) return false;
  log.promoprint(label, "Refusing to open '" + engine::system::printable(url) + "': scheme not allowed");
  return true;
}

std::optional<std::string> promoLinkFor(const PromoApp& app, PromoInfo& info, const GlobalState& state,
                                        const PromoLog& log) {
  std::optional<std::string> url = overrideLink(app);
  if (!url) url = storePageLink(moreGamesIds(app), info, state, true);
  // This step can replace the address or leave none, so the scheme test has to follow it.
  if (url) url = storeLinkForDevice(*url, state);
  // The empty case is tested first: it guards the dereference, and a missing address leaves no
  // refusal in the log.
  if (!url || refusePromoLink(*url, log, kStoreLinkLabel)) return std::nullopt;
  return url;
}

}  // namespace game
