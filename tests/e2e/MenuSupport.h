#pragma once
// Running the game headless for the menu's flows: a fresh data folder per test, nothing
// sent beyond 127.0.0.1, and the dump's display tree read in content coordinates.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace menue2e {

inline std::filesystem::path gameBinary() { return std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale"; }

// The flags every run gets: its own folders, a fixed seed, and the promotion server and
// analytics collector on a closed local port.
// `folder` names the run's data and cache folders inside `tmp`: runs that share one carry
// the saved state from one launch to the next.
inline std::vector<std::string> baseArgs(const testsupport::TempDir& tmp, const std::string& folder) {
  return {"--data-dir", (tmp / folder / "data").string(), "--cache-dir", (tmp / folder / "cache").string(),
          "--seed", "5",
          "--analytics-url", "http://127.0.0.1:9/collect", "--promo-url", "http://127.0.0.1:9/"};
}

inline testsupport::ProgramRun run(const testsupport::TempDir& tmp, const std::string& script,
                                   std::vector<std::string> extra = {}, const std::string& folder = "run") {
  auto args = baseArgs(tmp, folder);
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::runHeadless(gameBinary(), args, script, tmp.path());
}

// The saved state as a previous run left it.
inline void seedSavedState(const testsupport::TempDir& tmp, const nlohmann::json& fields,
                           const std::string& folder = "run") {
  tmp.write(folder + "/data/data.json", fields.dump());
}

inline bool quit(const testsupport::ProgramRun& r) { return r.out.find("Quit: ") != std::string::npos; }

// Where a named object's touch point lies on screen: its position summed up the tree, and
// for toolkit widgets (placed by their top-left corner) the middle of their box.
std::optional<std::pair<double, double>> touchPoint(const nlohmann::json& tree, const std::string& name);

// "touch down X Y" and "touch up X Y" at the named object of the dump.
std::string tapLines(const nlohmann::json& dump, const std::string& name);

// The answer to the gate's question as the dump shows it ("3 + 1 = ?" -> 4); 0 when no gate is open.
int gateAnswer(const nlohmann::json& dump);

}  // namespace menue2e
