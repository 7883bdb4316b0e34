// The addresses the game reaches without being told (the promotion server, the shipped
// configuration's "urlBase", the analytics endpoint) use https, so nobody on the network path
// can serve the configuration and pictures or read the hits. Testers' local servers come in
// through flags, and a downloaded configuration may still name its own server.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Json.h"
#include "game/Configs/BuildSettings.h"

namespace game {
namespace {

TEST(ServerAddresses, TheBuiltInAndShippedOnesUseHttps) {
  const auto shipped = engine::io::readJsonFile(std::string(QT_SOURCE_DIR) + "/assets/promo/promoConfig.json");
  ASSERT_TRUE(shipped && shipped->contains("globalconfig"));
  const std::string addresses[] = {std::string(settings::kPromoUrlBase), std::string(settings::kAnalyticsCollectUrl),
                                   shipped->at("globalconfig").value("urlBase", "")};
  for (const auto& url : addresses) EXPECT_TRUE(url.starts_with("https://")) << url;
}

}  // namespace
}  // namespace game
