#include "game/Promo/Classes/PromoLoader.h"

#include <cmath>
#include <cstdio>

#include "engine/io/Json.h"
#include "game/Classes/GlobalState.h"
#include "game/Libs/GoogleAnalytics/AnalyticsSettings.h"
#include "game/Promo/Classes/ImageCache.h"
#include "game/Promo/Classes/PromoData.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/PromoReporter.h"
#include "game/Configs/BuildSettings.h"

namespace game {
namespace {

constexpr std::string_view kPromoLoaderLabel = "PromoLoader";

std::string twoDigits(int day) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", day);
  return text;
}

std::string textOf(const std::optional<Json>& value) { return value ? jsonText(*value) : std::string("nil"); }

// The server's layout goes into addresses as text, whatever JSON type the configuration used.
std::optional<std::string> addressPart(const std::optional<Json>& value) {
  if (!value) return std::nullopt;
  return jsonText(*value);
}

}  // namespace

PromoLoader::PromoLoader(Services services) : s_(std::move(services)) {}

void PromoLoader::init() {
  startTime_ = s_.clockMs();
  s_.log.promoprint(kPromoLoaderLabel, "Google Analytics enabled: " + s_.analytics.promoGaID);
  if (s_.reporter != nullptr) {
    GoogleAnalyticsOptions options;
    options.isLive = true;
    options.testTrackingID = s_.analytics.gaTestID;
    options.productionTrackingID = s_.analytics.promoGaID;
    options.clientID = s_.state.UUID;
    options.debug = false;
    options.appVersion = std::string(settings::kPromoAnalyticsVersion);
    options.appID = s_.state.packageName;
    s_.reporter->start(options);
  }

  if (load(kConfigFile, engine::io::Dir::Caches)) {
    s_.log.promoprint(kPromoLoaderLabel, "Loaded JSON from CACHE");
  } else {
    load(kBundledConfig, engine::io::Dir::Resources);
    s_.log.promoprint(kPromoLoaderLabel, "Loaded JSON from BUNDLE");
  }
  s_.data.init();
  s_.info.init();

  const bool advanced = s_.info.selectNextPromoGame();
  const bool complete = readCoreValues();
  if (!advanced || !complete) {
    if (s_.reporter != nullptr) s_.reporter->exception("Core vars missing in remote config, using bundle");
    s_.log.promoprint(kPromoLoaderLabel, "* Error extracting core vars, reloading JSON from BUNDLE");
    // Every lookup reads the bundled copy from here on, the rotation list included.
    if (auto bundled = parseFile(kBundledConfig, engine::io::Dir::Resources)) {
      s_.info.replaceConfig(std::move(*bundled), PromoSource::Bundled);
    }
    // Forces the refresh below to download a replacement at once.
    s_.state.promoLastLaunch = 100;
    s_.info.selectNextPromoGame();
    readCoreValues();
  }
  // The refresh interval just read is kept now, with the rotation, rather than by the menu's
  // next save: that one runs as the menu hands over to the next screen.
  s_.data.save();
  setupPromo();
}

bool PromoLoader::readCoreValues() {
  GlobalState& st = s_.state;
  // Nothing reads the "thankyou" flag; "moregames" stands for the section's presence.
  st.showMoreGamesScene = s_.info.getAppConfig("moregames");
  st.urlBase = addressPart(s_.info.getGlobalConfig("urlBase"));
  st.configName = addressPart(s_.info.getGlobalConfig("configname"));
  st.iconsFolder = addressPart(s_.info.getGlobalConfig("icons"));
  st.backgroundsFolder = addressPart(s_.info.getGlobalConfig("backgrounds"));
  st.promoFrequency = s_.info.getGlobalConfig("frequency");
  const bool complete = st.showMoreGamesScene && st.urlBase && st.configName &&
                        st.iconsFolder && st.backgroundsFolder && st.promoFrequency;
  if (s_.urlBaseOverride) st.urlBase = *s_.urlBaseOverride;
  return complete;
}

void PromoLoader::setupPromo() {
  today_ = twoDigits(s_.wallClock.dayOfMonth());
  s_.log.promoprint(kPromoLoaderLabel, "Setting up promo system");
  s_.log.promoprint(kPromoLoaderLabel, "Today: " + today_ + ", lastLaunch: " + jsonText(s_.state.promoLastLaunch) +
                                ", frequency: " + textOf(s_.state.promoFrequency));
  const auto lastLaunch = jsonNumber(s_.state.promoLastLaunch);
  const auto frequency = s_.state.promoFrequency ? jsonNumber(*s_.state.promoFrequency) : std::nullopt;
  // Only the day of the month counts: a smaller day than the stored one means a new month.
  // Values that are no numbers cannot be judged, so they count as out of date.
  bool outOfDate = true;
  if (lastLaunch && frequency) {
    const double d = s_.wallClock.dayOfMonth() - *lastLaunch;
    outOfDate = *frequency <= d || d < 0;
  }
  if (outOfDate) {
    s_.log.promoprint(kPromoLoaderLabel, "> Promo config out of date");
    s_.log.promoprint(kPromoLoaderLabel, ">> Fetching remote JSON");
    fetchConfigFile();
  } else {
    s_.log.promoprint(kPromoLoaderLabel, "> Promo config up to date");
    s_.images.fetchImages();
  }
}

void PromoLoader::fetchConfigFile() {
  // Downloaded beside the cached copy, which it replaces only once it has been checked. The
  // service writes the file only for a 2xx status, so an error page never even gets there.
  downloads_.add(s_.http.download(s_.info.getConfigURL(), s_.files.path(engine::io::Dir::Caches, kDownloadFile),
                                  true, s_.configLimits,
                                  [this](const engine::net::HttpEvent& event) { onConfigDownloaded(event); }));
}

void PromoLoader::onConfigDownloaded(const engine::net::HttpEvent& event) {
  if (event.phase != engine::net::HttpEvent::Phase::Ended) return;
  if (event.isError) {
    s_.log.promoprint(kPromoLoaderLabel, "Network error - download failed");
    if (s_.reporter != nullptr) s_.reporter->exception("Failed to get remote config: " + event.errorText);
    return;
  }
  if (event.status >= 200 && event.status <= 299) {
    if (const auto fault = takeDownload()) {
      // A page that is no configuration (a portal's HTML, a cut-off file) keeps the cached
      // copy and counts as a failed download: the next start tries again.
      s_.log.promoprint(kPromoLoaderLabel, "Downloaded config rejected (" + *fault + "), keeping the cached copy");
      s_.log.promoprint(kPromoLoaderLabel, "Network error - download failed");
      if (s_.reporter != nullptr) s_.reporter->exception("Failed to get remote config: " + *fault);
      return;
    }
  }
  s_.log.promoprint(kPromoLoaderLabel, "Config file downloaded");
  s_.state.promoLastLaunch = today_;
  // Kept at once: quitting from the menu, or a download that ends after Play, keeps the day.
  s_.data.save();
  s_.images.fetchImages();
  // The collection protocol takes whole numbers.
  const double latency = std::round(s_.clockMs() - startTime_);
  if (s_.reporter != nullptr) s_.reporter->event("Statistics", "ConfigLatency", std::string(), latency);
}

std::optional<std::string> PromoLoader::takeDownload() {
  const engine::io::Dir caches = engine::io::Dir::Caches;
  const auto text = s_.files.read(caches, kDownloadFile);
  std::optional<std::string> fault;
  if (!text) {
    fault = "nothing was written";
  } else if (const auto parsed = engine::io::parseJson(*text); !parsed) {
    fault = "not JSON";
  } else if (const auto missing = missingCoreValue(*parsed)) {
    fault = "no " + *missing;
  } else if (!s_.files.write(caches, kConfigFile, *text)) {
    fault = "cannot write " + std::string(kConfigFile);
  }
  s_.files.remove(caches, kDownloadFile);
  return fault;
}

std::optional<Json> PromoLoader::parseFile(const std::string& fileName, engine::io::Dir dir) const {
  // More than a download may bring is no configuration, whoever left it there.
  if (const auto bytes = s_.files.size(dir, fileName); bytes && *bytes > kPromoConfigLimits.maxBytes) {
    s_.log.promoprint(kPromoLoaderLabel, "* " + fileName + " is larger than " + std::to_string(kPromoConfigLimits.maxBytes) +
                                  " bytes, not read");
    return std::nullopt;
  }
  const auto text = s_.files.read(dir, fileName);
  if (!text) return std::nullopt;
  auto parsed = engine::io::parseJson(*text);
  if (!parsed) s_.log.promoprint(kPromoLoaderLabel, "* Error parsing JSON");
  return parsed;
}

bool PromoLoader::load(const std::string& fileName, engine::io::Dir dir) {
  auto parsed = parseFile(fileName, dir);
  if (!parsed) return false;
  // The caches folder holds only what a download brought.
  s_.info.setConfig(std::move(*parsed), dir == engine::io::Dir::Resources ? PromoSource::Bundled : PromoSource::Downloaded);
  return true;
}

bool PromoLoader::checkCachedfile() { return load(kConfigFile, engine::io::Dir::Caches); }

}  // namespace game
