#include "game/Classes/UserData.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/system/WallClock.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/SavedState.h"
#include "game/Classes/UuidGenerator.h"
#include "game/Configs/GameConfig.h"

namespace game {

using engine::io::Dir;

UserData::UserData(GlobalState& state, const engine::io::FileSystem& files, const GameConfig& catalogue,
                   const engine::system::WallClock& clock, UuidGenerator& uuids)
    : state_(state), files_(files), catalogue_(catalogue), clock_(clock), uuids_(uuids) {}

void UserData::init() {
  GlobalState& s = state_;
  s.levels = catalogue_.levels;
  s.rateApp = false;
  s.gameMode = 6;
  s.difficulty.reset();
  s.numberOfLaunches = 0;
  s.cviSetting = false;
  s.rewardSetting = true;
  s.musicSetting = true;
  s.soundSetting = true;
  s.speedSetting = 0;
  s.sizeSetting = 0.4;
  s.audioLocale.reset();
  s.fillData = nlohmann::json::array();
  s.drawData = nlohmann::json::array();
  s.dinosCollected = nlohmann::json::array();
  s.lastDino = 0;
  s.lastDrop1 = 0;
  s.lastDrop2 = 0;
  s.dinoTrophies.clear();
  s.dropTrophies.clear();
  s.puzzlesCompleted = 0;
  s.appLaunchTimeStamp = std::floor(clock_.nowSeconds());
  s.sessions = 1;
  s.userConsent = false;
  s.UUID = uuids_.next();
  s.didEnterGameScene = false;
  load();
}

void UserData::load() {
  auto text = files_.read(Dir::Documents, kFileName);
  if (!text) {
    save();
    return;
  }
  auto saved = engine::io::parseJson(*text);
  if (saved && saved->is_object()) {
    applySavedState(*saved, {catalogue_.levels, catalogue_.gameMode, std::floor(clock_.nowSeconds())}, state_);
    return;
  }
  // Damaged content: the defaults stay, and the file is moved aside before the next
  // write replaces it, so the collection in it can still be recovered by hand.
  std::error_code ec;
  std::filesystem::rename(files_.path(Dir::Documents, kFileName), files_.path(Dir::Documents, kBadFileName), ec);
  engine::logLine(std::string("data.json could not be read (") + (saved ? "not an object" : "not valid JSON") +
                  "); defaults used" + (ec ? "" : ", the file is kept as data.json.bad"));
}

void UserData::save() {
  // Invalid UTF-8 that reached a text field is replaced rather than stopping the write.
  std::string text = savedStateJson(state_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  files_.write(Dir::Documents, kFileName, text);
}

void UserData::reset() {
  if (files_.remove(Dir::Documents, kFileName)) engine::logLine("file remove");
}

}  // namespace game
