/*
 * Resolves promotion image names to the directory each can be loaded from, and downloads those
 * found in neither place. The prefetch passes icons and backgrounds through check, which either
 * records a location at once or starts a download that ends in onDownloaded. Screens go through
 * findImage, which searches the same two places but starts no download. These paths all write to
 * one map, locations_, which getImagePath reads without looking at the disk and from which discard
 * removes entries. The caches directory is searched first, so a cached copy wins over a bundled
 * one of the same name.
 */
#include "game/Promo/Classes/ImageCache.h"

#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/PromoReporter.h"
#include "game/Promo/Classes/Utils.h"

namespace game {
namespace {

constexpr std::string_view kImageCacheLabel = "ImageCache";

}  // namespace

// Apart from the limits, the arguments are kept as references or a pointer, so those objects must
// outlive the cache. Only `reporter` may be null; it is tested before each use.
ImageCache::ImageCache(const engine::io::FileSystem& files, engine::net::Http& http, PromoInfo& info,
                       const Utils& utils, const GlobalState& state, const PromoLog& log, PromoReporter* reporter,
                       engine::net::HttpLimits limits)
    : files_(files),
      http_(http),
      info_(info),
      utils_(utils),
      state_(state),
      log_(log),
      reporter_(reporter),
      limits_(limits) {}

void ImageCache::fetchImages() {
  const auto apps = info_.moreGamesApps();
  if (!apps) {
    log_.promoprint(kImageCacheLabel, "'moregames' section not found in promo config file");
    return;
  }
  // A bad entry is logged and skipped, so one broken id does not stop the icons after it.
  for (const Json& id : *apps) {
    const auto entry = info_.getAppInfo(id);
    if (!entry) {
      log_.promoprint(kImageCacheLabel, "No app info for id '" + jsonText(id) + "'");
      continue;
    }
    if (!entry->icon.is_string()) {
      log_.promoprint(kImageCacheLabel, "App id '" + jsonText(id) + "' has no icon");
      continue;
    }
    check(entry->icon.get<std::string>());
  }
  for (const std::string& background : info_.backgroundNames()) check(background);
}

void ImageCache::check(const std::string& name) {
  // The name becomes a file in the caches directory: one plain component or nothing.
  if (!engine::io::isPlainFileName(name)) {
    log_.promoprint(kImageCacheLabel, "Image name '" + name + "' is not a plain file name, skipped");
    return;
  }
  if (utils_.fileExists(name, engine::io::Dir::Caches)) {
    setImagePath(name, engine::io::Dir::Caches);
    log_.promoprint(kImageCacheLabel, "Cache HIT '" + name);
    return;
  }
  // The map key stays the bare name: an entry marked Resources stands for imageDir + name.
  if (utils_.androidImageFileExists(state_.imageDir + name)) {
    setImagePath(name, engine::io::Dir::Resources);
    log_.promoprint(kImageCacheLabel, "Bundle HIT '" + name);
    return;
  }
  const std::string base = info_.getIconsURL();
  log_.promoprint(kImageCacheLabel, "Cache MISS, Bundle MISS for '" + name + "', downloading");
  log_.promoprint(kImageCacheLabel, "Downloading " + name + " from URL base " + base);
  // Only the URL gets the escaped name; the file keeps the raw one, which is what onDownloaded
  // looks for. Nothing is put between base and name, so the base must bring its own separator.
  downloads_.add(http_.download(base + engine::net::urlEscape(name), files_.path(engine::io::Dir::Caches, name),
                                true, limits_,
                                [this, name](const engine::net::HttpEvent& event) { onDownloaded(name, event); }));
}

void ImageCache::onDownloaded(const std::string& name, const engine::net::HttpEvent& event) {
  if (event.phase != engine::net::HttpEvent::Phase::Ended) return;
  if (event.status == 404) {
    if (reporter_ != nullptr) reporter_->exception("Network error - download failed for image " + name);
    log_.promoprint(kImageCacheLabel, "Network error - download failed for '" + name + "'");
    return;
  }
  if (reporter_ != nullptr) reporter_->event("Images", "Download", name, std::nullopt);
  // The map changes only if the file is really there; otherwise it stays as it was.
  if (utils_.fileExists(name, engine::io::Dir::Caches)) {
    setImagePath(name, engine::io::Dir::Caches);
    log_.promoprint(kImageCacheLabel, name + "' downloaded");
  } else {
    log_.promoprint(kImageCacheLabel, "downloaded image '" + name + "' not found");
  }
}

void ImageCache::discard(const std::string& name) {
  if (!engine::io::isPlainFileName(name)) return;
  // An entry pointing at the resources survives, because only the cached file is deleted below.
  if (const auto it = locations_.find(name); it != locations_.end() && it->second == engine::io::Dir::Caches) {
    locations_.erase(it);
  }
  if (files_.remove(engine::io::Dir::Caches, name)) {
    log_.promoprint(kImageCacheLabel, "Cached image '" + name + "' does not decode, removed; fetched again at the next refresh");
  }
}

std::optional<engine::io::Dir> ImageCache::getImagePath(const std::string& name) const {
  const auto it = locations_.find(name);
  if (it == locations_.end()) return std::nullopt;
  return it->second;
}

// A later find replaces the earlier one, so a name can move from Resources to Caches.
void ImageCache::setImagePath(const std::string& name, engine::io::Dir dir) { locations_[name] = dir; }

void ImageCache::setPlaceHolder(const std::string& name, const std::string& image) { placeholders_[name] = image; }

std::optional<engine::io::Dir> ImageCache::findImage(const Json& name) {
  // The type test comes first because the name is read as a string only if it is one.
  if (!name.is_string() || !engine::io::isPlainFileName(name.get<std::string>())) {
    log_.promoprint(kImageCacheLabel, "Image name '" + jsonText(name) + "' is not a plain file name, skipped");
    return std::nullopt;
  }
  const std::string file = name.get<std::string>();
  if (utils_.fileExists(file, engine::io::Dir::Caches)) {
    setImagePath(file, engine::io::Dir::Caches);
    log_.promoprint(kImageCacheLabel, "Found " + file + " in cache dir");
    return engine::io::Dir::Caches;
  }
  if (utils_.androidImageFileExists(state_.imageDir + file)) {
    setImagePath(file, engine::io::Dir::Resources);
    log_.promoprint(kImageCacheLabel, "Found " + file + " in resource dir");
    return engine::io::Dir::Resources;
  }
  return std::nullopt;
}

}  // namespace game
