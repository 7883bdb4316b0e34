#include <gtest/gtest.h>

#include "game/Classes/GlobalState.h"
#include "game/Configs/CoreConfig.h"

namespace game {
namespace {

TEST(CoreConfigTest, DefaultsReachGlobalState) {
  GlobalState state;
  state.showSettingsButton = false;
  state.hideFacebookButton = true;
  CoreConfig().applyTo(state);
  EXPECT_TRUE(state.showSettingsButton);
  EXPECT_FALSE(state.hideFacebookButton);
  EXPECT_FALSE(state.showCVISettingsButton);
  EXPECT_FALSE(state.showDisableRewardsButton);
  EXPECT_EQ(state.urlAppAmazon, "https://www.amazon.com/gp/mas/dl/android?p=");
  EXPECT_EQ(state.overlayImage, "Resource/Images/Backgrounds/overlay.png");
  EXPECT_FALSE(state.googleAnalyticsTestID.empty());
  EXPECT_EQ(state.MarketSet, (std::vector<std::string>{"google", "amazon", "samsung", "apple"}));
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
