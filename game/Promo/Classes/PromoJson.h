#pragma once
// How the promotion package reads loosely typed values from a configuration.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

using Json = nlohmann::json;

// A value as it appears in a log line or a URL: strings bare, everything else as JSON.
std::string jsonText(const Json& value);

// A number, or a string of decimal digits ("07"), as a number; nothing otherwise.
std::optional<double> jsonNumber(const Json& value);

// A flag counts as set only when it is the number 1 ("1" and true do not).
bool isFlagOne(const Json& value);
// A store flag excludes only when it is the number 0.
bool isFlagZero(const Json& value);

// The key's value inside an object, or nothing (also when `object` is no object).
const Json* member(const Json& object, const std::string& key);

}  // namespace game
