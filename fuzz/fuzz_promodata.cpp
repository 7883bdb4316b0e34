// promodata.json as the promotion reads it at every start: any file leaves usable counters.
#include "fuzz/FuzzInput.h"
#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/PromoData.h"
#include "game/Promo/Classes/PromoLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  static const engine::io::FileSystem files(fuzz::scratch(), fuzz::scratch(), fuzz::scratch());
  fuzz::writeScratch(game::PromoData::kFileName, fuzz::text(data, size));
  game::GlobalState state;
  const game::PromoLog log(false);
  game::PromoData promo(state, files, log);
  promo.init();
  promo.save();
  return 0;
}
