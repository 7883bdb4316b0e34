#pragma once
// The engine's command-line flags (see Program.h), parsed without side effects.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/DeviceInfo.h"
#include "engine/system/WallClock.h"

namespace engine {

struct ProgramOptions {
  bool headless = false;
  std::optional<std::string> script;  // "-" is standard input
  std::optional<uint32_t> seed;
  std::optional<std::filesystem::path> dataDir, cacheDir, resources;
  system::DeviceInfo device;
  bool localeGiven = false;
  std::optional<system::Date> today;
  int windowWidth = 0, windowHeight = 0;
  std::string installed;  // comma-separated package names
};

using GameFlagParser = std::function<int(const std::vector<std::string>& args, size_t i)>;

// args[0] is the program. Unknown flags go to `gameFlag`; nothing when a flag is unknown to
// both or has a bad value (`error` says which and why).
std::optional<ProgramOptions> parseProgramArgs(const std::vector<std::string>& args, const GameFlagParser& gameFlag,
                                               std::string* error);

// "WxH" with both positive; nothing otherwise.
std::optional<std::pair<int, int>> parseSize(const std::string& text);

// Documents and caches directories from the environment ($XDG_DATA_HOME / $XDG_CACHE_HOME,
// else ~/.local/share and ~/.cache), with "quarrytale" appended.
std::filesystem::path defaultDocumentsDir(const std::function<const char*(const char*)>& getenv);
std::filesystem::path defaultCachesDir(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
