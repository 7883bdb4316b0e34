#pragma once
// Where each promotion image can be shown from (the caches directory, where downloads
// land under their own names, or the app's resources under `imageDir`), the prefetch of
// the More Games icons and the backgrounds, and the download of whatever is in neither place.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "game/Promo/Classes/PromoJson.h"
#include "game/Promo/Classes/PromoLimits.h"

namespace game {

struct GlobalState;
class PromoInfo;
class PromoLog;
class PromoReporter;
class Utils;

class ImageCache {
public:
  static constexpr const char* kPlaceholderIcon = "defaulticon.png";

  ImageCache(const engine::io::FileSystem& files, engine::net::Http& http, PromoInfo& info, const Utils& utils,
             const GlobalState& state, const PromoLog& log, PromoReporter* reporter,
             engine::net::HttpLimits limits = kPromoImageLimits);

  // Every icon of the More Games list, then the three backgrounds.
  void fetchImages();
  // Finds the image in the caches directory or the resources, or starts its download.
  void check(const std::string& name);

  // A cached picture a screen could not decode (an error page, an empty or cut-off file, a
  // picture over the limits): removed from the caches directory and from the map, so every
  // screen shows the placeholder, and fetched again by the next prefetch.
  void discard(const std::string& name);

  std::optional<engine::io::Dir> getImagePath(const std::string& name) const;
  void setImagePath(const std::string& name, engine::io::Dir dir);
  void setPlaceHolder(const std::string& name, const std::string& image);

  // The screens' search: the caches directory, then the resources. Records and logs
  // "Found ..." where found; nothing (and no record) when the image is in neither place
  // or its name is not a plain file name.
  std::optional<engine::io::Dir> findImage(const Json& name);

private:
  void onDownloaded(const std::string& name, const engine::net::HttpEvent& event);

  const engine::io::FileSystem& files_;
  engine::net::Http& http_;
  PromoInfo& info_;
  const Utils& utils_;
  const GlobalState& state_;
  const PromoLog& log_;
  PromoReporter* reporter_;
  engine::net::HttpLimits limits_;
  std::map<std::string, engine::io::Dir> locations_;
  std::map<std::string, std::string> placeholders_;
  // No completion arrives after this cache is gone.
  engine::TaskScope downloads_;
};

}  // namespace game
