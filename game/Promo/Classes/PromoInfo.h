#pragma once
// The promotion configuration in memory and every read of it: the cached dotted-path
// lookup, the section accessors, the server URLs and the main menu's rotation.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/system/DeviceInfo.h"
#include "game/Promo/Classes/PromoApp.h"
#include "game/Promo/Classes/PromoJson.h"
#include "game/Promo/Classes/PromoSections.h"
#include "game/Promo/Classes/PromoText.h"

namespace game {

struct GlobalState;
class PromoData;
class PromoLog;

class PromoInfo {
public:
  PromoInfo(GlobalState& state, const engine::io::FileSystem& files, engine::system::DeviceInfo device,
            const PromoLog& log, PromoData& data);

  // Applies the package's defaults, the first time only.
  void init();

  // Replaces the configuration whole. Paths already looked up keep their old values.
  void setConfig(Json config, PromoSource source = PromoSource::Downloaded);
  // Replaces the configuration and forgets every lookup made in the one before (after a
  // fallback nothing may still come from the copy that was given up).
  void replaceConfig(Json config, PromoSource source);
  const Json& config() const { return config_; }

  // The value under a dotted path ("mainmenu.heading"). A path found once answers
  // with that first value for the rest of the process.
  std::optional<Json> getValue(const std::string& path, std::optional<Json> fallback = std::nullopt);

  // The values the menu, the grid and the image cache read, each through the cached
  // lookup of its own path, and so at the moment it is first needed.
  // The heading over the promoted app and the grid for this device, if the configuration has
  // one for it (PromoText.h); `textLocale` is the language the game's own texts are in.
  std::optional<std::string> heading(const std::string& textLocale);
  // The ids of the More Games grid, when the configuration has a list of them.
  std::optional<Json> moreGamesApps();
  // The file name of the More Games background; empty for the solid colour.
  std::string moreGamesBackground();
  // The parts of a store link: the configuration's, or `fallback` where it names none.
  std::string googlePrefix(const std::string& fallback);
  std::string applePrefix(const std::string& fallback);
  std::string appleSuffix(const std::string& fallback);
  std::string amazonPrefix(const std::string& fallback);
  // The backgrounds the configuration names (menu, grid, thank-you), in that order.
  std::vector<std::string> backgroundNames();

  // These read the current configuration directly, never the lookup cache.
  std::optional<PromoApp> getAppInfo(const Json& id) const;
  std::optional<Json> getGlobalConfig(const std::string& key) const;
  std::optional<bool> getAppConfig(const std::string& key) const;

  std::string getConfigURL() const;
  std::string getIconsURL() const;
  std::string getBackgroundsURL() const;
  const std::filesystem::path& getCacheDirectory() const;

  // The main menu's rotation over "mainmenu.apps": moves on one place (wrapping) and
  // saves; false when there is no usable list.
  bool selectNextPromoGame();
  std::optional<Json> getCurrentPromoGameId();
  // Length of the rotation list; 0 when there is none.
  size_t rotationLength();

private:
  // A value found under a path, with the configuration it came from.
  struct CachedValue {
    Json value;
    PromoSource source;
  };
  // The cached lookup of getValue; null when the path leads nowhere.
  const CachedValue* lookup(const std::string& path);
  void readSections();
  const Json* rotationList();
  std::string text(const std::string& path, const std::string& fallback);

  GlobalState& state_;
  const engine::io::FileSystem& files_;
  engine::system::DeviceInfo device_;
  const PromoLog& log_;
  PromoData& data_;
  bool defaultsApplied_ = false;
  Json config_ = Json::object();
  PromoSource source_ = PromoSource::Downloaded;
  // config_'s sections that are read directly, read when it is taken up.
  std::optional<std::vector<PromoApp>> apps_;
  std::optional<PromoGlobalConfig> global_;
  std::optional<PromoAppFlags> flags_;
  std::map<std::string, CachedValue> lookupCache_;
};

// The first core value `config` lacks ("mainmenu.apps", "appconfig" or one of the five
// "globalconfig" values the loader reads), or nothing when it holds them all.
std::optional<std::string> missingCoreValue(const Json& config);

}  // namespace game
