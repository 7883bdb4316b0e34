/*
 * Answers the game's questions about the promotion configuration in two ways. Dotted paths go
 * through a lookup cache that keeps the first value found, while app entries, global values and
 * flags come from sections re-read each time a configuration is taken up. The two can therefore
 * answer from different configurations until replaceConfig empties the cache. The rotation
 * combines the cached "mainmenu.apps" list with a position held in the shared state. The server
 * URLs are built from that state too, so the core values must have been read into it first.
 */
#include "game/Promo/Classes/PromoInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/net/Http.h"
#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/PromoBounds.h"
#include "game/Promo/Classes/PromoConfig.h"
#include "game/Promo/Classes/PromoData.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/PromoText.h"

namespace game {
namespace {

constexpr std::string_view kPromoInfoLabel = "PromoInfo";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A missing value and one of the wrong type count as empty, so callers may use the list's size and
// elements once this returns false.
bool isEmptyList(const Json* value) { return value == nullptr || !value->is_array() || value->empty(); }

}  // namespace

PromoInfo::PromoInfo(GlobalState& state, const engine::io::FileSystem& files, engine::system::DeviceInfo device,
                     const PromoLog& log, PromoData& data)
    : state_(state), files_(files), device_(std::move(device)), log_(log), data_(data) {}

void PromoInfo::init() {
  log_.promoprint(kPromoInfoLabel, "Initializing global config variables");
  if (defaultsApplied_) return;
  defaultsApplied_ = true;
  applyPromoDefaults(state_);
}

// The limits are applied before the sections are read, so both kinds of read see the same cut
// values. As the lookup cache stays, the rotation can still yield an id from the earlier list that
// getAppInfo no longer finds in the new one.
void PromoInfo::setConfig(Json config, PromoSource source) {
  config_ = boundPromoConfig(std::move(config), [this](const std::string& line) { log_.promoprint(kPromoInfoLabel, line); });
  source_ = source;
  readSections();
}

void PromoInfo::replaceConfig(Json config, PromoSource source) {
  config_ = std::move(config);
  source_ = source;
  readSections();
  // This also ends the life of any pointer that lookup or rotationList gave out earlier.
  lookupCache_.clear();
}

void PromoInfo::readSections() {
  apps_ = promoApps(config_);
  global_ = promoGlobalConfig(config_);
  flags_ = promoAppFlags(config_);
}

std::optional<std::string> missingCoreValue(const Json& config) {
  const Json* menu = member(config, "mainmenu");
  if (isEmptyList(menu == nullptr ? nullptr : member(*menu, "apps"))) return "mainmenu.apps";
  if (!promoAppFlags(config)) return "appconfig";
  const auto global = promoGlobalConfig(config);
  // Each key here must be one that find knows, since its result is dereferenced unchecked. The
  // order decides the answer: with both "icons" and "frequency" absent, "globalconfig.icons" is
  // returned.
  for (const char* key : {"urlBase", "configname", "icons", "backgrounds", "frequency"}) {
    if (!global || !*global->find(key)) return std::string("globalconfig.") + key;
  }
  return std::nullopt;
}

const PromoInfo::CachedValue* PromoInfo::lookup(const std::string& path) {
  if (const auto hit = lookupCache_.find(path); hit != lookupCache_.end()) return &hit->second;
  const Json* current = &config_;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    if (dot == std::string::npos) dot = path.size();
    // Empty segments are skipped, so "a..b" reads like "a.b" and an empty path gives the whole
    // configuration.
    if (dot > start) {
      current = member(*current, path.substr(start, dot - start));
      // A miss is not cached, so a later configuration can still supply the path.
      if (current == nullptr) return nullptr;
    }
    start = dot + 1;
  }
  // The value is copied together with its source, so it outlives a change of config_. Map entries
  // do not move, so the pointer holds until the cache is cleared.
  return &lookupCache_.emplace(path, CachedValue{*current, source_}).first->second;
}

std::optional<Json> PromoInfo::getValue(const std::string& path, std::optional<Json> fallback) {
  if (const CachedValue* found = lookup(path)) return found->value;
  return fallback;
}

std::string PromoInfo::text(const std::string& path, const std::string& fallback) {
  const auto value = getValue(path, Json(fallback));
  // A value of another type, such as a number, gives the fallback just as an absent one does.
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

std::optional<std::string> PromoInfo::heading(const std::string& textLocale) {
  const CachedValue* found = lookup("mainmenu.heading");
  if (found == nullptr) return std::nullopt;
  // The source stored with the heading is passed, not source_, which may already describe a newer
  // configuration.
  return promoTextFor(found->value, found->source, device_, textLocale);
}

std::optional<Json> PromoInfo::moreGamesApps() {
  auto apps = getValue("moregames.apps");
  // An empty array passes here, unlike in the rotation, where it counts as no list.
  if (!apps || !apps->is_array()) return std::nullopt;
  return apps;
}

std::string PromoInfo::moreGamesBackground() { return text("moregames.background", ""); }

std::string PromoInfo::googlePrefix(const std::string& fallback) { return text("moregames.googleprefix", fallback); }
std::string PromoInfo::applePrefix(const std::string& fallback) { return text("moregames.appleprefix", fallback); }
std::string PromoInfo::appleSuffix(const std::string& fallback) { return text("moregames.applesuffix", fallback); }
std::string PromoInfo::amazonPrefix(const std::string& fallback) { return text("moregames.amazonprefix", fallback); }

std::vector<std::string> PromoInfo::backgroundNames() {
  std::vector<std::string> names;
  for (const char* path : {"mainmenu.background", "moregames.background", "thankyou.background"}) {
    const auto name = getValue(path);
    // Names that are absent or not strings are skipped, so an index in the result does not tell
    // which screen a name belongs to.
    if (name && name->is_string()) names.push_back(name->get<std::string>());
  }
  return names;
}

std::optional<PromoApp> PromoInfo::getAppInfo(const Json& id) const {
  if (!apps_) {
    log_.promoprint(kPromoInfoLabel, "'apps' section not found or is empty in promo config file");
    return std::nullopt;
  }
  for (const PromoApp& app : *apps_) {
    // The number 12 does not match the string "12", and the first of several entries with the same
    // id wins.
    if (app.id && *app.id == id) return app;
  }
  log_.promoprint(kPromoInfoLabel, "App ID " + jsonText(id) + " not found or is empty in promo config file");
  return std::nullopt;
}

std::optional<Json> PromoInfo::getGlobalConfig(const std::string& key) const {
  if (!global_) {
    log_.promoprint(kPromoInfoLabel, "'globalconfig' section not found or is empty in promo config file");
    return std::nullopt;
  }
  const std::optional<Json>* value = global_->find(key);
  // An unknown key and a known key without a value both come back as nothing.
  return value != nullptr ? *value : std::nullopt;
}

std::optional<bool> PromoInfo::getAppConfig(const std::string& key) const {
  if (!flags_) {
    log_.promoprint(kPromoInfoLabel, "'appconfig' section not found or is empty in promo config file");
    return std::nullopt;
  }
  return flags_->find(key);
}

std::string PromoInfo::getConfigURL() const {
  using engine::net::urlEscape;
  // The preview environment always asks for English, whatever the computer prefers.
  const std::string language = device_.preview ? "en" : lowered(device_.language);
  // No separator is added between the base and the name, so the values must bring their own. Unset
  // parts become empty text.
  const std::string url = state_.urlBase.value_or("") + state_.configName.value_or("") + "?m=" + urlEscape(state_.Market) +
                          "&p=1&pn=" + urlEscape(state_.packageName) + "&l=" + urlEscape(language) +
                          "&ll=" + urlEscape(lowered(device_.locale));
  log_.promoprint(kPromoInfoLabel, "URL " + url);
  return url;
}

std::string PromoInfo::getIconsURL() const { return state_.urlBase.value_or("") + state_.iconsFolder.value_or("") + "/"; }

std::string PromoInfo::getBackgroundsURL() const {
  return state_.urlBase.value_or("") + state_.backgroundsFolder.value_or("") + "/";
}

const std::filesystem::path& PromoInfo::getCacheDirectory() const { return files_.dir(engine::io::Dir::Caches); }

const Json* PromoInfo::rotationList() {
  // Through the cached lookup: the list found first serves the whole process.
  const CachedValue* found = lookup("mainmenu.apps");
  return found == nullptr ? nullptr : &found->value;
}

size_t PromoInfo::rotationLength() {
  const Json* list = rotationList();
  return isEmptyList(list) ? 0 : list->size();
}

bool PromoInfo::selectNextPromoGame() {
  state_.promoLastGame += 1;
  const Json* list = rotationList();
  if (isEmptyList(list)) {
    log_.promoprint(kPromoInfoLabel, "'mainmenu' section not found or is empty in promo config file");
    return false;
  }
  // Positions count from 1: in a list of three, 3 becomes 4 here and wraps to 1.
  if (state_.promoLastGame > static_cast<double>(list->size())) state_.promoLastGame = 1;
  data_.save();
  return true;
}

std::optional<Json> PromoInfo::getCurrentPromoGameId() {
  const Json* list = rotationList();
  if (isEmptyList(list)) {
    log_.promoprint(kPromoInfoLabel, "'mainmenu' section not found or is empty in promo config file");
    return std::nullopt;
  }
  const double position = state_.promoLastGame;
  // The position can come from a saved file and the list may have changed length, so fractions and
  // values out of range are turned away before the cast. Position 3 of 5 reads index 2.
  if (position < 1 || position > static_cast<double>(list->size()) || std::floor(position) != position) {
    return std::nullopt;
  }
  return (*list)[static_cast<size_t>(position) - 1];
}

}  // namespace game
