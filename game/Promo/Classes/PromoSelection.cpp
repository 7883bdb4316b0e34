/*
 * Walks the promotion rotation until it meets an app that is neither ruled out for this store nor
 * already installed, then pairs that app with an icon path. The rotation's position lives in
 * PromoInfo, so the apps skipped by one call stay skipped for the next caller. The store and
 * package name are read from the shared GlobalState at the time of each test, not copied at
 * construction.
 */
#include "game/Promo/Classes/PromoSelection.h"

#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/ImageCache.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"

namespace game {
namespace {

constexpr std::string_view kPromoSelectionLabel = "PromoSelection";

bool isAndroidStore(const std::string& market) { return market == "google" || market == "amazon"; }

}  // namespace

// On a market other than the three named here nothing is excluded, not even the game itself. The
// own-package test comes before the flags, so the game is kept out even when its entry has none.
bool isExcludedFromStore(const PromoApp& app, const std::string& market, const std::string& ownPackage) {
  if (market != "google" && market != "amazon" && market != "apple") return false;
  if (app.package.is_string() && app.package.get<std::string>() == ownPackage) return true;
  if (!app.hasStoreFlags) return false;
  if (market == "google") return app.notOnGoogle;
  if (market == "amazon") return app.notOnAmazon;
  // Only "apple" gets this far, and there an appleid that counts as zero keeps the app out just as
  // the flag does.
  return app.notOnApple || isFlagZero(app.appleid);
}

PromoSelection::PromoSelection(const GlobalState& state, PromoInfo& info, ImageCache& images, const PromoLog& log,
                               InstalledAppTest installed)
    : state_(state), info_(info), images_(images), log_(log), installed_(std::move(installed)) {}

bool PromoSelection::isExcluded(const PromoApp& app) const {
  return isExcludedFromStore(app, state_.Market, state_.packageName);
}

bool PromoSelection::isInstalled(const PromoApp& app) const {
  // An empty std::function throws when called, so a missing test counts as "not installed".
  if (!isAndroidStore(state_.Market) || !installed_) return false;
  if (!app.package.is_string()) return false;
  const std::string name = app.package.get<std::string>();
  if (!installed_(name)) return false;
  log_.promoprint(kPromoSelectionLabel, "App with package name  " + name + " installed, not showing");
  return true;
}

std::optional<PromoChoice> PromoSelection::getNextPromoGame() {
  // Counts the apps turned down in this call. With a rotation of three and all three turned down,
  // the third move makes the count 3 and the loop ends.
  size_t excludedInARow = 0;
  for (;;) {
    const auto id = info_.getCurrentPromoGameId();
    if (!id) return std::nullopt;
    log_.promoprint(kPromoSelectionLabel, "App id to promote: " + jsonText(*id));
    auto app = info_.getAppInfo(*id);
    if (!app) {
      log_.promoprint(kPromoSelectionLabel, "No app info for id '" + jsonText(*id) + "' (for mainmenu)");
      return std::nullopt;
    }
    // The installed-app test is made even for an app the store rule already keeps out.
    const bool excluded = isExcluded(*app);
    const bool installed = isInstalled(*app);
    if (!excluded && !installed) {
      PromoChoice choice;
      // `app` is moved from here on; the code below reads the entry through `choice.app`.
      choice.app = std::move(*app);
      const Json& icon = choice.app.icon;
      if (const auto dir = images_.findImage(icon)) {
        choice.dir = *dir;
        choice.imagePath = *dir == engine::io::Dir::Resources ? state_.imageDir + icon.get<std::string>()
                                                               : icon.get<std::string>();
        return choice;
      }
      log_.promoprint(kPromoSelectionLabel, "MenuScene icon " + jsonText(icon) + " not found, using placeholder");
      images_.setImagePath(ImageCache::kPlaceholderIcon, engine::io::Dir::Resources);
      choice.dir = engine::io::Dir::Resources;
      choice.imagePath = state_.imageDir + ImageCache::kPlaceholderIcon;
      return choice;
    }
    if (!info_.selectNextPromoGame()) return std::nullopt;
    // Every app of the list tried once: nothing to promote; the full turn has brought
    // the rotation back to where this call found it.
    if (++excludedInARow >= info_.rotationLength()) return std::nullopt;
  }
}

}  // namespace game
