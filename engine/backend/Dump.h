#pragma once
// The driver's `dump` record: the engine's state and the display tree, plus the game's fields.
#include <functional>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::json dumpEngine(Engine& engine, const std::function<void(nlohmann::json&)>& extra);

}  // namespace engine
