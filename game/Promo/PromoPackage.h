#pragma once
// The cross-promotion package as the App holds it: every module built once over the
// services it needs, wired to each other. The App owns one; call `loader.init()` once
// at start-up, after the store, the package name and the saved state are known.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/WallClock.h"
#include "game/Promo/Classes/ImageCache.h"
#include "game/Promo/Classes/PromoData.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLoader.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/PromoReporter.h"
#include "game/Promo/Classes/PromoSelection.h"
#include "game/Promo/Classes/Utils.h"

namespace game {

struct AnalyticsSettings;
class GoogleAnalytics;

struct PromoServices {
  GlobalState& state;
  const engine::io::FileSystem& files;
  engine::net::Http& http;
  engine::system::DeviceInfo device;
  engine::system::WallClock wallClock;
  std::function<double()> clockMs;      // the engine's millisecond clock
  GoogleAnalytics* promoAnalytics;      // the `PromoAnalytics` instance; nothing: no hits
  const AnalyticsSettings& analytics;   // its tracking IDs
  ImageProbe imageReadable;             // can the image at this path be shown (Utils.h)
  InstalledAppTest installed;           // is the app with this package installed
  std::optional<std::string> urlBaseOverride;  // a tester's promotion server (--promo-url)
};

// Members are built in the order they are declared, each over the ones before it.
struct PromoPackage {
  explicit PromoPackage(PromoServices s)
      : reporter(s.promoAnalytics != nullptr ? std::make_unique<PromoAnalyticsReporter>(*s.promoAnalytics) : nullptr),
        log(s.device.preview),
        data(s.state, s.files, log),
        info(s.state, s.files, s.device, log, data),
        utils(s.files, std::move(s.imageReadable), s.state, log, reporter.get()),
        images(s.files, s.http, info, utils, s.state, log, reporter.get()),
        selection(s.state, info, images, log, std::move(s.installed)),
        loader(PromoLoader::Services{s.state, s.files, s.http, s.wallClock, std::move(s.clockMs), info, data, images,
                                     log, reporter.get(), s.analytics, kPromoConfigLimits,
                                     std::move(s.urlBaseOverride)}) {}

  std::unique_ptr<PromoAnalyticsReporter> reporter;
  PromoLog log;
  PromoData data;
  PromoInfo info;
  Utils utils;
  ImageCache images;
  PromoSelection selection;
  PromoLoader loader;
};

}  // namespace game
