// The reward for a dug-up dinosaur, through the headless driver: the pieces snap together
// with sparks and a click, the living dinosaur moves and calls again when touched (never more
// often than its call lasts), it ends inside its button's box (after a resize too) and the
// button bounces; a find on its way to the dock when the window changes lands in its place;
// and the pictures stay sharp on the densest screens.
#include <gtest/gtest.h>

#include <sstream>

#include "DigSupport.h"

namespace {

using nlohmann::json;

// One frame: how late a timer or a tween's end may come on the 60 frames a second clock.
constexpr double kRewardFrameMs = 1000.0 / 60 + 1e-6;
// The assembly's times, from its start (1800 ms after the fourth piece came out).
constexpr double kAssemblyAfterFourth = 1800, kSnapAt = 1000, kAliveAt = 2500, kArriveAt = 7500;

// The moves of the seed's level at which the first find and the fourth piece come out, learned
// from a full dig.
struct LevelMoves {
  json level;
  int first = -1, fourth = -1;
};

// The sounds a run started, named by their file, with when they started and how long they are.
struct Started {
  std::string sound;
  double atMs = 0, lengthMs = 0;
};
std::vector<Started> started(const json& dump, const std::string& file) {
  std::vector<Started> out;
  for (const auto& p : dump.at("soundsPlayed")) {
    const std::string sound = p.at("sound");
    if (sound.size() >= file.size() && sound.compare(sound.size() - file.size(), file.size(), file) == 0)
      out.push_back({sound, p.at("atMs"), p.at("lengthMs")});
  }
  return out;
}

json rewardNode(const json& dump, const std::string& name) {
  auto found = testsupport::findNode(dump.at("tree"), name);
  return found ? *found : json();
}

// The particles a layer of the tree holds now.
int sparksIn(const json& dump, const std::string& layer) {
  const json node = rewardNode(dump, layer);
  int n = 0;
  if (node.is_object())
    for (const auto& child : node.value("children", json::array())) n += child.value("particles", 0);
  return n;
}

class Reward : public dige2e::DigTest {
protected:
  const LevelMoves& moves() {
    LevelMoves& m = moves_;
    if (m.fourth > 0) return m;
    m.level = levelAtStart();
    std::vector<dige2e::Step> steps;
    auto full = run(digScript(m.level, steps));
    EXPECT_EQ(full.exitStatus, 0) << full.out << full.err;
    m.fourth = dige2e::fourthPieceMove(full, steps);
    for (size_t i = 0; i < steps.size() && m.first < 0; ++i)
      for (const auto& f : dige2e::nodesNamedLike(full.dumpByFile.at(steps[i].dump)["tree"], "find_"))
        if (f["visible"].get<bool>()) m.first = int(i) + 1;
    forget();
    return m;
  }
  // Digs until the `move`th stroke, then runs `tail` (its waits counted from that stroke).
  testsupport::ProgramRun digThen(int move, const std::string& tail) {
    std::vector<dige2e::Step> partial;
    auto r = run(digScript(moves().level, partial, move) + "dump dug.json\n" + tail);
    EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
    return r;
  }
  // When the assembly started in run `r` (its fanfare); -1 when it did not.
  static double assemblyStart(const testsupport::ProgramRun& r, const std::string& dump) {
    const auto fanfare = started(r.dumpByFile.at(dump), "star_tadaa.mp3");
    return fanfare.empty() ? -1 : fanfare.front().atMs;
  }

private:
  LevelMoves moves_;
};

// Where the dinosaur ends: inside the dinosaur button's box (its reference point is its left
// edge at its vertical centre), centred on it and as large as its shape allows.
void expectInsideTheButton(const json& dump, const std::string& where) {
  const json dino = rewardNode(dump, "dinoSprite"), button = rewardNode(dump, "dinoTrophyButton");
  ASSERT_TRUE(dino.is_object() && button.is_object()) << where;
  EXPECT_FALSE(dino["visible"].get<bool>()) << where << ": gone into the button";
  const double left = button["x"], middle = button["y"], side = button["width"];
  const json& b = dino["bounds"];
  const double tolerance = 1e-3;  // the dump rounds to thousandths
  EXPECT_GE(b[0].get<double>(), left - tolerance) << where << " " << b;
  EXPECT_LE(b[2].get<double>(), left + side + tolerance) << where << " " << b;
  EXPECT_GE(b[1].get<double>(), middle - side / 2 - tolerance) << where << " " << b;
  EXPECT_LE(b[3].get<double>(), middle + side / 2 + tolerance) << where << " " << b;
  EXPECT_NEAR((b[0].get<double>() + b[2].get<double>()) / 2, left + side / 2, tolerance) << where;
  EXPECT_NEAR((b[1].get<double>() + b[3].get<double>()) / 2, middle, tolerance) << where;
  EXPECT_NEAR(std::max(b[2].get<double>() - b[0].get<double>(), b[3].get<double>() - b[1].get<double>()), side, tolerance)
      << where;
}

// The dump's times after the fourth piece came out: the snap, the dinosaur alive every 200 ms,
// its arrival in the button and the button's bounce.
std::string rewardMoments(int resizeAt) {
  std::ostringstream s;
  int at = 0;
  auto until = [&](int ms) {
    if (resizeAt > 0 && at < resizeAt && ms >= resizeAt) {
      s << "wait " << resizeAt - at << "\nresize 2400 1080\n";
      at = resizeAt;
    }
    s << "wait " << ms - at << "\n";
    at = ms;
  };
  const int start = int(kAssemblyAfterFourth);
  until(start + int(kSnapAt) - 50);
  s << "dump before.json\n";
  until(start + int(kSnapAt) + 40);
  s << "dump snap.json\n";
  for (int k = 0; k <= 20; ++k) {
    until(start + int(kAliveAt) - 40 + 200 * k);
    s << "dump pose" << k << ".json\n";
  }
  until(start + int(kArriveAt) + 20);
  s << "dump arrived.json\n";
  until(start + int(kArriveAt) + 120);
  s << "dump bounce.json\n";
  until(start + int(kArriveAt) + 520);
  s << "dump settled.json\n";
  return s.str();
}

TEST_F(Reward, ThePiecesSnapTogetherTheDinosaurLivesAndGoesIntoItsButtonWhichBounces) {
  const int fourth = moves().fourth;
  ASSERT_GT(fourth, 0);
  auto r = digThen(fourth, rewardMoments(0));

  // One click as the four pieces reach their places together, with sparks drawn over them that
  // are gone within a second and a half.
  const double start = assemblyStart(r, "settled.json");
  ASSERT_GE(start, 0);
  EXPECT_NEAR(start - r.dumpByFile.at("dug.json")["clock"].get<double>(), kAssemblyAfterFourth, kRewardFrameMs);
  const auto snaps = started(r.dumpByFile.at("settled.json"), "snap.mp3");
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NEAR(snaps[0].atMs - start, kSnapAt, kRewardFrameMs);
  EXPECT_EQ(sparksIn(r.dumpByFile.at("before.json"), "BurstLayer"), 0);
  EXPECT_GE(sparksIn(r.dumpByFile.at("snap.json"), "BurstLayer"), 4 * 2 * 7 + 8 * 6 / 2)
      << "bone dust and stars at each piece, a ring of stars round the skeleton";
  EXPECT_EQ(sparksIn(r.dumpByFile.at("pose10.json"), "BurstLayer"), 0);
  std::vector<json> order;
  dige2e::collectNodes(r.dumpByFile.at("snap.json")["tree"], order);
  size_t burst = 0, lastPiece = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string name = order[i].value("name", "");
    if (name == "BurstLayer") burst = i;
    if (name.starts_with("find_bone_")) lastPiece = std::max(lastPiece, i);
  }
  EXPECT_GT(burst, lastPiece) << "the sparks over the skeleton";

  // Alive it moves on top of its two frames, never scaled past what its strip is kept for,
  // and it rests where the assembly puts it just before and 4000 ms after.
  const json rest = rewardNode(r.dumpByFile.at("pose0.json"), "dinoSprite");
  ASSERT_TRUE(rest.is_object());
  EXPECT_DOUBLE_EQ(rest["xScale"].get<double>(), 0.6);
  double moved = 0;
  for (int k = 1; k < 20; ++k) {
    const json d = rewardNode(r.dumpByFile.at("pose" + std::to_string(k) + ".json"), "dinoSprite");
    moved = std::max({moved, std::abs(d["y"].get<double>() - rest["y"].get<double>()),
                      100 * std::abs(d["yScale"].get<double>() - 0.6)});
    EXPECT_LE(d["xScale"].get<double>(), 0.6 * 1.08 + 1e-9);
    EXPECT_LE(d["yScale"].get<double>(), 0.6 * 1.08 + 1e-9);
  }
  EXPECT_GT(moved, 3);
  const json last = rewardNode(r.dumpByFile.at("pose20.json"), "dinoSprite");
  EXPECT_DOUBLE_EQ(last["xScale"].get<double>(), 0.6);
  EXPECT_DOUBLE_EQ(last["yScale"].get<double>(), 0.6);

  expectInsideTheButton(r.dumpByFile.at("arrived.json"), "arrived");
  EXPECT_GT(rewardNode(r.dumpByFile.at("bounce.json"), "dinoTrophyButton")["xScale"].get<double>(), 1.1);
  EXPECT_NEAR(rewardNode(r.dumpByFile.at("settled.json"), "dinoTrophyButton")["xScale"].get<double>(), 1, 1e-9);
}

// A resize before or during the shrink: it flies to where the button is now.
class RewardShrink : public Reward, public ::testing::WithParamInterface<int> {};

TEST_P(RewardShrink, AfterAResizeTheDinosaurEndsInsideItsButtonWhereItNowIs) {
  const int fourth = moves().fourth;
  ASSERT_GT(fourth, 0);
  auto r = digThen(fourth, rewardMoments(GetParam()));
  expectInsideTheButton(r.dumpByFile.at("arrived.json"), "resized " + std::to_string(GetParam()) + " ms after");
  EXPECT_EQ(r.dumpByFile.at("arrived.json")["content"]["windowWidth"], 2400);
}

// After the fourth piece: while the dinosaur is alive, and half-way through its shrink.
INSTANTIATE_TEST_SUITE_P(ResizedMsAfterTheFourthPiece, RewardShrink, ::testing::Values(6000, 8800));

TEST_F(Reward, ATouchOnTheLivingDinosaurCallsAgainNoOftenerThanTheCallLasts) {
  const int fourth = moves().fourth;
  ASSERT_GT(fourth, 0);
  const int aliveAfterFourth = int(kAssemblyAfterFourth + kAliveAt);
  auto look = digThen(fourth, "wait " + std::to_string(aliveAfterFourth + 100) + "\ndump alive.json\n");
  const json dino = rewardNode(look.dumpByFile.at("alive.json"), "dinoSprite");
  ASSERT_TRUE(dino.is_object());
  const double x = (dino["bounds"][0].get<double>() + dino["bounds"][2].get<double>()) / 2;
  const double y = (dino["bounds"][1].get<double>() + dino["bounds"][3].get<double>()) / 2;
  forget();
  // A child tapping it every 100 ms for as long as it lives.
  std::string tail = "wait " + std::to_string(aliveAfterFourth + 20) + "\n";
  for (int k = 0; k < 38; ++k) tail += dige2e::tapAt(x, y, 2) + "wait 100\n";
  tail += "dump taps.json\n";
  auto r = digThen(fourth, tail);
  const std::string call = moves().level["sound"];
  const auto calls = started(r.dumpByFile.at("taps.json"), call.substr(call.rfind('/') + 1));
  ASSERT_GE(calls.size(), 3u) << "the call on coming alive, then again for the taps";
  for (size_t i = 1; i < calls.size(); ++i) {
    const double gap = calls[i].atMs - calls[i - 1].atMs;
    EXPECT_GE(gap, calls[i - 1].lengthMs) << "call " << i << " began before the one before it had ended";
    EXPECT_LT(gap, calls[i - 1].lengthMs + 100 + kRewardFrameMs) << "the next tap after the call ends calls again";
  }
  // Not one digging stroke or dig start from the taps: the dinosaur took them.
  EXPECT_EQ(r.dumpByFile.at("taps.json")["levelInfo"]["digging"]["digging"], true) << "the digging finger still digs";
}

// A find that is held up, or on its way, when the window changes lands in its dock place as the
// dock now stands (against the new window's left edge).
class RewardFlight : public Reward, public ::testing::WithParamInterface<int> {};

TEST_P(RewardFlight, AFindOnItsWayToTheDockWhenTheWindowChangesLandsInItsPlace) {
  const int first = moves().first;
  ASSERT_GT(first, 0);
  auto r = digThen(first, "wait " + std::to_string(GetParam()) + "\nresize 2400 1080\nwait 2000\ndump landed.json\n");
  const json& landed = r.dumpByFile.at("landed.json");
  json find;
  for (const auto& f : dige2e::nodesNamedLike(landed["tree"], "find_"))
    if (f["visible"].get<bool>()) find = f;
  ASSERT_TRUE(find.is_object()) << "the first find, out";
  const json dock = rewardNode(landed, "dock");
  const json& d = dock["bounds"];
  const double placeHeight = (d[3].get<double>() - d[1].get<double>()) / 6;
  // The dump rounds to thousandths.
  EXPECT_NEAR(find["x"].get<double>(), (d[0].get<double>() + d[2].get<double>()) / 2, 1e-3) << "the dock's middle";
  EXPECT_NEAR(find["y"].get<double>(), d[1].get<double>() + placeHeight / 2, 1e-3) << "its first place";
  const json& f = find["bounds"];
  EXPECT_NEAR(std::max(f[2].get<double>() - f[0].get<double>(), f[3].get<double>() - f[1].get<double>()),
              0.9 * (d[2].get<double>() - d[0].get<double>()), 1e-3)
      << "its longer side nine tenths of the dock's width";
}

// Held up at the centre (its flight not begun), and half-way to the dock.
INSTANTIATE_TEST_SUITE_P(ResizedMsAfterItCameOut, RewardFlight, ::testing::Values(1000, 1950));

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
