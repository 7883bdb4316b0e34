// The engine's end-to-end test: the demo program driven by a script.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::findNode;
using testsupport::runHeadless;

// A script that cannot be opened comes back empty without an error here, so it shows up only in
// the caller's checks on the run.
std::string demoScript() {
  std::ifstream in(std::string(QT_SOURCE_DIR) + "/tests/e2e/engine/demo.script");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DemoDriver : public testsupport::TempDirTest {
protected:
  // Calls within one test use the same directories for documents and caches, so a later run can
  // see what an earlier one saved. Extra flags follow the fixed ones.
  testsupport::ProgramRun run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--data-dir", (tmp / "docs").string(), "--cache-dir", (tmp / "caches").string(),
                                  "--resources", (tmp / "res").string(), "--seed", "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runHeadless(QT_ENGINE_DEMO, args, script, tmp.path());
  }
};

// One run produces several named dumps, each a snapshot at its point in the script, so the checks
// below follow the script's order and counters such as taps build up from dump to dump.
TEST_F(DemoDriver, ScriptDrivesTouchesKeysAlertsScenesAndEndsOnTheBackKey) {
  const auto r = run(demoScript());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("system event:\tapplicationStart"), std::string::npos);
  EXPECT_NE(r.out.find("Quit: back key"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("system event:\tapplicationExit"), std::string::npos);
  EXPECT_NE(r.out.find("Image not found: Resource/missing.png"), std::string::npos);
  EXPECT_EQ(r.dumpByFile.count("never.json"), 0u) << "the run must end at the back key";

  const auto& tapped = r.dumpByFile.at("tapped.json");
  EXPECT_EQ(tapped["scene"], "Demo");
  // The clock moves in steps of a sixtieth of a second, so a dump can differ from the script's
  // time by up to one frame.
  EXPECT_NEAR(tapped["clock"].get<double>(), 700, 1000.0 / 60);
  EXPECT_EQ(tapped["demo"]["taps"], 1);
  EXPECT_DOUBLE_EQ(findNode(tapped["tree"], "box")->at("x").get<double>(), 300);
  EXPECT_EQ(tapped["content"]["scaleMode"], "fit");
  EXPECT_EQ(tapped["content"]["width"], 480);
  EXPECT_EQ(tapped["channels"].size(), 32u);
  EXPECT_EQ(findNode(tapped["tree"], "missing")->at("image"), "Resource/missing.png");

  const auto& alert = r.dumpByFile.at("alert.json");
  EXPECT_EQ(alert["demo"]["deletes"], 1);
  ASSERT_EQ(alert["alerts"].size(), 1u);
  EXPECT_EQ(alert["alerts"][0]["title"], "Hello");
  EXPECT_EQ(alert["alerts"][0]["buttons"], (nlohmann::json{"Yes", "No"}));

  const auto& answered = r.dumpByFile.at("answered.json");
  EXPECT_EQ(answered["alerts"].size(), 0u);
  // Buttons count from 1, so 2 is the "No" of the list checked above.
  EXPECT_EQ(answered["demo"]["answer"], 2);
  EXPECT_EQ(answered["demo"]["taps"], 1) << "the modal alert swallowed the touch";
  EXPECT_TRUE(findNode(answered["tree"], "answer2").has_value());
  EXPECT_EQ(answered["demo"]["ticks"], 1);

  const auto& second = r.dumpByFile.at("second.json");
  EXPECT_EQ(second["scene"], "Second");
  EXPECT_EQ(second["previousScene"], "Demo");
  EXPECT_TRUE(findNode(second["tree"], "second:Demo").has_value());
  EXPECT_EQ(second["demo"]["taps"], 2) << "the drag ended on the box it began on";

  // The screenshot shows the red box at the centre and the blue button top right.
  SDL_Surface* shot = IMG_Load((tmp / "shot.png").c_str());
  ASSERT_NE(shot, nullptr);
  // Converting to a known 32-bit format lets the pixels be read as Uint32, whatever format the
  // loaded image has.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  auto pixel = [&](int x, int y) {
    Uint8 pr, pg, pb;
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 to step
    // in pixels instead of using the width.
    SDL_GetRGB(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &pr, &pg, &pb);
    return std::array<int, 3>{pr, pg, pb};
  };
  EXPECT_EQ(rgba->w, 480);
  EXPECT_EQ(pixel(300, 160), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(pixel(420, 40), (std::array<int, 3>{0, 0, 255}));
  // Loading and converting each return a surface that the caller owns, so both are freed.
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
}

// The reason is matched as the start of the message after the line number, so a short form such as
// "drag wants" is enough.
struct BadLine {
  const char* line;
  const char* reason;
};

TEST_F(DemoDriver, MalformedLineStopsTheRunWithFileLineAndReason) {
  const BadLine cases[] = {{"touch sideways 1 2", "touch phase must be down, move or up"},
                           {"wait soon", "wait wants one duration"},
                           {"fly 1 2", "unknown command fly"},
                           {"alert 1", "no alert is open"},
                           {"key back sideways", "key phase must be down or up"},
                           {"drag 1 2 3", "drag wants"},
                           {"dump", "dump wants one file name"}};
  for (const auto& c : cases) {
    // The bad line is the third one, because the comment line counts as well, and that gives the 3
    // in the expected position. The dump after it must not happen, which shows that the script
    // stops there and does not skip the line.
    const auto r = run(std::string("wait 10\n# a comment\n") + c.line + "\ndump after.json\n");
    EXPECT_EQ(r.exitStatus, 2) << c.line;
    EXPECT_NE(r.err.find("run.script:3: " + std::string(c.reason)), std::string::npos) << c.line << "\n" << r.err;
    EXPECT_EQ(r.dumps.size(), 0u) << c.line;
  }
}

// The first tap starts the fade at about 100 ms and the second comes about 100 ms later, well
// inside its 400 ms. By then the new scene is already the current one, yet the old box is still
// under the finger. The last wait of 500 ms outlasts the fade, so a tap that was merely delayed
// would be counted too.
TEST_F(DemoDriver, SecondTapDuringTheSceneChangeReachesNeitherScene) {
  // The go button starts a 400 ms cross-fade; the box of the leaving scene lies under the point.
  const auto r = run("wait 100\ntouch down 420 40\ntouch up 420 40\nwait 100\ndump during.json\n"
                     "touch down 240 160\ntouch up 240 160\nwait 500\ndump after.json\n");
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.dumpByFile.at("during.json")["scene"], "Second");
  const auto& after = r.dumpByFile.at("after.json");
  EXPECT_EQ(after["scene"], "Second");
  EXPECT_EQ(after["demo"]["taps"], 0);
}

// One frame lasts 16.67 ms. The first wait of 10 is too short for a frame; the second makes 20,
// which runs one and leaves 3.33. Adding 1000 gives 1003.33, enough for 60 more, so the clock
// stands at 61 frames. If remainders were dropped, the two short waits would run no frame.
TEST_F(DemoDriver, ClockAdvancesFrameByFrameWithRemaindersCarried) {
  const auto r = run("wait 10\nwait 10\ndump a.json\nwait 1000\ndump b.json\nquit\ndump c.json\n");
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_NEAR(r.dumpByFile.at("a.json")["clock"].get<double>(), 1000.0 / 60, 1e-9);
  EXPECT_NEAR(r.dumpByFile.at("b.json")["clock"].get<double>(), 1000.0 / 60 * 61, 1e-6);
  // Quitting ends the script, so the dump after it leaves no file.
  EXPECT_EQ(r.dumpByFile.count("c.json"), 0u);
}

TEST_F(DemoDriver, SuspendAndResumeReachTheSystemListenerOnce) {
  const auto r = run("suspend\nsuspend\nresume\n");
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  size_t suspends = 0;
  // Counts every occurrence in the output, going on one character after each hit. The script
  // suspends twice in a row, and the second must not be reported again.
  for (size_t p = r.out.find("applicationSuspend"); p != std::string::npos; p = r.out.find("applicationSuspend", p + 1))
    ++suspends;
  EXPECT_EQ(suspends, 1u);
  EXPECT_NE(r.out.find("applicationResume"), std::string::npos);
}

// The demo accepts its own flag, while a flag that neither engine nor demo knows ends the program
// with status 2, the same status as a malformed script line.
TEST_F(DemoDriver, FlagsAreCheckedAndUnknownOnesGoToTheGame) {
  EXPECT_EQ(run("quit\n", {"--demo-flag"}).exitStatus, 0);
  const auto bad = run("quit\n", {"--no-such-flag"});
  EXPECT_EQ(bad.exitStatus, 2);
  EXPECT_NE(bad.err.find("unknown flag --no-such-flag"), std::string::npos);
  const auto badValue = run("quit\n", {"--pixels", "big"});
  EXPECT_EQ(badValue.exitStatus, 2);
  EXPECT_NE(badValue.err.find("--pixels"), std::string::npos);
}

// The size is given upright and the window comes out as landscape, 1136 by 640. Fitting 480 x 320
// into it is limited by the height: 320 / 640 = 0.5 content units per pixel. The window is then
// 1136 x 0.5 = 568 units wide, 88 more than the content, and half of that on each side puts the
// left edge at -44.
TEST_F(DemoDriver, DevicePixelsSetTheWindowAndTheContentMapping) {
  const auto r = run("dump d.json\n", {"--pixels", "640x1136"});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const auto& c = r.dumpByFile.at("d.json")["content"];
  EXPECT_EQ(c["windowWidth"], 1136);
  EXPECT_EQ(c["windowHeight"], 640);
  EXPECT_DOUBLE_EQ(c["screenOriginX"].get<double>(), -(1136.0 / 2 - 480) / 2);
  EXPECT_DOUBLE_EQ(c["scale"].get<double>(), 0.5);
}

}  // namespace

