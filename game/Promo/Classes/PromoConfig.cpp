/*
 * Resets only the PromoDefaults part of the global state, leaving other fields alone.
 */
#include "game/Promo/Classes/PromoConfig.h"

#include "game/Classes/GlobalState.h"

namespace game {

void applyPromoDefaults(GlobalState& state) { static_cast<PromoDefaults&>(state) = PromoDefaults{}; }

}  // namespace game
