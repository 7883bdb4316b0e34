#pragma once
// The game's process-wide record of settings and counters. The App owns the one
// instance; every module reads and writes it through the App.
//
// The saved fields come first (SavedFields); the promotion package's defaults and its
// data file follow, each group with its defaults written once, where the module that
// owns it sets it back to them. Runtime fields follow, grouped by the module that sets them.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Classes/SavedFields.h"
#include "game/Configs/BuildSettings.h"

namespace game {

// The cross-promotion package's defaults record: PromoInfo::init applies it once.
struct PromoDefaults {
  double fadeTime = 300;
  double promoSize = 90;
  std::string promoFont = "KGCorneroftheSky";
  double titleFontSize = 22;
  double iconSize = 80;
  double iconFontSize = 12;
  std::string imageDir = "Promo/Bundle/Images/";
  // The loader replaces these four with the configuration's values, as text, in the same
  // start-up step; nothing where the configuration has no value.
  std::optional<std::string> urlBase = std::string(settings::kPromoUrlBase);
  std::optional<std::string> configName = "index.php";
  std::optional<std::string> iconsFolder = "images/1/icons/";
  std::optional<std::string> backgroundsFolder = "images/1/backgrounds/";
};

// What "promodata.json" keeps: PromoData::init starts from these.
struct PromoDataFields {
  double promoLastGame = 0;
  nlohmann::json promoLastLaunch = 1;          // the number 1, a "DD" string, or the number 100
  std::optional<nlohmann::json> promoFrequency = nlohmann::json(1);
};

struct GlobalState : SavedFields, PromoDefaults, PromoDataFields {
  // ---- global defaults (their values come from CoreConfig at start-up) and start-up ----
  std::string urlAppAmazon;
  std::string googleAnalyticsTestID;
  std::string overlayImage;
  bool showSettingsButton = false;
  bool showCVISettingsButton = false;
  bool showDisableRewardsButton = false;
  bool hideFacebookButton = false;
  std::string Market = "google";
  std::string packageName;
  // In a web browser store links are opened as the stores' web pages, and on a device with
  // no store (a computer's browser) they lead to the maker's page or nowhere (start-up).
  bool webStoreLinks = false;
  bool noStoreOnDevice = false;

  // ---- catalogue switches (from GameConfig at start-up) ----
  std::string sceneToGoToOnPlayButton;
  bool showLoadingText = false;

  // ---- strings ----
  std::string currentLocaleShort = "en";

  // ---- menu, gate, settings ----
  bool reduceSize = false;
  std::optional<bool> disableMenuMusic;
  std::optional<std::string> urlAppSamsung;
  std::optional<std::string> appleID;
  std::optional<bool> showSlidersOnSettingsMenu;

  // ---- cross-promotion configuration ----
  std::optional<bool> showMoreGamesScene;
};

}  // namespace game
