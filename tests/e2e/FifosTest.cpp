// A FIFO in place of any file the game reads, in the data or the caches folder: opening one for
// reading waits for a writer that never comes, so start-up would hang before the first frame.
// Each is treated as a missing or damaged file, and the run goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>

#include "tests/e2e/MenuSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class FifoInPlace : public testsupport::TempDirTest {
protected:
  // Runs until the menu (or `extra`'s scene) has settled, dumps done.json and quits; a run
  // still going after 20 s is killed.
  testsupport::ProgramRun runWithFifo(const std::string& relative, std::vector<std::string> extra = {}) {
    fs::create_directories((tmp / relative).parent_path());
    EXPECT_EQ(::mkfifo((tmp / relative).c_str(), 0644), 0) << relative;
    tmp.write("fifo.script", std::string(kSettled) + "dump done.json\nquit\n");
    std::vector<std::string> args{"--headless", "--script", (tmp / "fifo.script").string(), "--today", "2026-04-12"};
    for (auto& a : menue2e::baseArgs(tmp, "run")) args.push_back(a);
    args.insert(args.end(), extra.begin(), extra.end());
    // No file of that name is ever written: the run ends by itself, or is killed.
    return testsupport::runUntilFile(menue2e::gameBinary(), args, tmp.path(), "never", SIGKILL, 20000);
  }
  json done() const { return engine::io::readJsonFile(tmp / "done.json").value_or(json()); }
  // The picture of the menu's promoted app, as done.json shows it.
  std::string promotedPicture() const {
    const auto button = testsupport::findNode(done()["tree"], "promoButton");
    return button ? button->value("image", "") : "<no promoted app>";
  }
  bool isFifo(const std::string& relative) const { return fs::is_fifo(tmp / relative); }

  static constexpr const char* kSettled = "wait 2500\n";
};

TEST_F(FifoInPlace, TheSavedStateIsMovedAsideAndStartedAfresh) {
  auto r = runWithFifo("run/data/data.json");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(done()["scene"], "MenuScene");
  EXPECT_TRUE(fs::is_regular_file(tmp / "run/data/data.json"));
  EXPECT_TRUE(isFifo("run/data/data.json.bad.1")) << "kept aside as it was";
}

TEST_F(FifoInPlace, ThePromotionCountersAreWrittenAnew) {
  auto r = runWithFifo("run/data/promodata.json");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(done()["scene"], "MenuScene");
  const auto data = engine::io::readJsonFile(tmp / "run/data/promodata.json");
  ASSERT_TRUE(data) << "a regular file in its place";
  EXPECT_TRUE(data->contains("promoLastGame")) << data->dump();
}

TEST_F(FifoInPlace, TheCachedConfigurationGivesWayToTheShippedOne) {
  auto r = runWithFifo("run/cache/promoConfig.json");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(promotedPicture(), "Promo/Bundle/Images/bubblefarm.png");
}

TEST_F(FifoInPlace, ACachedPictureGivesWayToTheShippedOne) {
  auto menu = runWithFifo("run/cache/bubblefarm.png");
  ASSERT_EQ(menu.exitStatus, 0) << menu.out << menu.err;
  EXPECT_EQ(promotedPicture(), "Promo/Bundle/Images/bubblefarm.png");

  fs::remove(tmp / "done.json");
  auto grid = runWithFifo("run/cache/moregames_background.jpg", {"--start-scene", "MoreGamesScene"});
  ASSERT_EQ(grid.exitStatus, 0) << grid.out << grid.err;
  EXPECT_EQ(done()["scene"], "MoreGamesScene");
  EXPECT_NE(done().dump().find("Promo/Bundle/Images/moregames_background"), std::string::npos)
      << "the shipped background";
}

}  // namespace
