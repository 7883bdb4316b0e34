#include "game/Promo/Classes/PromoData.h"

#include <cmath>

#include "engine/io/Json.h"
#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/PromoJson.h"
#include "game/Promo/Classes/PromoLog.h"

namespace game {
namespace {

constexpr std::string_view kPromoDataLabel = "PromoData";

}  // namespace

PromoData::PromoData(GlobalState& state, const engine::io::FileSystem& files, const PromoLog& log)
    : state_(state), files_(files), log_(log) {}

void PromoData::init() {
  log_.promoprint(kPromoDataLabel, "Initializing data");
  static_cast<PromoDataFields&>(state_) = PromoDataFields{};
  load();
}

void PromoData::load() {
  onDisk_.reset();
  if (const auto bytes = files_.size(engine::io::Dir::Documents, kFileName); bytes && *bytes > kMaxFileBytes) {
    log_.promoprint(kPromoDataLabel, std::string(kFileName) + " is larger than " + std::to_string(kMaxFileBytes) +
                                " bytes, using defaults");
    return;
  }
  const auto text = files_.read(engine::io::Dir::Documents, kFileName);
  onDisk_ = text;
  if (!text) {
    save();
    return;
  }
  const auto parsed = engine::io::parseJson(*text);
  if (!parsed || !parsed->is_object()) {
    // Keep the counters and the file: a damaged file must not cost the player anything more.
    log_.promoprint(kPromoDataLabel, "Could not parse " + std::string(kFileName) + ", using defaults");
    return;
  }
  // A value that is absent or of no use gives the default.
  const PromoDataFields absent;
  const Json* lastGame = member(*parsed, "promoLastGame");
  state_.promoLastGame = lastGame != nullptr && lastGame->is_number() ? lastGame->get<double>() : absent.promoLastGame;
  // Older files hold the day as a number, newer ones as a two-digit string: both are kept as stored.
  const Json* lastLaunch = member(*parsed, "promoLastLaunch");
  state_.promoLastLaunch = lastLaunch != nullptr && jsonNumber(*lastLaunch) ? *lastLaunch : absent.promoLastLaunch;
  const Json* frequency = member(*parsed, "promoFrequency");
  state_.promoFrequency = frequency != nullptr && frequency->is_number() ? *frequency : absent.promoFrequency;
}

void PromoData::save() {
  Json out = Json::object();
  // Whole positions are written as integers, as every reader of the file expects.
  const double lastGame = state_.promoLastGame;
  if (std::floor(lastGame) == lastGame && std::abs(lastGame) < 1e15) {
    out["promoLastGame"] = static_cast<long long>(lastGame);
  } else {
    out["promoLastGame"] = lastGame;
  }
  if (!state_.promoLastLaunch.is_null()) out["promoLastLaunch"] = state_.promoLastLaunch;
  if (state_.promoFrequency && !state_.promoFrequency->is_null()) out["promoFrequency"] = *state_.promoFrequency;
  std::string text = out.dump();
  if (text == onDisk_) return;
  if (!files_.write(engine::io::Dir::Documents, kFileName, text)) {
    log_.promoprint(kPromoDataLabel, "Could not write " + std::string(kFileName));
    onDisk_.reset();
    return;
  }
  onDisk_ = std::move(text);
}

}  // namespace game
