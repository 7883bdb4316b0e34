// The saved collection against damaged files, a folder that cannot be written, kills and
// termination signals, through the real program in the headless driver.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "engine/io/Json.h"
#include "tests/e2e/MenuSupport.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using menue2e::gameBinary;

// Both ways of running work in the same folder below tmp, so within a test each start meets the
// data.json that the start before it left. run() is for scripts that reach their own quit,
// runUntilDump() for runs that a signal has to end.
class HostileSaves : public testsupport::TempDirTest {
protected:
  testsupport::ProgramRun run(const std::string& script, std::vector<std::string> extra = {}) {
    return menue2e::run(tmp, script, std::move(extra));
  }
  fs::path data() const { return tmp / "run" / "data"; }
  // A missing or unreadable file gives a null value; looking up a key in it gives null again, so
  // the comparison in the test fails instead of the lookup throwing.
  json saved() const { return engine::io::readJsonFile(data() / "data.json").value_or(json()); }

  // Runs `script` and sends `signal` once the script's dump of `marker` is written.
  testsupport::ProgramRun runUntilDump(const std::string& script, const std::string& marker, int signal,
                                       std::vector<std::string> extra = {}) {
    tmp.write("signal.script", script);
    std::vector<std::string> args{"--headless", "--script", (tmp / "signal.script").string()};
    for (auto& a : menue2e::baseArgs(tmp, "run")) args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    // The marker is looked for in the folder the program runs in, where the script's dump puts it.
    // The script needs a long wait after that dump, or it could end before the signal arrives.
    return testsupport::runUntilFile(gameBinary(), args, tmp.path(), marker, signal);
  }
};

TEST_F(HostileSaves, ASecondDamagedFileNeverReplacesTheFirstOnesCopy) {
  // Cut off inside a key, so it does not parse although its start looks sound.
  const std::string first = R"({"dinoTrophies": {"a.png": 7}, "numberOfLaun)";
  const std::string second = "\x01\x02 garbage";
  tmp.write("run/data/data.json", first);
  ASSERT_EQ(run("wait 100\nquit\n").exitStatus, 0);
  tmp.write("run/data/data.json", second);
  auto r = run("wait 100\nquit\n");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(tmp.read("run/data/data.json.bad.1"), first);
  EXPECT_EQ(tmp.read("run/data/data.json.bad.2"), second);
  EXPECT_NE(r.out.find("defaults used, the file is kept as data.json.bad.2"), std::string::npos) << r.out;
  // The second start counts from the defaults, 0 + 1. A 2 would mean that the count saved by the
  // first run had survived the damage.
  EXPECT_EQ(saved()["numberOfLaunches"], 1);
}

TEST_F(HostileSaves, AValueOfTheWrongTypeIsCopiedAsideBeforeTheNextSave) {
  // One sound value and two bad ones: an array where an object belongs, and a number that is valid
  // JSON but far too large for an int. Only the bad ones fall back to their defaults, so the
  // launches go from 4 to 5.
  const json stored = {{"numberOfLaunches", 4}, {"dinoTrophies", json::array({"stego.png", 3})}, {"lastDino", 1e308}};
  menue2e::seedSavedState(tmp, stored);
  auto r = run("wait 100\nquit\n");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(tmp.read("run/data/data.json.bad.1"), stored.dump()) << "the file as it was, before the save";
  EXPECT_EQ(saved()["numberOfLaunches"], 5) << "the rest is read";
  EXPECT_EQ(saved()["dinoTrophies"], json::object());
  EXPECT_EQ(saved()["lastDino"], 0);
  EXPECT_NE(r.out.find("\"lastDino\" is out of range"), std::string::npos) << r.out;
}

TEST_F(HostileSaves, AFolderThatCannotBeWrittenTellsTheGrownUpOnceAndKeepsPlaying) {
  // A data folder below a plain file cannot be made or written, even by root.
  tmp.write("blocked", "x");
  const std::vector<std::string> blocked{"--data-dir", (tmp / "blocked" / "data").string(), "--start-scene",
                                         "GameScene"};
  // The three dumps show the alert open, then answered, then still absent after the suspend's save
  // has failed as well. Without that second failure the test could not tell "once" from "at every
  // failed save".
  auto r = run(
      "wait 300\n"
      "dump first.json\n"
      "alert 1\n"
      "wait 300\n"
      "dump answered.json\n"
      "suspend\nresume\n"  // a suspend saves again
      "wait 300\n"
      "dump later.json\n"
      "quit\n",
      blocked);
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  ASSERT_EQ(r.dumps.size(), 3u) << r.out;
  const json& alerts = r.dumps[0]["alerts"];
  ASSERT_EQ(alerts.size(), 1u) << r.dumps[0].dump();
  EXPECT_EQ(alerts[0]["title"], "The collection cannot be saved");
  EXPECT_EQ(alerts[0]["buttons"], json::array({"OK"}));
  EXPECT_EQ(r.dumps[1]["alerts"], json::array());
  EXPECT_EQ(r.dumps[2]["alerts"], json::array()) << "once per session";
  EXPECT_EQ(r.dumps[2]["scene"], "GameScene");
  size_t lines = 0;
  // Stepping one past each match keeps find from returning the same one for ever.
  for (size_t at = 0; (at = r.out.find("data.json could not be written", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 1u) << r.out;

  // A new process is a new session, so the alert comes again, this time in the language of the
  // locale.
  auto german = run("wait 300\ndump de.json\nquit\n", {"--data-dir", (tmp / "blocked" / "data").string(),
                                                     "--locale", "de_DE"});
  ASSERT_EQ(german.dumps.size(), 1u);
  ASSERT_EQ(german.dumps[0]["alerts"].size(), 1u);
  EXPECT_EQ(german.dumps[0]["alerts"][0]["title"], "Die Sammlung kann nicht gespeichert werden");
}

TEST_F(HostileSaves, LeftoversOfKilledWritesAreRemovedAtStart) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Removed: the names the game's writes and downloads give their temporary files (the
  // configuration's download is itself downloaded to a temporary file), and the configuration's
  // download that a kill left before it was handed over. Kept: any other name, however close.
  const char* stale[] = {"run/data/data.json.tmp4711-12345", "run/data/promodata.json.tmp4711-1",
                         "run/cache/promoConfig.json.part4711-3", "run/cache/icon.png.part9-1",
                         "run/cache/promoConfig.json.part.part4711-1", "run/cache/promoConfig.json.part"};
  // A leftover's name ends in .tmp or .part, digits, a hyphen and digits. Here data.json.tmp4711
  // lacks the hyphen, x.part12- the second number, and fish.tmp2-3.jpg goes on after it. A bare
  // .part counts only for promoConfig.json, so icon.png.part stays.
  const char* kept[] = {"run/data/notes.tmpl",        "run/cache/party.png",      "run/cache/icon.png",
                        "run/cache/dino.part1.png",   "run/cache/fish.tmp2-3.jpg", "run/cache/icon.png.part",
                        "run/data/data.json.tmp4711", "run/cache/x.part12-"};
  // The time is set after the write, which would reset it. Both groups get the same age, so the
  // name alone decides what goes.
  for (const char* name : stale) fs::last_write_time(tmp.write(name, "left over"), old);
  for (const char* name : kept) fs::last_write_time(tmp.write(name, "mine"), old);
  auto r = run("wait 100\nquit\n");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  for (const char* name : stale) EXPECT_FALSE(fs::exists(tmp / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(tmp / name)) << name;
  // Two of the six stale names lie in the data folder and four in the caches folder; each folder
  // reports its own count.
  EXPECT_NE(r.out.find("Removed 2 leftover temporary file(s) in " + (tmp / "run" / "data").string()), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Removed 4 leftover temporary file(s) in " + (tmp / "run" / "cache").string()), std::string::npos)
      << r.out;
}

TEST_F(HostileSaves, TheLevelsDrawIsSavedWhenTheLevelStartsSoAKillNeverRepeatsIt) {
  // SIGKILL cannot be caught, so nothing is saved on the way out: what the file holds afterwards
  // was written while the level was starting or running.
  auto r = runUntilDump("wait 500\ndump level.json\nwait 100000000\n", "level.json", SIGKILL,
                        {"--start-scene", "GameScene"});
  EXPECT_EQ(r.exitStatus, -1) << "killed";
  // The auto copies the value out of the temporary document, which is gone after this line.
  const auto level = engine::io::readJsonFile(tmp / "level.json").value_or(json())["levelInfo"];
  ASSERT_TRUE(level.is_object()) << r.out;
  const json file = saved();
  EXPECT_EQ(file["lastDino"], level["dino"]);
  EXPECT_EQ(file["lastDrop1"], level["drop1"]);
  EXPECT_EQ(file["lastDrop2"], level["drop2"]);

  auto next = run("wait 500\ndump next.json\nquit\n", {"--start-scene", "GameScene"});
  ASSERT_EQ(next.dumps.size(), 1u) << next.out;
  EXPECT_NE(next.dumps[0]["levelInfo"]["dino"], level["dino"]) << "the next start draws another dinosaur";
}

TEST_F(HostileSaves, TerminationInsideALongWaitEndsTheRunAndSaves) {
  // The wait is larger than 32 bits can hold and would outlast any test run, so only the signal
  // can end it.
  auto r = runUntilDump("wait 200\ndump ready.json\nwait 100000000000\n", "ready.json", SIGTERM);
  // Unlike the killed run's -1, a terminated run leaves through its normal exit, which is why the
  // exit event and the saved count are expected below.
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Quit: signal"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("system event:\tapplicationExit"), std::string::npos) << r.out;
  EXPECT_EQ(saved()["numberOfLaunches"], 1);
}

}  // namespace
