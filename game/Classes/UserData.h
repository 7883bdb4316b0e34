#pragma once
// Keeps the player's settings, counters and collections across launches in
// "data.json" in the documents directory. The live values are GlobalState's fields;
// this module gives them their defaults, lays the file over them and writes them back.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine::io {
class FileSystem;
}
namespace engine::system {
class WallClock;
}

namespace game {

struct GlobalState;
class GameConfig;
class UuidGenerator;

class UserData {
public:
  static constexpr std::string_view kFileName = "data.json";
  // A file that could not be read back, or from which a value was dropped, is kept as
  // "data.json.bad.N" (the newest has the highest N), so its collection can be recovered.
  static constexpr std::string_view kBadFilePrefix = "data.json.bad.";
  static constexpr int kBackupsKept = 5;
  // A real record is a few kilobytes; a bigger file is treated as damaged, unread.
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  UserData(GlobalState& state, const engine::io::FileSystem& files, const GameConfig& catalogue,
           const engine::system::WallClock& clock, UuidGenerator& uuids);

  // Every saved field to its default with a fresh UUID, then load.
  void init();
  // Lays "data.json" over the fields; creates it from them when there is none.
  void load();
  // Writes the whole record atomically. When that fails the state stays in memory (every
  // later save tries again), the first failure of a run of them is logged, and the first
  // of the session calls the failure listener. False when the file was not written.
  bool save();
  // Deletes "data.json".
  void reset();

  // Told once per session that the collection cannot be saved.
  void setSaveFailureListener(std::function<void()> listener) { onSaveFailure_ = std::move(listener); }
  bool saveFailing() const { return saveFailing_; }

private:
  void keepBackup(bool move, const std::string& why);

  GlobalState& state_;
  const engine::io::FileSystem& files_;
  const GameConfig& catalogue_;
  const engine::system::WallClock& clock_;
  UuidGenerator& uuids_;
  std::function<void()> onSaveFailure_;
  bool saveFailing_ = false;
  bool failureTold_ = false;
};

}  // namespace game
