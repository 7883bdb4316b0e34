#pragma once
// Brings the promotion configuration into memory at start-up (the cached copy, or the
// one shipped with the app when that is missing, damaged or incomplete), moves the
// main menu's rotation on, and decides by day of month whether to download a new copy.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/system/WallClock.h"
#include "game/Promo/Classes/PromoJson.h"
#include "game/Promo/Classes/PromoLimits.h"

namespace game {

struct AnalyticsSettings;
struct GlobalState;
class ImageCache;
class PromoData;
class PromoInfo;
class PromoLog;
class PromoReporter;

class PromoLoader {
public:
  static constexpr const char* kConfigFile = "promoConfig.json";
  static constexpr const char* kBundledConfig = "Promo/Bundle/promoConfig.json";
  // Where a download lands until it has been checked.
  static constexpr const char* kDownloadFile = "promoConfig.json.part";

  struct Services {
    GlobalState& state;
    const engine::io::FileSystem& files;
    engine::net::Http& http;
    engine::system::WallClock wallClock;
    std::function<double()> clockMs;  // the engine's millisecond clock
    PromoInfo& info;
    PromoData& data;
    ImageCache& images;
    const PromoLog& log;
    PromoReporter* reporter;  // nothing: no hits are sent
    const AnalyticsSettings& analytics;
    engine::net::HttpLimits configLimits = kPromoConfigLimits;
    // A tester's promotion server (--promo-url), used in place of the configuration's "urlBase".
    std::optional<std::string> urlBaseOverride;
  };

  explicit PromoLoader(Services services);

  // Once, at start-up, after the store, the package name and the saved state are known.
  void init();
  void setupPromo();
  void fetchConfigFile();
  bool load(const std::string& fileName, engine::io::Dir dir);
  // The main menu's poll: takes up the cached copy once a download has put it there.
  bool checkCachedfile();

  const std::string& today() const { return today_; }

private:
  // Reads the core values into the state; false when one is missing.
  bool readCoreValues();
  void onConfigDownloaded(const engine::net::HttpEvent& event);
  // Moves a good download over the cached copy; otherwise says what was wrong with it.
  std::optional<std::string> takeDownload();
  std::optional<Json> parseFile(const std::string& fileName, engine::io::Dir dir) const;

  Services s_;
  double startTime_ = 0;
  std::string today_;
  // No completion arrives after this loader is gone.
  engine::TaskScope downloads_;
};

}  // namespace game
