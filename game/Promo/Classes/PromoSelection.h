#pragma once
// Which of the maker's apps may be promoted on this build, and the main menu's choice
// of the one to show now, with the image to show it by.
#include <functional>
#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "game/Promo/Classes/PromoApp.h"
#include "game/Promo/Classes/PromoJson.h"

namespace game {

struct GlobalState;
class ImageCache;
class PromoInfo;
class PromoLog;

// True when the app with this package name is installed on the device.
using InstalledAppTest = std::function<bool(const std::string& packageName)>;

// The store rule: the app itself, and apps the configuration marks as not offered in
// `market`. The per-store flags count only in entries that carry a "google" key.
bool isExcludedFromStore(const PromoApp& app, const std::string& market, const std::string& ownPackage);

struct PromoChoice {
  std::string imagePath;  // `imageDir` + icon in the resources, the bare icon name in the caches directory
  engine::io::Dir dir = engine::io::Dir::Resources;
  PromoApp app;
};

class PromoSelection {
public:
  PromoSelection(const GlobalState& state, PromoInfo& info, ImageCache& images, const PromoLog& log,
                 InstalledAppTest installed);

  bool isExcluded(const PromoApp& app) const;
  // Made only on Google Play and Amazon builds; an entry without a package counts as
  // not installed. Logs the apps it finds.
  bool isInstalled(const PromoApp& app) const;

  // The app to promote on the main menu, moving the rotation past every app that may
  // not be shown. Nothing when no app of the list can be shown.
  std::optional<PromoChoice> getNextPromoGame();

private:
  const GlobalState& state_;
  PromoInfo& info_;
  ImageCache& images_;
  const PromoLog& log_;
  InstalledAppTest installed_;
};

}  // namespace game
