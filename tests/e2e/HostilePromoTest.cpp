// Promotion content no child should pay for: a configuration that repeats one app thousands
// of times under a name of 100,000 characters, a heading of 900 KB, and pictures whose
// headers claim 20000 x 20000 pixels, downloaded or in the resource tree. Each run's peak
// memory is the kernel's account of the program's resident set.
#include <gtest/gtest.h>

#include "PromoSupport.h"
#include "engine/io/Files.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/HostilePictures.h"

namespace promoe2e {
namespace {

namespace fs = std::filesystem;
using testsupport::findNode;

// GCC says it builds with the address sanitizer through __SANITIZE_ADDRESS__, clang through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QT_HOSTILE_PROMO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QT_HOSTILE_PROMO_UNDER_ASAN 1
#endif
#endif

// The game itself peaks near 30 MB.
constexpr long kPeakLimitKb = 100 * 1024;

void expectPeakUnderLimit(const testsupport::ProgramRun& r) {
  std::printf("peak resident memory: %ld KB\n", r.peakRssKb);
  // The address sanitizer's shadow memory and quarantine make the figure its own.
#if defined(QT_HOSTILE_PROMO_UNDER_ASAN)
  (void)r;
#else
  EXPECT_LT(r.peakRssKb, kPeakLimitKb);
#endif
}

class HostilePromo : public testsupport::TempDirTest {
protected:
  void seedUpToDate(const Json& config) {
    seedCachedConfig(tmp, config);
    seedCachedImages(tmp, {"app1.png", "app2.png", "app3.png"});
    seedPromoData(tmp, {{"promoLastLaunch", "12"}, {"promoLastGame", 0}, {"promoFrequency", 7}});
  }
  PromoServer server;
};

TEST_F(HostilePromo, OneAppListedFiveThousandTimesWithAHugeNameIsShownOnceAndShort) {
  Json config = remoteConfig(1);
  config["apps"][0]["name"] = std::string(100000, 'W');
  config["moregames"]["apps"] = Json(std::vector<int>(5000, 1));
  seedUpToDate(config);
  auto r = runGame(tmp, server, "wait 100\n" + std::string(kMoreGamesSettled) + "dump grid.json\nquit\n",
                   {"--today", "2026-04-12", "--start-scene", "MoreGamesScene"});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 1u);
  const auto name = findNode(r.dumps[0]["tree"], "name:1");
  ASSERT_TRUE(name) << "the app is shown";
  EXPECT_EQ(name->at("text").get<std::string>(), std::string(256, 'W'));
  EXPECT_NE(r.out.find("Promo config: 4999 repeated app ids dropped from the sections"), std::string::npos) << r.out;
  expectPeakUnderLimit(r);
}

TEST_F(HostilePromo, AHeadingOf900KilobytesIsCutBeforeItIsDrawn) {
  for (const std::string unit : {"W", "Dig "}) {
    SCOPED_TRACE(unit);
    Json config = remoteConfig(3);
    std::string heading;
    while (heading.size() < 900 * 1024) heading += unit;
    config["mainmenu"]["heading"] = heading;
    seedUpToDate(config);
    auto r = runGame(tmp, server, std::string(kMenuSettled) + "dump menu.json\nquit\n", {"--today", "2026-04-12"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    const auto shown = findNode(r.dumps[0]["tree"], "promoHeading");
    ASSERT_TRUE(shown) << r.out;
    // Bounded to 256 bytes as it is read, then fitted into the menu's corner with an ellipsis.
    const std::string text = shown->at("text");
    ASSERT_TRUE(text.ends_with("\u2026")) << text;
    EXPECT_TRUE(heading.substr(0, 256).starts_with(text.substr(0, text.size() - 3))) << text;
    expectPeakUnderLimit(r);
  }
}

TEST_F(HostilePromo, ADownloadedIconWhoseHeaderLiesIsRefusedUndecoded) {
  server.imageBody("app2.png", engine::testing::lyingPng(20000, 20000));
  seedCachedConfig(tmp, remoteConfig(3, 7));
  seedPromoData(tmp, {{"promoLastLaunch", "12"}, {"promoLastGame", 1}});
  auto first = runGame(tmp, server, "wait 100\nnet-idle 5000\nwait 100\nquit\n", {"--today", "2026-04-12"});
  ASSERT_EQ(first.exitStatus, 0) << first.err;
  EXPECT_TRUE(server.requested("app2.png"));
  expectPeakUnderLimit(first);

  auto second = runGame(tmp, server, "wait 100\nnet-idle 5000\n" + std::string(kMoreGamesSettled) + "dump grid.json\nquit\n",
                        {"--today", "2026-04-12", "--start-scene", "MoreGamesScene"});
  ASSERT_EQ(second.exitStatus, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 1u);
  EXPECT_EQ(second.dumps[0]["scene"], "MoreGamesScene");
  // Whether the menu of the first run got to the icon before its download ended depends on real
  // time: the run that first meets the cached icon refuses it (and drops it from the cache), so
  // the refusal is looked for in both.
  EXPECT_NE((first.out + second.out).find("Picture refused: "), std::string::npos) << first.out << second.out;
  expectPeakUnderLimit(second);
}

// Icons and a background no screen can draw, downloaded and cached: an SVG behind a JPEG's first
// bytes that states 30000 x 30000 pixels (a decoder guessing the type from the content would
// draw it), an error page, an empty file and a PNG cut off half-way. Each screen that meets one
// shows the placeholder (the solid colour for the background) and drops the file, and the next
// start's prefetch fetches it again.
TEST_F(HostilePromo, CachedIconsThatDoNotDecodeShowThePlaceholderAndAreFetchedAgain) {
  const std::string png = engine::io::readFile(resourcesDir() / "Promo/Bundle/Images/oceanfriends.png").value_or("");
  ASSERT_GT(png.size(), 200u);
  const struct {
    const char* name;
    std::string body;
  } cases[] = {{"an SVG in a JPEG", testsupport::svgInJpeg(30000)},
               {"an error page", "<html><body>502 Bad Gateway</body></html>"},
               {"an empty file", ""},
               {"a cut-off PNG", png.substr(0, png.size() / 2)}};
  const std::string placeholder = "Promo/Bundle/Images/defaulticon.png";
  const std::vector<std::string> today{"--today", "2026-04-12"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = std::string("run-") + std::to_string(&c - cases);
    const fs::path cache = folders(tmp, folder).cache;
    PromoServer bad;
    for (const char* picture : {"app1.png", "app2.png", "app3.png", "bg.jpg"}) bad.imageBody(picture, c.body);
    Json config = remoteConfig(3, 7);
    config["moregames"]["background"] = "bg.jpg";
    seedCachedConfig(tmp, config, folder);
    seedPromoData(tmp, {{"promoLastLaunch", "12"}, {"promoLastGame", 0}, {"promoFrequency", 7}}, folder);

    auto download = runGame(tmp, bad, "wait 100\nnet-idle 5000\nquit\n", today, folder);
    ASSERT_EQ(download.exitStatus, 0) << download.err;
    ASSERT_TRUE(fs::exists(cache / "app2.png")) << "the download was cached as it came";

    auto menu = runGame(tmp, bad, std::string(kMenuSettled) + "dump menu.json\nquit\n", today, folder);
    ASSERT_EQ(menu.exitStatus, 0) << menu.err;
    ASSERT_EQ(menu.dumps.size(), 1u);
    const auto button = findNode(menu.dumps[0]["tree"], "promoButton");
    ASSERT_TRUE(button) << menu.out;
    EXPECT_EQ(button->at("image"), placeholder);
    EXPECT_FALSE(fs::exists(cache / "app2.png")) << "the promoted app's icon left the cache";

    auto grid = runGame(tmp, bad, "wait 100\n" + std::string(kMoreGamesSettled) + "dump grid.json\nnet-idle 5000\nquit\n",
                        {"--today", "2026-04-12", "--start-scene", "MoreGamesScene"}, folder);
    ASSERT_EQ(grid.exitStatus, 0) << grid.err;
    ASSERT_EQ(grid.dumps.size(), 1u);
    for (const char* icon : {"icon:1", "icon:2", "icon:3"}) {
      const auto tile = findNode(grid.dumps[0]["tree"], icon);
      ASSERT_TRUE(tile) << icon << grid.out;
      EXPECT_EQ(tile->at("image"), placeholder) << icon;
    }
    const auto background = findNode(grid.dumps[0]["tree"], "promoBackground");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->at("type"), "rect") << "the solid colour";
    EXPECT_FALSE(fs::exists(cache / "bg.jpg")) << "the background left the cache too";
    const auto requests = bad.requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "images/1/icons/app2.png"), 2)
        << "fetched again by the start after the menu dropped it";
    if (c.body.find("<svg") != std::string::npos) {
      EXPECT_NE(grid.out.find("does not decode as JPEG"), std::string::npos) << grid.out;
    }
    expectPeakUnderLimit(grid);
  }
}

TEST_F(HostilePromo, APictureInTheResourceTreeWhoseHeaderLiesIsRefusedUndecoded) {
  // The build's tree, file by file, with one button replaced by a liar.
  const fs::path real = resourcesDir(), copy = tmp / "resources";
  fs::create_directories(copy);
  for (const auto& entry : fs::recursive_directory_iterator(real)) {
    const fs::path target = copy / fs::relative(entry.path(), real);
    if (entry.is_directory()) fs::create_directories(target);
    else if (fs::exists(entry.path())) fs::create_symlink(fs::canonical(entry.path()), target);
  }
  const std::string liar = "Resource/Images/Buttons/playbutton.png";
  fs::remove(copy / liar);
  tmp.write("resources/" + liar, engine::testing::lyingPng(20000, 20000));
  auto r = runGame(tmp, server, std::string(kMenuSettled) + "dump menu.json\nquit\n",
                   {"--resources", copy.string()});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(r.dumps[0]["scene"], "MenuScene");
  EXPECT_NE(r.out.find("Picture refused: " + (copy / liar).string() + " claims 20000 x 20000 pixels"),
            std::string::npos) << r.out;
  expectPeakUnderLimit(r);
}

}  // namespace
}  // namespace promoe2e
