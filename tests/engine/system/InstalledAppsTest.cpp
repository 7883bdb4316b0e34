/*
 * Checks that a comma-separated list becomes a set of package names and that an icon path comes
 * back only for a package in the set.
 */
#include "engine/system/InstalledApps.h"

#include <gtest/gtest.h>

using engine::system::InstalledApps;

namespace {

TEST(InstalledApps, FromFlagList) {
  struct Case {
    const char* flag;
    std::set<std::string> packages;
  } cases[] = {
      {"", {}},
      {"com.a.b", {"com.a.b"}},
      {"com.a.b,com.c.d", {"com.a.b", "com.c.d"}},
      {" com.a.b , ,com.c.d,", {"com.a.b", "com.c.d"}},
      {",,,", {}},
  };
  // Blanks around names are trimmed and empty pieces dropped, so " com.a.b , ,com.c.d," gives two
  // packages.
  for (const auto& c : cases) EXPECT_EQ(InstalledApps::fromList(c.flag).packages(), c.packages) << c.flag;
}

TEST(InstalledApps, LauncherIconOnlyForInstalledApps) {
  auto apps = InstalledApps::fromList("com.maker.dinos,com.maker.trains");
  EXPECT_TRUE(apps.isInstalled("com.maker.trains"));
  // The whole name must match; a common prefix is not enough.
  EXPECT_FALSE(apps.isInstalled("com.maker"));
  EXPECT_EQ(apps.launcherIcon("com.maker.dinos", "Promo/Images/icon.png"), "Promo/Images/icon.png");
  EXPECT_FALSE(apps.launcherIcon("com.maker.cars", "Promo/Images/icon.png"));
}

}  // namespace
