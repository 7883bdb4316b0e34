#pragma once
// JSON decoding that never throws: damaged input yields no value.
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::io {

using Json = nlohmann::json;

// Nesting deeper than this is rejected, so hostile input cannot exhaust the stack.
constexpr int kMaxJsonDepth = 256;

std::optional<Json> parseJson(std::string_view text);
std::optional<Json> readJsonFile(const std::filesystem::path& path);

}  // namespace engine::io
