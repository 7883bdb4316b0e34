#pragma once
// The cross-promotion package's compiled-in defaults, applied once per process.
namespace game {

struct GlobalState;

void applyPromoDefaults(GlobalState& state);

}  // namespace game
