#pragma once
// Playing the digging game headless: a fresh data folder per run and a fixed seed, the level
// it gives read from a first run, every spot dug in turn one stroke per move, and the dump's
// tree searched by name.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace dige2e {

// Longer than the longest dig sound's pacing interval, so every movement is a stroke.
constexpr int kStrokeWaitMs = 650;
// Strokes that finish any spot (10 to 16 are needed).
constexpr int kMovesPerSpot = 17;
// The reset button's centre: its left edge 60 units from the right, 40 wide, at y 28.
// Near its left edge, its reference point, so it is hit even while it pops up from 0.01.
constexpr double kResetX = 570 - 60 + 3, kButtonY = 28;
constexpr double kDropButtonX = 570 - 120 + 20, kDinoButtonX = 570 - 180 + 20;

// "touch down" and "touch up" at one point with one finger.
std::string tapAt(double x, double y, int finger = 1);

// Out of the way of the first launch's instructions, which the first touch fades.
extern const std::string kDismissInstructions;

struct Step {
  int spot = 0;  // 0-based
  int move = 0;  // 1-based
  std::string dump;
};

class DigTest : public testsupport::TempDirTest {
protected:
  // The game screen with the seed the level draws depend on, and `extra` flags.
  testsupport::ProgramRun run(const std::string& script, std::vector<std::string> extra = {});
  nlohmann::json saved() const;
  // Data and caches as if the game had never run.
  void forget();
  // The level the seed gives, read from a first run's dump (then forgotten: fresh data).
  nlohmann::json levelAtStart(const std::vector<std::string>& extra = {});
  // Digs every spot in turn, one stroke per move, dumping after each; `stopAfter` ends the
  // script after that many moves in all.
  std::string digScript(const nlohmann::json& level, std::vector<Step>& steps, int stopAfter = -1);
};

// The move of a full dig after which the fourth piece is out (1-based); -1 when it never is.
int fourthPieceMove(const testsupport::ProgramRun& full, const std::vector<Step>& steps);

void collectNodes(const nlohmann::json& node, std::vector<nlohmann::json>& out);
std::vector<nlohmann::json> nodesNamedLike(const nlohmann::json& tree, const std::string& prefix);

}  // namespace dige2e
