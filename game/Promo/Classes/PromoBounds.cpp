/*
 * Trims a configuration to fixed limits and reports what was cut. The lists are shortened first,
 * then one recursive walk shortens the strings that remain, so texts in dropped entries are
 * neither visited nor counted. Both steps add to one set of counters, from which the log lines are
 * written at the end.
 */
#include "game/Promo/Classes/PromoBounds.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace game {
namespace {

struct Cuts {
  size_t names = 0, texts = 0, repeats = 0, sectionIds = 0, entries = 0;
};

// Every string below `value`; those under a key "name" or "heading" (a heading may be an
// object of one text per language) to the name limit.
void boundTexts(Json& value, bool isName, Cuts& cuts) {
  if (value.is_string()) {
    auto& text = value.get_ref<std::string&>();
    const size_t limit = isName ? kMaxPromoNameBytes : kMaxPromoTextBytes;
    if (text.size() <= limit) return;
    // The cut may fall below the limit: a two-byte character across bytes 256 and 257 of a name is
    // dropped whole, leaving 255 bytes.
    text.resize(engine::utf8Prefix(text, limit).size());
    ++(isName ? cuts.names : cuts.texts);
  } else if (value.is_object()) {
    // Once set, the name flag holds for everything deeper, so the text under "en" inside a
    // "heading" object gets the name limit too.
    for (auto& [key, member] : value.items()) boundTexts(member, isName || key == "name" || key == "heading", cuts);
  } else if (value.is_array()) {
    for (auto& element : value) boundTexts(element, isName, cuts);
  }
}

// An id once, in its first place; then no more than the limit.
void boundSectionList(Json& list, Cuts& cuts) {
  Json kept = Json::array();
  for (auto& id : list) {
    // Repeats are tested before the limit and use up no room: 66 ids with one repeat keep 64,
    // counting one repeat and one past the limit.
    if (std::find(kept.begin(), kept.end(), id) != kept.end()) {
      ++cuts.repeats;
    } else if (kept.size() >= kMaxAppsPerSection) {
      ++cuts.sectionIds;
    } else {
      kept.push_back(std::move(id));
    }
  }
  list = std::move(kept);
}

}  // namespace

Json boundPromoConfig(Json config, const std::function<void(const std::string&)>& log) {
  if (!config.is_object()) return config;
  Cuts cuts;
  for (auto& [key, section] : config.items()) {
    // The top-level "apps" is the catalogue, an array; the lists of ids sit inside sections that
    // are objects. A catalogue of 300 entries keeps the first 256 and counts 44.
    if (key == "apps" && section.is_array() && section.size() > kMaxAppEntries) {
      cuts.entries = section.size() - kMaxAppEntries;
      section.erase(section.begin() + std::ptrdiff_t(kMaxAppEntries), section.end());
    }
    if (!section.is_object()) continue;
    if (auto list = section.find("apps"); list != section.end() && list->is_array()) boundSectionList(*list, cuts);
  }
  boundTexts(config, false, cuts);
  auto say = [&](size_t n, const std::string& what) {
    if (n > 0) log("Promo config: " + std::to_string(n) + " " + what);
  };
  say(cuts.names, "names or headings cut to " + std::to_string(kMaxPromoNameBytes) + " bytes");
  say(cuts.texts, "texts cut to " + std::to_string(kMaxPromoTextBytes) + " bytes");
  say(cuts.repeats, "repeated app ids dropped from the sections");
  say(cuts.sectionIds, "app ids dropped past " + std::to_string(kMaxAppsPerSection) + " in a section");
  say(cuts.entries, "app entries dropped past " + std::to_string(kMaxAppEntries));
  return config;
}

}  // namespace game
