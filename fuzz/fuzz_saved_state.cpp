// data.json as the game reads it: any object is laid over the fields without a crash or a
// conversion out of range, and what is written back reads back to the same record.
#include <cstdlib>

#include "engine/io/Json.h"
#include "fuzz/FuzzInput.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/SavedState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const auto saved = engine::io::parseJson(fuzz::text(data, size));
  if (!saved || !saved->is_object()) return 0;
  game::GlobalState state;
  game::applySavedState(*saved, {{"a.jpg"}, 6, 1000}, state);
  if (state.lastDino < 0 || state.lastDino > 24 || state.lastDrop1 < 0 || state.lastDrop1 > 90) std::abort();
  const nlohmann::json written = game::savedStateJson(state);
  game::GlobalState again;
  if (game::applySavedState(written, {{"a.jpg"}, 6, 1000}, again) != 0) std::abort();
  if (game::savedStateJson(again) != written) std::abort();
  return 0;
}
