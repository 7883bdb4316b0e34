#include "engine/io/Json.h"

#include "engine/io/Files.h"

namespace engine::io {

std::optional<Json> parseJson(std::string_view text) {
  // Depth is checked by the parser callback before recursion can go deep.
  int depth = 0;
  bool tooDeep = false;
  auto cb = [&](int d, Json::parse_event_t ev, Json&) {
    if (ev == Json::parse_event_t::object_start || ev == Json::parse_event_t::array_start) {
      // `d` counts the containers around this one; the one starting is one level more.
      depth = d + 1;
      if (depth > kMaxJsonDepth) tooDeep = true;
    }
    return !tooDeep;
  };
  Json value = Json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/false);
  if (tooDeep || value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<Json> readJsonFile(const std::filesystem::path& path) {
  auto text = readFile(path);
  if (!text) return std::nullopt;
  return parseJson(*text);
}

}  // namespace engine::io
