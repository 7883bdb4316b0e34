/*
 * Turns the store named in the global state into a rating target and then acts on it. The store's
 * own target is worked out first; when web links are wanted, an address is exchanged for its web
 * page. Each failure travels as an Unavailable target whose value is the reason, which ends up in
 * the log.
 */
#include "game/Scenes/Shared/RatingLink.h"

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/system/UrlOpener.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"
#include "game/Promo/Classes/WebStorePage.h"

namespace game {

namespace {

constexpr std::string_view kReviewPath = "/WebObjects/MZStore.woa/wa/viewContentsUserReviews";

RatingTarget storeRatingTarget(const GlobalState& state) {
  using Kind = RatingTarget::Kind;
  const std::string& package = state.packageName;
  // The pop-up takes the bare package name, so nothing is escaped here, unlike in the addresses
  // below.
  if (state.Market == "google") return {Kind::StorePopup, package};
  if (state.Market == "amazon") {
    if (state.urlAppAmazon.empty()) return {Kind::Unavailable, "no Amazon store link prefix is set"};
    return {Kind::Url, state.urlAppAmazon + engine::net::urlEscape(package)};
  }
  if (state.Market == "samsung") {
    // The prefix is optional, so both unset and empty have to be ruled out before it is
    // dereferenced.
    if (!state.urlAppSamsung || state.urlAppSamsung->empty()) {
      return {Kind::Unavailable, "no Samsung store link prefix (urlAppSamsung) is set"};
    }
    return {Kind::Url, *state.urlAppSamsung + engine::net::urlEscape(package)};
  }
  if (state.Market == "apple") {
    if (!state.appleID || state.appleID->empty()) return {Kind::Unavailable, "no App Store id (appleID) is set"};
    // The id goes last and escaped: an appleID of 123 ends the address with "&id=123".
    return {Kind::Url, "itms-apps://" + std::string(settings::kAppStoreHost) + std::string(kReviewPath) +
                           "?type=Purple+Software&id=" + engine::net::urlEscape(*state.appleID)};
  }
  return {Kind::Unavailable, "the store '" + engine::system::printable(state.Market) + "' has no rating page"};
}

}  // namespace

RatingTarget ratingTargetFor(const GlobalState& state) {
  using Kind = RatingTarget::Kind;
  if (state.noStoreOnDevice) return {Kind::Unavailable, "this device has no store to rate the game in"};
  RatingTarget target = storeRatingTarget(state);
  // Only addresses have a web counterpart; a pop-up or an Unavailable reason passes through
  // unchanged.
  if (target.kind != Kind::Url || !state.webStoreLinks) return target;
  // A browser opens the store's web page instead of its app.
  if (auto page = webStorePage(target.value)) return {Kind::Url, *page};
  return {Kind::Unavailable, "the store's rating page has no web page"};
}

void openRating(engine::Engine& engine, const GlobalState& state) {
  const RatingTarget target = ratingTargetFor(state);
  switch (target.kind) {
    case RatingTarget::Kind::StorePopup:
      engine.urlOpener().requestRating(target.value);
      return;
    case RatingTarget::Kind::Url:
      engine.openUrl(target.value);
      return;
    case RatingTarget::Kind::Unavailable:
      engine::logLine("Rating page not opened: " + target.value);
      return;
  }
}

}  // namespace game
