#pragma once
// The game's process-wide record of settings and counters. The App owns the one
// instance; every module reads and writes it through the App.
//
// Saved fields (UserData writes them to "data.json" under the same names, `UUID` as
// "uuid") come first; an std::optional field that holds nothing is "not set" and is
// left out of the file. Runtime fields follow, grouped by the module that sets them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Group;
}

namespace game {

struct GlobalState {
  // ---- saved state ----
  std::vector<std::string> levels;            // the catalogue's six background paths
  bool rateApp = false;
  std::optional<int> gameMode = 6;
  std::optional<int> difficulty;              // not set by init; load takes 1 when absent
  int numberOfLaunches = 0;
  bool cviSetting = false;
  bool rewardSetting = true;
  bool musicSetting = true;
  bool soundSetting = true;
  double speedSetting = 0;
  double sizeSetting = 0.4;
  std::optional<std::string> audioLocale;
  nlohmann::json fillData = nlohmann::json::array();
  nlohmann::json drawData = nlohmann::json::array();
  nlohmann::json dinosCollected = nlohmann::json::array();
  int lastDino = 0;                           // dinosaur entry 1..24 of the last level, 0 before the first
  int lastDrop1 = 0;                          // drop slots 1..90 of its two items
  int lastDrop2 = 0;
  std::map<std::string, long long> dinoTrophies;  // icon name -> finds
  std::map<int, long long> dropTrophies;          // drop slot 1..90 -> finds
  int puzzlesCompleted = 0;
  long long appLaunchTimeStamp = 0;           // whole seconds of the first launch
  int sessions = 1;
  bool userConsent = false;
  std::string UUID;
  bool didEnterGameScene = false;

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

  // ---- catalogue switches ----
  std::string sceneToGoToOnPlayButton = "GameScene";
  bool showLoadingText = true;

  // ---- strings ----
  std::string currentLocaleShort = "en";

  // ---- game screen ----
  std::weak_ptr<engine::Group> group;
  std::weak_ptr<engine::Group> textGroup;

  // ---- menu, gate, settings ----
  bool reduceSize = false;
  std::function<void()> parentLockCallback;
  std::optional<bool> disableMenuMusic;
  std::optional<std::string> urlAppSamsung;
  std::optional<std::string> appleID;
  std::optional<bool> showSlidersOnSettingsMenu;

  // ---- cross-promotion defaults and configuration ----
  double fadeTime = 300;
  double promoSize = 90;
  std::string promoFont = "KGCorneroftheSky";
  double titleFontSize = 22;
  double iconSize = 80;
  double iconFontSize = 12;
  std::string imageDir = "Promo/Bundle/Images/";
  std::optional<bool> showMoreGamesScene;
  std::optional<nlohmann::json> urlBase;       // values straight from the configuration
  std::optional<nlohmann::json> configName;
  std::optional<nlohmann::json> iconsFolder;
  std::optional<nlohmann::json> backgroundsFolder;

  // ---- promotion data ("promodata.json") ----
  double promoLastGame = 0;
  nlohmann::json promoLastLaunch = 1;          // the number 1, a "DD" string, or the number 100
  std::optional<nlohmann::json> promoFrequency = nlohmann::json(1);
};

}  // namespace game
