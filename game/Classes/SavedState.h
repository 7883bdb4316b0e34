#pragma once
// The saved-state record as JSON: which key holds which GlobalState field, what a
// key that is absent gives, and how each value is converted.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct GlobalState;

// What the file cannot supply itself: the values an absent key takes.
struct SavedStateFallbacks {
  std::vector<std::string> levels;  // the catalogue's backgrounds
  std::optional<int> gameMode;      // the catalogue's game mode
  long long now = 0;                // whole seconds of the wall clock
};

// Sets every field from `saved`, a JSON object, one key after the other. A key of the
// wrong JSON type, or a number out of its range, leaves its field as it is, with a log
// line. Returns how many stored values were dropped that way (trophy entries included).
int applySavedState(const nlohmann::json& saved, const SavedStateFallbacks& fallbacks, GlobalState& state);

// The 26 keys from the current fields; fields that are not set are left out.
nlohmann::json savedStateJson(const GlobalState& state);

// The number a value stands for: a JSON number, or a string holding one in decimal.
std::optional<double> toNumber(const nlohmann::json& value);

}  // namespace game
