#pragma once
// The headless driver: replays a script of commands against the engine on a virtual
// clock (60 frames a second). The command language (one a line, '#' starts a comment):
//   wait MS | touch down|move|up X Y [ID] | drag X1 Y1 X2 Y2 MS [ID] | key back|deleteback down|up
//   alert N | suspend | resume | quit | resize W H | net-idle [MS] | screenshot FILE.png | dump FILE.json
//   arrive [PREFIX]   the late resources (deliverLater) under PREFIX, or all of them, are laid
//                     into the resources folder and the engine told, as the browser does with
//                     the packages it fetches after the first frame
// Touch and key commands are delivered at once, between frames, without moving the clock.
// Screenshots start from magenta, so a part of the window nothing was drawn on stands out.
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Color.h"

namespace engine {

class Engine;
class Offscreen;

class ScriptDriver {
public:
  static constexpr Color kClearColor{1, 0, 1, 1};

  ScriptDriver(Engine& engine, std::function<void(nlohmann::json&)> dumpExtra);
  ~ScriptDriver();

  // Runs every line; returns the exit status: 0 at the end, after `quit` or after the back
  // key's default action; 2 after a script error (logged with file, line and reason).
  int run(std::istream& in, const std::string& fileName);

  // One frame at the next virtual time.
  void step();
  // The files under `folder` (paths as in the resources folder) are on their way until `arrive`.
  void deliverLater(const std::filesystem::path& folder);
  bool finished() const { return finished_; }

private:
  // Empty on success, else the reason.
  std::optional<std::string> execute(const std::vector<std::string>& words);
  void waitMs(double ms);
  std::optional<std::string> arrive(const std::string& prefix);
  void checkQuit();

  Engine& engine_;
  std::function<void(nlohmann::json&)> dumpExtra_;
  std::unique_ptr<Offscreen> offscreen_;
  std::filesystem::path late_;
  std::vector<std::string> lateFiles_;  // not yet arrived
  long long frames_ = 0;
  double targetMs_ = 0;
  bool finished_ = false;
};

// Words of one line, with any '#' comment cut off.
std::vector<std::string> scriptWords(const std::string& line);

}  // namespace engine
