// The reward for a dug-up dinosaur, through the headless driver: sharp pictures on the densest
// screens while a find is held up and while the dinosaur lives.
#include <gtest/gtest.h>

#include <sstream>

#include "e2e_dig_support.h"

namespace {

using nlohmann::json;

// Every picture shown (visible with some opacity along its whole path) that the dump says
// what it is drawn from.
void rewardPictures(const json& node, std::vector<const json*>& out) {
  if (!node.value("visible", true) || node.value("alpha", 1.0) <= 0) return;
  if (node.contains("keptPixels") && node.contains("bounds")) out.push_back(&node);
  if (auto kids = node.find("children"); kids != node.end())
    for (const auto& child : *kids) rewardPictures(child, out);
}

// No picture in the window is drawn at more device pixels than it keeps: each keeps no more
// than its file has, so none is magnified beyond its file's pixels. Returns how many were seen.
int expectNoneMagnified(const json& dump, const std::string& where) {
  const double ppu = dump.at("content").at("pixelsPerUnit");
  const json& c = dump.at("content");
  const double left = c.at("screenOriginX"), top = c.at("screenOriginY");
  const double right = left + c.at("screenWidth").get<double>(), bottom = top + c.at("screenHeight").get<double>();
  std::vector<const json*> pictures;
  rewardPictures(dump.at("tree"), pictures);
  int seen = 0;
  for (const json* p : pictures) {
    const json& b = p->at("bounds");
    const double x0 = b[0], y0 = b[1], x1 = b[2], y1 = b[3];
    if (x1 <= left || y1 <= top || x0 >= right || y0 >= bottom) continue;
    ++seen;
    // Unturned pictures only: a turned one's box is larger than the picture.
    if (p->value("rotation", 0.0) != 0) continue;
    const double drawnW = (x1 - x0) * ppu, drawnH = (y1 - y0) * ppu;
    const int keptW = p->at("keptPixels")[0], keptH = p->at("keptPixels")[1];
    // A pixel's rounding either way.
    EXPECT_LE(drawnW, keptW + 1.0) << where << ": " << p->value("name", p->value("image", "?")) << " from "
                                   << p->value("file", "?") << " drawn " << drawnW << " px wide, keeps " << keptW;
    EXPECT_LE(drawnH, keptH + 1.0) << where << ": " << p->value("name", p->value("image", "?")) << " from "
                                   << p->value("file", "?") << " drawn " << drawnH << " px high, keeps " << keptH;
  }
  return seen;
}

// The first move of a full dig after which a find is out (1-based).
int firstFindMove(const testsupport::ProgramRun& full, const std::vector<dige2e::Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i)
    for (const auto& f : dige2e::nodesNamedLike(full.dumpByFile.at(steps[i].dump)["tree"], "find_"))
      if (f["visible"].get<bool>()) return int(i) + 1;
  return -1;
}

struct DenseScreen {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const DenseScreen& s, std::ostream* os) { *os << s.name; }

class SharpReward : public dige2e::DigTest, public ::testing::WithParamInterface<DenseScreen> {};

TEST_P(SharpReward, NeitherTheHeldFindNorTheLivingDinosaurIsDrawnLargerThanItsPixels) {
  const DenseScreen& screen = GetParam();
  const json level = levelAtStart(screen.args);
  ASSERT_TRUE(level.is_object());
  std::vector<dige2e::Step> steps;
  auto full = run(digScript(level, steps), screen.args);
  ASSERT_EQ(full.exitStatus, 0) << full.out << full.err;
  const int first = firstFindMove(full, steps), fourth = dige2e::fourthPieceMove(full, steps);
  ASSERT_GT(first, 0);
  ASSERT_GT(fourth, 0);
  forget();

  // Held up at the centre (800 to 1800 ms after it came out), then the dinosaur alive (2500
  // to 6500 ms after the assembly, which starts 1800 ms after the fourth piece).
  const std::pair<const char*, std::pair<int, int>> moments[] = {{"held", {first, 1000}}, {"alive", {fourth, 5000}}};
  for (const auto& [name, when] : moments) {
    std::vector<dige2e::Step> partial;
    const std::string shot = std::string(name);
    auto r = run(digScript(level, partial, when.first) + "wait " + std::to_string(when.second) + "\nscreenshot " +
                     shot + ".png\ndump " + shot + ".json\n",
                 screen.args);
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    const json& d = r.dumpByFile.at(shot + ".json");
    const std::string where = std::string(screen.name) + " / " + name;
    EXPECT_GE(expectNoneMagnified(d, where), 10) << where;
    const char* star = std::string(name) == "held" ? "find_" : "dinoSprite";
    bool shown = false;
    for (const auto& n : dige2e::nodesNamedLike(d["tree"], star)) shown |= n["visible"].get<bool>() && n.contains("keptPixels");
    EXPECT_TRUE(shown) << where << ": no " << star << " drawn";
    EXPECT_EQ(d.at("textures").at("unfiltered"), 0) << where;
    forget();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Densest, SharpReward,
    ::testing::Values(DenseScreen{"Phone2400x1080", {"--pixels", "1080x2400", "--window", "2400x1080"}},
                      DenseScreen{"Tablet2048x1536", {"--device", "iPad6,11", "--pixels", "1536x2048", "--window", "2048x1536"}}),
    [](const ::testing::TestParamInfo<DenseScreen>& s) { return std::string(s.param.name); });

}  // namespace
