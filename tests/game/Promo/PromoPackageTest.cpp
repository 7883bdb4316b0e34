// The package as the App wires it: the promotion hits really reach the analytics client.
#include <gtest/gtest.h>

#include "PromoTestBed.h"
#include "game/Libs/GoogleAnalytics/GoogleAnalytics.h"
#include "game/Promo/PromoPackage.h"

namespace game::testing {
namespace {

// A real analytics client takes the place of the recording one, so the hit is checked as the text
// that would be posted. The bed lends only its files, state and settings and is never built.
TEST(PromoPackage, StartsThePromotionAnalyticsAndSendsItsHits) {
  PromoTestBed bed({.day = 1});
  Json cached = bundledConfig();
  // A missing frequency makes init() report an exception, which gives the client something to
  // send.
  cached["globalconfig"].erase("frequency");
  bed.writeCache(cached.dump());

  // Shared by the client and the loader: hits arrive in posts, downloads in requests.
  FakeHttp http;
  engine::system::WallClock wall(engine::system::Date{2026, 12, 1});
  engine::system::DeviceInfo device;
  GoogleAnalytics analytics(AnalyticsRole::Promotion,
                            AnalyticsServices{http, [] { return 0.0; }, wall, device, "http://127.0.0.1:9/collect",
                                              bed.files.dir(engine::io::Dir::Resources)});
  PromoPackage promo(PromoServices{bed.state, bed.files, http, device, wall, [] { return 0.0; }, &analytics,
                                   bed.analytics, [](const std::filesystem::path&) { return true; },
                                   [](const std::string&) { return false; }});
  promo.loader.init();

  EXPECT_TRUE(analytics.initialised());
  ASSERT_EQ(http.posts.size(), 1u);
  EXPECT_NE(http.posts[0].find("t=exception"), std::string::npos) << http.posts[0];
  EXPECT_NE(http.posts[0].find("exd=Core%20vars%20missing%20in%20remote%20config%2C%20using%20bundle"), std::string::npos)
      << http.posts[0];
  // The version is handed over when analytics starts, so its presence shows that the start came
  // before the hit.
  EXPECT_NE(http.posts[0].find("av=2015.09.29"), std::string::npos) << http.posts[0];
  // The fallback forces the download in the same start.
  ASSERT_EQ(http.requests.size(), 1u);
  // The advance on the cached list and the one after the fallback lead from 0 to position 2.
  EXPECT_EQ(promo.selection.getNextPromoGame().value().app.id, Json(2));
}

}  // namespace
}  // namespace game::testing
