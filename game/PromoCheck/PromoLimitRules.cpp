#include "game/PromoCheck/PromoRules.h"

#include <algorithm>

#include "game/Promo/Classes/PromoBounds.h"
#include "game/PromoCheck/JsonPositions.h"

namespace game {
namespace {

// A section's "apps" list beside what the limits kept of it (the list in order, without the ids
// the game dropped): each id not kept was a repeat or past the limit.
void droppedIds(const Json& list, const Json& kept, const std::string& pointer, PromoFindings& findings) {
  size_t next = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (next < kept.size() && kept[next] == list[i]) {
      ++next;
      continue;
    }
    const auto begin = list.begin(), here = list.begin() + std::ptrdiff_t(i);
    const std::string at = pointer + "/" + std::to_string(i);
    if (const auto first = std::find(begin, here, list[i]); first != here) {
      findings.problem(at, "id " + list[i].dump() + " is listed again (first at [" + std::to_string(first - begin) +
                               "]): the game drops the repeat");
    } else {
      findings.problem(at, "is past the " + std::to_string(kMaxAppsPerSection) + "th id of the list: the game drops it");
    }
  }
}

// Every text the limits cut, found by walking what was read beside what was kept.
void cutTexts(const Json& read, const Json& kept, const std::string& pointer, PromoFindings& findings) {
  if (read.is_string() && kept.is_string()) {
    const auto& before = read.get_ref<const std::string&>();
    const auto& after = kept.get_ref<const std::string&>();
    if (before.size() != after.size()) {
      findings.problem(pointer, std::to_string(before.size()) + " bytes: the game cuts it to " + std::to_string(after.size()) +
                                    " (names and headings to " + std::to_string(kMaxPromoNameBytes) + ", other texts to " +
                                    std::to_string(kMaxPromoTextBytes) + ")");
    }
  } else if (read.is_object() && kept.is_object()) {
    for (const auto& [key, value] : read.items()) {
      if (const auto other = kept.find(key); other != kept.end()) cutTexts(value, *other, pointer + "/" + jsonPointerSegment(key), findings);
    }
  } else if (read.is_array() && kept.is_array()) {
    // A list the limits shortened was reported above; only the catalogue keeps its first
    // entries in their places, so only there are the kept texts beside the ones read.
    const size_t same = read.size() == kept.size() || pointer == "/apps" ? std::min(read.size(), kept.size()) : 0;
    for (size_t i = 0; i < same; ++i) cutTexts(read[i], kept[i], pointer + "/" + std::to_string(i), findings);
  }
}

}  // namespace

void checkPromoLimits(const Json& config, PromoFindings& findings) {
  if (!config.is_object()) return;
  const Json kept = boundPromoConfig(config, [](const std::string&) {});
  for (const auto& [key, section] : config.items()) {
    if (key == "apps" && section.is_array() && section.size() > kMaxAppEntries) {
      findings.problem("/apps/" + std::to_string(kMaxAppEntries),
                       std::to_string(section.size() - kMaxAppEntries) + " entries past the " + std::to_string(kMaxAppEntries) +
                           "th: the game drops them");
    }
    const Json* list = section.is_object() ? member(section, "apps") : nullptr;
    if (list != nullptr && list->is_array())
      droppedIds(*list, kept.at(key).at("apps"), "/" + jsonPointerSegment(key) + "/apps", findings);
  }
  cutTexts(config, kept, "", findings);
}

}  // namespace game
