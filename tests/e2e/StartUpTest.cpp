// The game started through the headless driver: real scenes, real files in a temporary
// folder, and one local server on 127.0.0.1 that stands in for both the analytics collector
// and the promotion server, so no run reaches beyond this machine.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Json.h"
#include "tests/support/LocalCollector.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The top of the build folder is tried before its game subfolder. When neither holds the program,
// the second path is returned anyway, so a missing build shows up as a failed run in the test that
// starts it.
std::filesystem::path startupGameBinary() {
  const std::filesystem::path build = QT_BINARY_DIR;
  for (const auto& candidate : {build / "quarrytale", build / "game" / "quarrytale"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return build / "game" / "quarrytale";
}

// GoogleTest builds a new fixture for each test, so saved data and the requests the server has
// recorded never carry over from one test to the next. Within a test every call of run shares
// both.
class Startup : public testsupport::TempDirTest {
protected:
  testsupport::ProgramRun run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--data-dir",      (tmp / "data").string(),       "--cache-dir",
                                  (tmp / "cache").string(), "--analytics-url", server.collectUrl(),
                                  "--promo-url",     server.promoUrl(),           "--seed",
                                  "1"};
    // The extra flags go after the defaults, so a flag given again stands on the command line
    // twice. TheInstallIdReplaysWithTheSeed passes a second --seed this way and needs the later
    // value to win.
    args.insert(args.end(), extra.begin(), extra.end());
    return testsupport::runHeadless(startupGameBinary(), args, script, tmp.path());
  }
  // When the reader returns nothing the result is a null json, on which value() throws, while
  // operator[] on a non-const copy gives a null that equals no number.
  nlohmann::json saved() const {
    return engine::io::readJsonFile(tmp / "data" / "data.json").value_or(nlohmann::json());
  }

  testsupport::LocalCollector server;
};

TEST_F(Startup, TwoStartsInTheSameDataFolderCountOnAndKeepTheId) {
  auto first = run("wait 200\ndump first.json\nquit\n");
  ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
  ASSERT_EQ(first.dumps.size(), 1u) << first.out;
  EXPECT_EQ(first.dumps[0]["scene"], "MenuScene");
  EXPECT_EQ(first.dumps[0]["globalState"]["numberOfLaunches"], 1);
  // The session count runs one ahead of the launches: 1 launch and 2 sessions after the first run,
  // 2 and 3 after the second.
  EXPECT_EQ(first.dumps[0]["globalState"]["sessions"], 2);
  auto file = saved();
  EXPECT_EQ(file["numberOfLaunches"], 1);
  EXPECT_EQ(file["sessions"], 2);
  EXPECT_FALSE(file.contains("difficulty"));
  const std::string uuid = file.value("uuid", "");
  // A UUID in text form is 32 hex digits and 4 hyphens.
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_EQ(first.dumps[0]["globalState"]["uuid"], uuid);
  EXPECT_NE(first.out.find("Launches: 1"), std::string::npos) << first.out;

  auto second = run("wait 200\ndump second.json\nquit\n");
  ASSERT_EQ(second.exitStatus, 0) << second.out << second.err;
  file = saved();
  EXPECT_EQ(file["numberOfLaunches"], 2);
  EXPECT_EQ(file["sessions"], 3);
  EXPECT_EQ(file["uuid"], uuid);
  EXPECT_EQ(file["difficulty"], 1);
  EXPECT_NE(second.out.find("Launches: 2"), std::string::npos) << second.out;
}

TEST_F(Startup, TheInstallIdReplaysWithTheSeed) {
  std::vector<std::string> ids;
  for (const char* seed : {"1", "1", "2"}) {
    // Without this the next run would find the saved id and keep it, and the seed would have no
    // say.
    std::filesystem::remove_all(tmp / "data");
    auto r = run("wait 100\nquit\n", {"--seed", seed});
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    ids.push_back(saved().value("uuid", ""));
  }
  EXPECT_EQ(ids[0].size(), 36u);
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_NE(ids[0], ids[2]);
}

TEST_F(Startup, ADamagedSaveIsKeptBesideTheFreshOne) {
  // The text breaks off inside a key, so it cannot parse. The count of 41 tells the outcomes
  // apart: a salvaged save would go on to 42, a fresh one starts at 1.
  const std::string damaged = "{\"numberOfLaunches\": 41, \"sessi";
  tmp.write("data/data.json", damaged);
  auto r = run("wait 100\nquit\n");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(tmp.read("data/data.json.bad.1"), damaged);
  const auto file = saved();
  // This check has to come first, because indexing a const json that is null throws.
  ASSERT_TRUE(file.is_object()) << tmp.read("data/data.json");
  EXPECT_EQ(file["numberOfLaunches"], 1);
}

TEST_F(Startup, SuspendResumeAndQuitAreLoggedAndOnlySuspendAndExitWrite) {
  auto r = run(
      "wait 100\n"
      "suspend\n"
      "dump suspended.json\n"
      "resume\n"
      "wait 100\n"
      "dump resumed.json\n"
      "quit\n");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const size_t start = r.out.find("system event:\tapplicationStart");
  const size_t suspend = r.out.find("system event:\tapplicationSuspend");
  const size_t resume = r.out.find("system event:\tapplicationResume");
  const size_t exit = r.out.find("system event:\tapplicationExit");
  // A missing event gives npos, the largest size_t, so once exit is known to be found the chain of
  // less-than checks below also proves that the other three were logged.
  ASSERT_NE(exit, std::string::npos) << r.out;
  EXPECT_LT(start, suspend);
  EXPECT_LT(suspend, resume);
  EXPECT_LT(resume, exit);
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(r.dumps[0]["globalState"]["sessions"], 2);
  EXPECT_EQ(r.dumps[1]["globalState"]["sessions"], 3);
  EXPECT_EQ(saved()["sessions"], 3) << "the exit writes what the resume counted";
}

TEST_F(Startup, TheGamesAnalyticsReachesTheTestersCollector) {
  auto r = run("wait 100\nnet-idle 3000\nsuspend\nnet-idle 3000\nquit\n", {"--ga-id", "UA-777-1"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Google Analytics enabled: UA-777-1"), std::string::npos) << r.out;
  size_t starts = 0, ends = 0;
  for (const auto& body : server.bodies()) {
    // Only bodies with the id given on the command line count, and each adds at most one to either
    // sum. The run both suspends and quits, yet just one session end may arrive.
    if (body.find("tid=UA-777-1") == std::string::npos) continue;
    starts += body.find("sc=start") != std::string::npos;
    ends += body.find("sc=end") != std::string::npos;
  }
  EXPECT_EQ(starts, 1u);
  EXPECT_EQ(ends, 1u);
}

TEST_F(Startup, ARefusedFlagValueStopsTheRunBeforeAnythingStarts) {
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--analytics-url", "ftp://127.0.0.1/collect"},
                                                               {"--promo-url", "file:///etc"},
                                                               {"--ga-id", "UA-1&x=1"}}) {
    // This bypasses the fixture's run, whose default URLs would put a valid value beside the
    // refused one.
    auto r = testsupport::runHeadless(startupGameBinary(), {"--data-dir", (tmp / "data").string(), bad[0], bad[1]},
                                      "quit\n", tmp.path());
    EXPECT_EQ(r.exitStatus, 2) << bad[0];
    EXPECT_NE(r.err.find(bad[0] + ": "), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(tmp / "data" / "data.json")) << bad[0];
  }
}

}  // namespace
