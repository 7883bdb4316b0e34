#pragma once
// The fields of GlobalState that "data.json" keeps (UserData writes them under the same
// names, `UUID` as "uuid"), each with the default init gives it. An std::optional field
// that holds nothing is "not set" and is left out of the file.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct SavedFields {
  std::vector<std::string> levels;            // init: the catalogue's six background paths
  bool rateApp = false;
  std::optional<int> gameMode = 6;
  std::optional<int> difficulty;              // load takes 1 when absent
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
  long long appLaunchTimeStamp = 0;           // init: whole seconds of the wall clock
  int sessions = 1;
  bool userConsent = false;
  std::string UUID;                           // init: a fresh id
  bool didEnterGameScene = false;
};

}  // namespace game
