#include <filesystem>

#include <gtest/gtest.h>

#include "engine/system/UrlOpener.h"
#include "game/Configs/CoreConfig.h"

namespace game {
namespace {

// The defaults that name a picture or an address: a wrong one shows no overlay on the menu,
// or a rating link the opener refuses, without any error.
TEST(CoreConfigTest, TheOverlayIsAShippedPictureAndTheAmazonLinkOpensWithAPackageAppended) {
  const CoreConfig core;
  const std::filesystem::path resources = QT_DEFAULT_RESOURCE_DIR;
  if (!std::filesystem::exists(resources / "Resource")) GTEST_SKIP() << "no generated resource tree at " << resources;
  EXPECT_TRUE(std::filesystem::is_regular_file(resources / core.overlayImage)) << core.overlayImage;
  const std::string link = core.urlAppAmazon + "com.velmora.quarrytale";
  EXPECT_TRUE(engine::system::isOpenableUrl(link)) << link;
  EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
  EXPECT_TRUE(core.urlAppAmazon.ends_with("?p=")) << "the package is the last query value";
}

TEST(CoreConfigTest, MarketFromTheStoreIdentifier) {
  const std::pair<const char*, const char*> cases[] = {{"google", "google"},   {"amazon", "amazon"},
                                                       {"samsung", "samsung"}, {"apple", "apple"},
                                                       {"none", "google"},     {"", "google"}};
  CoreConfig core;
  for (auto [store, market] : cases) EXPECT_EQ(core.market(store), market) << store;
}

TEST(CoreConfigTest, PackageNameFallsBackToTheConfiguredOne) {
  EXPECT_EQ(CoreConfig::packageName(""), "com.velmora.quarrytale");
  EXPECT_EQ(CoreConfig::packageName("com.example.other"), "com.example.other");
}

}  // namespace
}  // namespace game
