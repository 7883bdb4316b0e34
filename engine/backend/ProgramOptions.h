#pragma once
// The engine's command-line flags (see Program.h), parsed without side effects.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/ContentArea.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/UrlOpener.h"
#include "engine/system/WallClock.h"

namespace engine {

struct ProgramOptions {
  bool headless = false;
  std::optional<std::string> script;  // "-" is standard input
  std::optional<uint32_t> seed;
  std::optional<std::filesystem::path> dataDir, cacheDir, resources;
  std::optional<std::filesystem::path> recordAudio;  // headless: the run's mix, as a WAV file
  system::DeviceInfo device;
  bool localeGiven = false;
  bool storeGiven = false;
  std::optional<system::Date> today;
  int windowWidth = 0, windowHeight = 0;
  Insets safeInsets;      // --safe-area: what the device covers of the window, in pixels
  std::string installed;  // comma-separated package names
  // --late-resources: resource files the driver lays into the resources folder on `arrive`,
  // as the browser does with the packages it fetches after the first frame.
  std::optional<std::filesystem::path> lateResources;
};

using GameFlagParser = std::function<int(const std::vector<std::string>& args, size_t i)>;

// What the engine knows of the program only because the program says so.
struct ProgramIdentity {
  std::string appName;              // the device's app name: window title, user agent, rating pop-up
  std::string dataFolder;           // the documents and caches folders' name (see below)
  std::vector<std::string> stores;  // what --store accepts besides "none"
  system::RatingStore ratingStore;  // the store of the rating pop-up
  std::vector<std::string> appSchemes;  // the apps' address schemes it opens (its stores')
};

// args[0] is the program. Unknown flags go to `gameFlag`; nothing when a flag is unknown to
// both or has a bad value (`error` says which and why). --store takes one of `stores` or none.
std::optional<ProgramOptions> parseProgramArgs(const std::vector<std::string>& args,
                                               const std::vector<std::string>& stores, const GameFlagParser& gameFlag,
                                               std::string* error);

// "WxH" with both positive; nothing otherwise.
std::optional<std::pair<int, int>> parseSize(const std::string& text);
// "LEFT,TOP,RIGHT,BOTTOM" in pixels, none negative; nothing otherwise.
std::optional<Insets> parseInsets(const std::string& text);

// Documents and caches directories from the environment ($XDG_DATA_HOME / $XDG_CACHE_HOME,
// else ~/.local/share and ~/.cache), with the program's `folder` appended.
std::filesystem::path defaultDocumentsDir(const std::function<const char*(const char*)>& getenv,
                                          const std::string& folder);
std::filesystem::path defaultCachesDir(const std::function<const char*(const char*)>& getenv,
                                       const std::string& folder);

// The resource tree: --resources when given; else, for a program installed in the usual
// layout (PREFIX/bin or Debian's PREFIX/games, beside PREFIX/share), `share/FOLDER` there; else the
// tree the build laid (`buildTree`, when there is one); else `resources` beside the program.
// The installed layout comes before the build's tree, so a copy of the program installed
// or unpacked anywhere never reads the build folder it was compiled in.
std::filesystem::path chooseResourceDir(const std::optional<std::filesystem::path>& flag,
                                        const std::filesystem::path& program, const std::string& folder,
                                        const std::optional<std::filesystem::path>& buildTree);

}  // namespace engine
