// A promotion configuration as the loader hands it over, then every read the menu and the
// More Games grid make of it: the lookups, the rotation and the grid's order.
#include <cstdlib>

#include "engine/io/Json.h"
#include "fuzz/FuzzInput.h"
#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/PromoBounds.h"
#include "game/Promo/Classes/PromoData.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Scenes/MoreGames/MoreGamesGrid.h"

// Parses the input as JSON, hands it to a freshly built PromoInfo and then makes the reads. Most
// results are dropped, because getting through them without a crash is the test; the two limits at
// the end call std::abort so that the fuzzer records the input as failing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  auto config = engine::io::parseJson(fuzz::text(data, size));
  if (!config) return 0;
  // Static, so one file system serves every input, while the state and promotion objects below are
  // built anew for each.
  static const engine::io::FileSystem files(fuzz::scratch(), fuzz::scratch(), fuzz::scratch());
  game::GlobalState state;
  const game::PromoLog log(false);
  game::PromoData promoData(state, files, log);
  game::PromoInfo info(state, files, {}, log, promoData);
  info.init();
  info.setConfig(std::move(*config));
  for (const char* path : {"mainmenu.heading", "globalconfig.urlBase", "appconfig.moregames", "moregames.background"})
    info.getValue(path);
  info.getGlobalConfig("frequency");
  info.getAppConfig("thankyou");
  info.getConfigURL();
  info.getIconsURL();
  for (int i = 0; i < 3; ++i) info.selectNextPromoGame();
  const auto apps = info.getValue("moregames.apps");
  // Only a missing list becomes an empty array; a value of another JSON type reaches gridOrder as
  // it is.
  const auto order = game::gridOrder(info.getCurrentPromoGameId(), apps.value_or(nlohmann::json::array()));
  if (order.size() > game::kMaxAppsPerSection + 1) std::abort();
  for (const auto& entry : order) {
    // is_string comes before get, which throws on any other JSON type. The size compared is in
    // bytes, not characters.
    if (const auto app = info.getAppInfo(entry.id);
        app && app->name.is_string() && app->name.get<std::string>().size() > game::kMaxPromoNameBytes)
      std::abort();
  }
  return 0;
}
