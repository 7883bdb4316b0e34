#include "game/Classes/UserData.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Backups.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Persistence.h"
#include "engine/system/WallClock.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/SavedState.h"
#include "game/Classes/UuidGenerator.h"
#include "game/Configs/GameConfig.h"

namespace game {

using engine::io::Dir;

namespace {

long long wholeSeconds(const engine::system::WallClock& clock) {
  return static_cast<long long>(std::floor(clock.nowSeconds()));
}

bool hasFinds(const SavedFields& state) {
  const auto counted = [](const auto& entry) { return entry.second > 0; };
  return std::any_of(state.dinoTrophies.begin(), state.dinoTrophies.end(), counted) ||
         std::any_of(state.dropTrophies.begin(), state.dropTrophies.end(), counted);
}

}  // namespace

UserData::UserData(GlobalState& state, const engine::io::FileSystem& files, const GameConfig& catalogue,
                   const engine::system::WallClock& clock, UuidGenerator& uuids)
    : state_(state), files_(files), catalogue_(catalogue), clock_(clock), uuids_(uuids) {}

void UserData::init() {
  // Assigns only the SavedFields part, so whatever else the global state holds is untouched.
  static_cast<SavedFields&>(state_) = SavedFields{};
  state_.levels = catalogue_.levels;
  state_.appLaunchTimeStamp = wholeSeconds(clock_);
  // Must come before load, since a file without a "uuid" key keeps the id already in the state.
  state_.UUID = uuids_.next();
  load();
}

void UserData::load() {
  namespace fs = std::filesystem;
  const fs::path path = files_.path(Dir::Documents, kFileName);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    save();
    return;
  }
  // The size is checked before reading, so an oversized file is never pulled into memory; exactly
  // kMaxFileBytes still passes. An error here ends in the "not readable" branch below.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) {
    keepBackup(true, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return;
  }
  // A file that is there but cannot be read is moved aside too: the next save would
  // otherwise replace the collection in it with the defaults.
  auto text = ec ? std::nullopt : files_.read(Dir::Documents, kFileName);
  if (!text) {
    keepBackup(true, "not readable");
    return;
  }
  auto saved = engine::io::parseJson(*text);
  if (!saved || !saved->is_object()) {
    keepBackup(true, saved ? "not an object" : "not valid JSON");
    return;
  }
  const int dropped =
      applySavedState(*saved, {catalogue_.levels, catalogue_.gameMode, wholeSeconds(clock_)}, state_);
  // The next save leaves the dropped values out: the file as it stood is copied aside first.
  if (dropped > 0) keepBackup(false, "a value was dropped");
}

// Moving clears the name for a fresh file; copying leaves the original in place until the next
// save replaces it.
void UserData::keepBackup(bool move, const std::string& why) {
  const auto mode = move ? engine::io::BackupMode::Move : engine::io::BackupMode::Copy;
  const auto kept = engine::io::keepNumberedBackup(files_.dir(Dir::Documents), kFileName, kBadFilePrefix,
                                                   kBackupsKept, mode);
  std::string line = "data.json: " + why;
  if (move) line += "; defaults used";
  line += kept ? ", the file is kept as " + *kept : ", the file could not be kept aside";
  engine::logLine(line);
}

bool UserData::save() {
  // Invalid UTF-8 that reached a text field is replaced rather than stopping the write.
  std::string text = savedStateJson(state_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  errno = 0;
  if (files_.write(Dir::Documents, kFileName, text)) {
    if (saveFailing_) engine::logLine("data.json saved again");
    saveFailing_ = false;
    // Once the child has found something, the collection is worth asking the browser to keep.
    if (hasFinds(state_)) engine::io::askForLastingStorage();
    return true;
  }
  const int error = errno;
  if (!saveFailing_) {
    engine::logLine(std::string("data.json could not be written (") + (error ? std::strerror(error) : "unknown error") +
                    "); the collection stays in memory and every later save tries again");
  }
  saveFailing_ = true;
  if (!failureTold_ && onSaveFailure_) {
    failureTold_ = true;
    onSaveFailure_();
  }
  return false;
}

void UserData::reset() {
  // Only the file goes: the fields in memory stay as they are, and a later save writes them out
  // again.
  if (files_.remove(Dir::Documents, kFileName)) engine::logLine("file remove");
}

}  // namespace game
