// Where promotion images are shown from, what gets downloaded, and what a failed
// download leaves behind.
#include <gtest/gtest.h>

#include "PromoTestBed.h"
#include "engine/core/Log.h"

namespace game::testing {
namespace {

// Drives the image cache over PromoTestBed, whose fake Http holds each request until a test
// answers it by index. A test sets up files or a configuration, calls check or fetchImages,
// answers what was requested, and then reads the outcome from getImagePath, the reporter's hits,
// the log and the folders. The order matters: check records where a picture was found, and a
// picture to be downloaded has no place until its answer has come. The later tests use the same
// bed for the background choice and the existence tests of Utils.
class ImageCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    bed.build();
    // Set after build() and still found in the request URLs, so these values are read when a
    // download starts, not when the objects are made.
    bed.state.urlBase = Json("http://127.0.0.1:9/xp/");
    bed.state.iconsFolder = Json("icons");
  }
  void useConfig(const Json& config) { bed.info->setConfig(config); }
  PromoTestBed bed;
};

// two.png lies in both folders and three.png only in the resources, so the first shows the order
// of the search and the second its fallback. Neither may cause a request.
TEST_F(ImageCacheTest, CachedCopyWinsOverTheBundledOne) {
  bed.writeCacheImage("two.png");
  engine::LogCapture capture;
  bed.images->check("two.png");
  bed.images->check("three.png");
  EXPECT_EQ(bed.images->getImagePath("two.png"), engine::io::Dir::Caches);
  EXPECT_EQ(bed.images->getImagePath("three.png"), engine::io::Dir::Resources);
  EXPECT_TRUE(capture.contains("Cache HIT 'two.png"));
  EXPECT_TRUE(capture.contains("Bundle HIT 'three.png"));
  EXPECT_TRUE(bed.http.requests.empty());
}

// The space is escaped as %20 in the URL only; the file keeps its plain name, since later lookups
// use the name from the configuration.
TEST_F(ImageCacheTest, MissingImageIsDownloadedIntoTheCacheFromTheIconsUrl) {
  engine::LogCapture capture;
  bed.images->check("new icon.png");
  ASSERT_EQ(bed.http.requests.size(), 1u);
  EXPECT_EQ(bed.http.requests[0].url, "http://127.0.0.1:9/xp/icons/new%20icon.png");
  EXPECT_EQ(bed.http.requests[0].destination, bed.root / "caches" / "new icon.png");
  EXPECT_EQ(bed.http.requests[0].limits.maxBytes, 8u * 1024u * 1024u);
  EXPECT_TRUE(capture.contains("Cache MISS, Bundle MISS for 'new icon.png', downloading"));
  EXPECT_TRUE(capture.contains("Downloading new icon.png from URL base http://127.0.0.1:9/xp/icons/"));

  // The fake sends a progress event before the final one. The single hit below shows that progress
  // is not taken for completion.
  bed.http.answer(0, 200, "IMG");
  EXPECT_EQ(bed.images->getImagePath("new icon.png"), engine::io::Dir::Caches);
  EXPECT_EQ(bed.reporter.hits, std::vector<std::string>{"event|Images|Download|new icon.png|<none>"});
  EXPECT_TRUE(capture.contains("new icon.png' downloaded"));
}

TEST_F(ImageCacheTest, NotFoundIsReportedOnceAndLeavesNoFile) {
  bed.images->check("gone.png");
  engine::LogCapture capture;
  bed.http.answer(0, 404, "not here");
  EXPECT_EQ(bed.reporter.hits, std::vector<std::string>{"exception|Network error - download failed for image gone.png"});
  EXPECT_TRUE(capture.contains("Network error - download failed for 'gone.png'"));
  EXPECT_EQ(bed.images->getImagePath("gone.png"), std::nullopt);
  EXPECT_EQ(bed.cached("gone.png"), "<missing>");
}

// Unlike a 404, a 500 is reported as a download event and not as an exception. No file was written
// for it, so the cache finds nothing at the destination, logs that and records no place for the
// picture.
TEST_F(ImageCacheTest, ServerErrorCountsAsADownloadButCreatesNoCachedImage) {
  bed.images->check("broken.png");
  engine::LogCapture capture;
  bed.http.answer(0, 500, "<html>oops</html>");
  EXPECT_EQ(bed.reporter.hits, std::vector<std::string>{"event|Images|Download|broken.png|<none>"});
  EXPECT_TRUE(capture.contains("downloaded image 'broken.png' not found"));
  EXPECT_EQ(bed.images->getImagePath("broken.png"), std::nullopt);
  EXPECT_EQ(bed.cached("broken.png"), "<missing>");
}

// A name must be a single path component: parent steps, absolute paths, both kinds of slash, a
// leading dot, control characters and the empty name are refused before any request is made. The
// lookup by findImage finds nothing for them either.
TEST_F(ImageCacheTest, NamesThatLeaveTheCachesDirectoryAreSkipped) {
  const std::string escapes[] = {"../evil.png", "/etc/passwd", "sub/dir.png", "..", ".hidden", "a\\b.png", "bad\nname", ""};
  for (const auto& name : escapes) {
    engine::LogCapture capture;
    bed.images->check(name);
    EXPECT_TRUE(capture.contains("is not a plain file name, skipped")) << name;
    EXPECT_EQ(bed.images->findImage(Json(name)), std::nullopt) << name;
  }
  EXPECT_TRUE(bed.http.requests.empty());
  // "../evil.png" taken from root/caches would land here, directly under the root.
  EXPECT_FALSE(std::filesystem::exists(bed.root / "evil.png"));
}

// Unknown id 9 and app 5 without an icon are logged and passed over; the rest of the list still
// runs. two.png is checked once for each listed app that uses it, hence two cache hits. Only the
// backgrounds are in neither folder, so they are the three requests, in the order main menu, more
// games, thank you.
TEST_F(ImageCacheTest, PrefetchTakesTheMoreGamesIconsThenTheThreeBackgrounds) {
  Json config = bundledConfig();
  config["apps"].push_back({{"id", 4}, {"icon", "two.png"}, {"name", "Twin"}});
  config["apps"].push_back({{"id", 5}, {"name", "No icon"}});
  config["moregames"]["apps"] = {2, 9, 4, 5, 3};
  config["moregames"]["background"] = "more.png";
  config["mainmenu"]["background"] = "menu.png";
  config["thankyou"] = {{"background", "thanks.png"}};
  bed.writeCacheImage("two.png");
  useConfig(config);
  engine::LogCapture capture;
  bed.images->fetchImages();
  EXPECT_TRUE(capture.contains("No app info for id '9'"));
  EXPECT_TRUE(capture.contains("App id '5' has no icon"));
  EXPECT_EQ(capture.count("Cache HIT 'two.png"), 2u);
  std::vector<std::string> urls;
  for (const auto& r : bed.http.requests) urls.push_back(r.url);
  EXPECT_EQ(urls, (std::vector<std::string>{"http://127.0.0.1:9/xp/icons/menu.png", "http://127.0.0.1:9/xp/icons/more.png",
                                            "http://127.0.0.1:9/xp/icons/thanks.png"}));
}

// Requests in flight are not merged: the first has not been answered when the second check runs,
// so the file is still missing and the same URL is asked for again.
TEST_F(ImageCacheTest, AnIconListedTwiceIsRequestedTwice) {
  Json config = remoteConfig();
  config["apps"][1]["icon"] = "alpha.png";
  useConfig(config);
  bed.images->fetchImages();
  ASSERT_EQ(bed.http.requests.size(), 2u);
  EXPECT_EQ(bed.http.requests[0].url, bed.http.requests[1].url);
}

// The missing section ends the whole prefetch, so even the main menu's background, which is
// configured here, is not requested.
TEST_F(ImageCacheTest, WithoutMoreGamesNothingIsPrefetched) {
  Json config = bundledConfig();
  config.erase("moregames");
  config["mainmenu"]["background"] = "menu.png";
  useConfig(config);
  engine::LogCapture capture;
  bed.images->fetchImages();
  EXPECT_TRUE(capture.contains("'moregames' section not found in promo config file"));
  EXPECT_TRUE(bed.http.requests.empty());
}

// The fake still holds the callback and calls it after the cache has been destroyed. It must
// return without touching the cache or reporting a hit.
TEST_F(ImageCacheTest, CompletionAfterTheCacheIsGoneIsIgnored) {
  bed.images->check("late.png");
  bed.images.reset();
  bed.http.answer(0, 200, "IMG");
  EXPECT_TRUE(bed.reporter.hits.empty());
}

// A usable picture comes back with its folder: one from the resources gets the image directory put
// in front, a cached one keeps its bare name. Otherwise there is no image, only the solid colour
// and one report.
TEST_F(ImageCacheTest, BackgroundFromEitherPlaceOrTheSolidColour) {
  bed.writeCacheImage("cached-bg.png");
  bed.files.write(engine::io::Dir::Caches, "damaged.png", "not an image");
  const auto fromResources = bed.utils->chooseBackground("bg.png", engine::io::Dir::Resources);
  EXPECT_EQ(fromResources.image, "Promo/Bundle/Images/bg.png");
  EXPECT_EQ(fromResources.dir, engine::io::Dir::Resources);
  const auto fromCache = bed.utils->chooseBackground("cached-bg.png", engine::io::Dir::Caches);
  EXPECT_EQ(fromCache.image, "cached-bg.png");
  EXPECT_EQ(fromCache.dir, engine::io::Dir::Caches);
  EXPECT_TRUE(bed.reporter.hits.empty());

  struct Case {
    std::string name;
    std::optional<engine::io::Dir> dir;
    std::string path;
  };
  // In order: no name, no folder, a file that exists but is no picture, and a path that leads to a
  // good cached picture yet is refused because it steps out of the folder.
  const Case solid[] = {{"", std::nullopt, ""},
                        {"nowhere.png", std::nullopt, "nowhere.png"},
                        {"damaged.png", engine::io::Dir::Caches, "damaged.png"},
                        {"../caches/cached-bg.png", engine::io::Dir::Caches, "../caches/cached-bg.png"}};
  for (const auto& c : solid) {
    bed.reporter.hits.clear();
    const auto choice = bed.utils->chooseBackground(c.name, c.dir);
    EXPECT_EQ(choice.image, std::nullopt) << c.name;
    // Channels run from 0 to 1, so 136, 190 and 228 of 255 are about 0.533, 0.745 and 0.894.
    EXPECT_FLOAT_EQ(choice.color.r, 136.0f / 255.0f);
    EXPECT_FLOAT_EQ(choice.color.g, 190.0f / 255.0f);
    EXPECT_FLOAT_EQ(choice.color.b, 228.0f / 255.0f);
    EXPECT_EQ(bed.reporter.hits,
              std::vector<std::string>{"exception|Could not find background image " + c.path + ", defaulting to solid color"});
  }
}

TEST_F(ImageCacheTest, ExistenceTests) {
  EXPECT_TRUE(bed.utils->fileExists("Promo/Bundle/Images/one.png"));
  EXPECT_FALSE(bed.utils->fileExists("one.png", engine::io::Dir::Caches));
  // The path would reach a file that exists, as the two folders are siblings; it is refused
  // because it leaves the caches directory.
  EXPECT_FALSE(bed.utils->fileExists("../resources/Promo/Bundle/Images/one.png", engine::io::Dir::Caches));
  EXPECT_FALSE(bed.utils->fileExists(""));
  EXPECT_TRUE(bed.utils->androidImageFileExists("Promo/Bundle/Images/one.png"));
  EXPECT_FALSE(bed.utils->androidImageFileExists("Promo/Bundle/promoConfig.json"));  // no image
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A screen that could not draw a cached picture drops it: gone from the folder and the map
// (so every screen shows the placeholder), and downloaded again by the next prefetch. A
// picture of the resources, or a name that is no plain file name, is never touched.
TEST_F(ImageCacheTest, ADiscardedCachedPictureIsRemovedAndFetchedAgain) {
  bed.writeCacheImage("two.png");
  bed.images->check("two.png");
  bed.images->check("three.png");
  ASSERT_EQ(bed.images->getImagePath("two.png"), engine::io::Dir::Caches);
  engine::LogCapture capture;
  bed.images->discard("two.png");
  bed.images->discard("three.png");
  bed.images->discard("../two.png");
  EXPECT_EQ(bed.cached("two.png"), "<missing>");
  EXPECT_EQ(bed.images->getImagePath("two.png"), std::nullopt);
  EXPECT_EQ(bed.images->getImagePath("three.png"), engine::io::Dir::Resources);
  EXPECT_TRUE(std::filesystem::exists(bed.root / "resources/Promo/Bundle/Images/three.png"));
  EXPECT_TRUE(capture.contains("Cached image 'two.png' does not decode, removed; fetched again at the next refresh"));
  // Discarding starts no download by itself; that waits for the next check.
  EXPECT_TRUE(bed.http.requests.empty());

  bed.images->check("two.png");
  EXPECT_EQ(bed.images->getImagePath("two.png"), engine::io::Dir::Resources) << "the bundled copy, meanwhile";
  bed.images->check("gone.png");
  // The body is no picture, yet it is accepted: a finished download is not decoded here. gone.png
  // has no bundled copy, so after the discard only a second request can bring it back.
  bed.http.answer(0, 200, "IMG");
  bed.images->discard("gone.png");
  bed.images->check("gone.png");
  ASSERT_EQ(bed.http.requests.size(), 2u);
  EXPECT_EQ(bed.http.requests[1].url, "http://127.0.0.1:9/xp/icons/gone.png");
}

}  // namespace
}  // namespace game::testing
