#pragma once
// The program's entry: the game's main() calls runProgram with its hooks. It parses the
// engine's flags, hands the rest to the game, builds the engine over the window or the
// headless backend and runs until the window closes, the script ends or someone quits.
//
// Engine flags:
//   --headless  --script FILE|-  --seed N  --data-dir DIR  --cache-dir DIR  --resources DIR
//   --device NAME  --pixels WxH  --inches N  --store NAME  --locale ll_RR  --package NAME
//   --preview  --today YYYY-MM-DD  --window WxH  --installed PKG,PKG
//   --record-audio FILE.wav (headless: the run's sound, mixed as the window mixes it)
// --headless without --script reads the script from standard input. Exit status: 0 for a
// normal end (window closed, script done, quit, the back key's default action), 1 when no
// window could be opened, 2 for a bad flag or a script error.
#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/ProgramOptions.h"
#include "engine/display/ContentArea.h"
#include "engine/system/DeviceInfo.h"

namespace engine {

class Engine;

struct ProgramHooks {
  // The program's name, its data folders' name, its stores.
  ProgramIdentity identity;
  // A flag the engine does not know: args[i] is it. Returns how many arguments it took
  // (1 for a switch, 2 with a value), or 0 when it is unknown too (the run then stops).
  std::function<int(const std::vector<std::string>& args, size_t i)> parseFlag;
  // The content area, chosen from the device facts and the --window size (0 x 0 when none
  // was given) before start-up.
  std::function<ContentConfig(const system::DeviceInfo&, int windowWidth, int windowHeight)> chooseContent;
  // Start-up: builds the game (registers scenes, the system listener, the error handler).
  // The returned object is kept alive until the engine shuts down.
  std::function<std::shared_ptr<void>(Engine&)> startUp;
  // Extra fields for the driver's dump ("globalState", "levelInfo", ...).
  std::function<void(nlohmann::json& dump)> dumpExtra;
  // A command the program's flags asked for in place of a run (a check, a report): called once
  // the flags are parsed, with the resource tree the run would use, before any folder, window
  // or engine is made. A status ends the program with it; nothing runs the program as usual.
  std::function<std::optional<int>(const ProgramOptions& options, const std::filesystem::path& resources)> command;
};

int runProgram(int argc, char** argv, const ProgramHooks& hooks);

}  // namespace engine
