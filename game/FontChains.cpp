/*
 * Loads the JSON list of font chains from the resources and hands each chain to the engine's
 * registry. A list that can't be read or isn't an object ends the load with a log line, while a
 * bad chain or entry is dropped and the rest go on.
 */
#include "game/FontChains.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/text/FontRegistry.h"

namespace game {

std::vector<std::string> registerFontChains(engine::FontRegistry& fonts, const engine::io::FileSystem& files) {
  using engine::io::Dir;
  std::vector<std::string> names;
  const auto text = files.read(Dir::Resources, kFontChainsFile);
  if (!text) {
    engine::logLine("Fonts: cannot read " + std::string(kFontChainsFile) + ", text uses the built-in fallback");
    return names;
  }
  const auto list = engine::io::parseJson(*text);
  if (!list || !list->is_object()) {
    engine::logLine("Fonts: " + std::string(kFontChainsFile) + " is not a JSON object, no font registered");
    return names;
  }
  for (const auto& [name, entries] : list->items()) {
    if (!entries.is_array()) {
      engine::logLine("Fonts: chain \"" + name + "\" is not a list, skipped");
      continue;
    }
    std::vector<std::filesystem::path> chain;
    for (const auto& entry : entries) {
      // The type test comes first because get<std::string>() throws on any other JSON type; dump()
      // in the log line can print every type.
      if (!entry.is_string() || !engine::io::isPlainFileName(entry.get<std::string>())) {
        engine::logLine("Fonts: chain \"" + name + "\" names " + entry.dump() + ", not a file of " +
                        std::string(kFontFolder) + "; skipped");
        continue;
      }
      chain.push_back(files.path(Dir::Resources, std::string(kFontFolder) + entry.get<std::string>()));
    }
    // A chain whose entries were all skipped is still registered, as an empty list, and its name
    // is returned too.
    fonts.registerFont(name, std::move(chain));
    names.push_back(name);
  }
  return names;
}

}  // namespace game
