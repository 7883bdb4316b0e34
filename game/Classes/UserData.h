#pragma once
// Keeps the player's settings, counters and collections across launches in
// "data.json" in the documents directory. The live values are GlobalState's fields;
// this module gives them their defaults, lays the file over them and writes them back.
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
  // A file that could not be read back is kept under this name, so it can be recovered.
  static constexpr std::string_view kBadFileName = "data.json.bad";

  UserData(GlobalState& state, const engine::io::FileSystem& files, const GameConfig& catalogue,
           const engine::system::WallClock& clock, UuidGenerator& uuids);

  // Every saved field to its default with a fresh UUID, then load.
  void init();
  // Lays "data.json" over the fields; creates it from them when there is none.
  void load();
  // Writes the whole record atomically; a documents directory that cannot be written
  // leaves the state in memory, unreported.
  void save();
  // Deletes "data.json".
  void reset();

private:
  GlobalState& state_;
  const engine::io::FileSystem& files_;
  const GameConfig& catalogue_;
  const engine::system::WallClock& clock_;
  UuidGenerator& uuids_;
};

}  // namespace game
