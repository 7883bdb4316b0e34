#pragma once
// Where "rate this app" leads on each store: Google Play's own rating pop-up, or the
// store's page for the app. A store whose link needs a setting this build leaves empty
// (the App Store id, the Samsung prefix) gets nothing, rather than a broken address.
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct GlobalState;

struct RatingTarget {
  enum class Kind { StorePopup, Url, Unavailable };
  Kind kind = Kind::Unavailable;
  // The package (StorePopup), the address (Url) or why there is none (Unavailable).
  std::string value;
};

RatingTarget ratingTargetFor(const GlobalState& state);

// Opens the target through the engine's opener (allowed schemes only); logs when there is none.
void openRating(engine::Engine& engine, const GlobalState& state);

}  // namespace game
