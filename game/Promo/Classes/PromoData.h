#pragma once
// The promotion package's three counters, kept in "promodata.json" in the documents
// directory: the rotation position, the day of the last download and the refresh interval.
#include <optional>
#include <string>

#include "engine/io/Files.h"

namespace game {

struct GlobalState;
class PromoLog;

class PromoData {
public:
  static constexpr const char* kFileName = "promodata.json";
  // Three counters take a few dozen bytes; a bigger file is treated as damaged.
  static constexpr unsigned long kMaxFileBytes = 64 * 1024;

  PromoData(GlobalState& state, const engine::io::FileSystem& files, const PromoLog& log);

  // Resets the counters to their defaults, then reads the file over them.
  void init();
  // A missing file is created with the current values; a damaged one is left alone.
  void load();
  // Writes the counters, unless the file already holds exactly these bytes (as this object last
  // read or wrote them): a whole-file write is flushed to the disk, which can take a busy disk
  // hundreds of milliseconds, and the menu saves on every exit.
  void save();

private:
  GlobalState& state_;
  const engine::io::FileSystem& files_;
  const PromoLog& log_;
  std::optional<std::string> onDisk_;  // the file's text as last read or written here
};

}  // namespace game
