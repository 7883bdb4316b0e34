#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/PromoSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The game in a real window, on SDL's offscreen driver (no display needed), with its picture
// and HTTP workers on, for the thread checker: the game plays itself, its level pictures
// decoded in the background, while the promotion's configuration, due today, and its icons
// are downloaded from a local server and analytics is sent to it. This program is built by
// the ThreadSanitizer build, where a race ends the game at once with the checker's report and
// a failing status (TSAN_OPTIONS, set by `make test`).
class WindowSoak : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL's own renderer: the offscreen driver's OpenGL is Mesa's, whose threads the checker
    // cannot follow (it is built without it).
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    server.serveConfig(200, promoe2e::remoteConfig(12).dump());
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  }
  // The game for `ms` of real time, then the end a window manager asks for (SIGTERM).
  testsupport::ProgramRun play(std::vector<std::string> extra, int ms) {
    const promoe2e::Folders f = promoe2e::folders(tmp);
    std::vector<std::string> args{"--data-dir",      f.data.string(),    "--cache-dir",   f.cache.string(),
                                  "--seed",          "7",                "--window",      "570x320",
                                  "--analytics-url", server.collector(), "--promo-url",   server.base(),
                                  "--preview"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testsupport::runUntilSignal(std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale", args, tmp.path(),
                                       ms, SIGTERM);
  }
  promoe2e::PromoServer server;
};

TEST_F(WindowSoak, TheGamePlaysItselfWhileThePromotionDownloads) {
  // Last checked a week and more ago: the configuration is fetched at start.
  promoe2e::seedPromoData(tmp, {{"promoLastLaunch", "09"}, {"promoLastGame", 1}});
  const auto run = play({"--start-scene", "GameScene", "--autoplay", "--today", "2026-04-20"}, 25000);
  ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("autoplay: on"), std::string::npos) << run.out;
  EXPECT_TRUE(server.requested("index.php")) << "the configuration was downloaded";
}

}  // namespace
