/*
 * Plays the digging game by writing driver scripts as text, running them and reading the dumps
 * back. A first run reveals the level, the folders are wiped, and the spots' positions from that
 * dump become the touches of the next run. This works only while seed and flags stay the same
 * between the runs. A full dig also tells at which move the fourth piece appears, and that number
 * can be passed back as `stopAfter` to halt a later dig there.
 */
#include "DigSupport.h"

#include <sstream>

#include "MenuSupport.h"
#include "engine/io/Json.h"

namespace dige2e {

std::string tapAt(double x, double y, int finger) {
  std::ostringstream s;
  s << "touch down " << x << " " << y << " " << finger << "\ntouch up " << x << " " << y << " " << finger << "\n";
  return s.str();
}

// Built during static initialization, so static initializers in other files must not rely on it.
const std::string kDismissInstructions = "wait 300\n" + tapAt(300, 20) + "wait 1200\n";

testsupport::ProgramRun DigTest::run(const std::string& script, std::vector<std::string> extra) {
  std::vector<std::string> args{"--data-dir", (tmp / "data").string(), "--cache-dir", (tmp / "cache").string(),
                                "--seed", "5", "--start-scene", "GameScene"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::runHeadless(menue2e::gameBinary(), args, script, tmp.path());
}

// Gives a null value when the file yields no JSON.
nlohmann::json DigTest::saved() const {
  return engine::io::readJsonFile(tmp / "data" / "data.json").value_or(nlohmann::json());
}

void DigTest::forget() {
  std::filesystem::remove_all(tmp / "data");
  std::filesystem::remove_all(tmp / "cache");
}

// A run without dumps gives null instead of stopping the test, so callers check for an object
// first.
nlohmann::json DigTest::levelAtStart(const std::vector<std::string>& extra) {
  auto first = run(kDismissInstructions + "dump start.json\n", extra);
  EXPECT_EQ(first.exitStatus, 0) << first.out << first.err;
  forget();
  return first.dumps.empty() ? nlohmann::json() : first.dumps[0]["levelInfo"];
}

std::string DigTest::digScript(const nlohmann::json& level, std::vector<Step>& steps, int stopAfter) {
  std::ostringstream s;
  s << kDismissInstructions;
  int moves = 0;
  for (size_t i = 0; i < level["digging"]["spots"].size(); ++i) {
    const nlohmann::json& spot = level["digging"]["spots"][i];
    const nlohmann::json& r = spot["rect"];
    const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
    s << "touch down " << double(spot["home"]["x"]) << " " << double(spot["home"]["y"]) << "\n";
    for (int k = 1; k <= kMovesPerSpot; ++k) {
      s << "wait " << kStrokeWaitMs << "\n";
      // Strokes alternate between 30% and 70% of the width, so each one really moves: with x 100
      // and width 50, between 115 and 135.
      s << "touch move " << x + w * (k % 2 ? 0.3 : 0.7) << " " << y + h * 0.5 << "\n";
      std::string name = "dig_" + std::to_string(i) + "_" + std::to_string(k) + ".json";
      s << "dump " << name << "\n";
      steps.push_back({int(i), k, name});
      // Returns before the touch up, leaving the finger down. With 17 moves per spot, a stopAfter
      // of 20 ends at the second spot's third move; -1 never matches.
      if (++moves == stopAfter) return s.str();
    }
    s << "touch up " << x + w * 0.5 << " " << y + h * 0.5 << "\n";
  }
  return s.str();
}

int fourthPieceMove(const testsupport::ProgramRun& full, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    // The dumps follow the order of the moves, so the first match is the reveal; index 19 means
    // move 20.
    if (full.dumpByFile.at(steps[i].dump)["levelInfo"]["digging"]["piecesFound"] == 4) return int(i) + 1;
  }
  return -1;
}

void collectNodes(const nlohmann::json& node, std::vector<nlohmann::json>& out) {
  out.push_back(node);
  if (node.contains("children")) {
    for (const auto& c : node["children"]) collectNodes(c, out);
  }
}

std::vector<nlohmann::json> nodesNamedLike(const nlohmann::json& tree, const std::string& prefix) {
  std::vector<nlohmann::json> all, out;
  collectNodes(tree, all);
  for (const auto& n : all) {
    if (n.value("name", "").rfind(prefix, 0) == 0) out.push_back(n);
  }
  return out;
}

}  // namespace dige2e
