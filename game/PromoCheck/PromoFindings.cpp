/*
 * Counts the findings that are problems rather than notes, and turns a JSON pointer into the place
 * text of a report line.
 */
#include "game/PromoCheck/PromoFindings.h"

#include <algorithm>
#include <cctype>

namespace game {

size_t PromoFindings::problems() const {
  return size_t(std::count_if(all_.begin(), all_.end(), [](const PromoFinding& f) { return f.problem; }));
}

std::string promoPlaceText(const std::string& pointer) {
  std::string out;
  size_t at = 0;
  while (at < pointer.size()) {
    const size_t next = std::min(pointer.find('/', at + 1), pointer.size());
    std::string segment = pointer.substr(at + 1, next - at - 1);
    // Going on after the replaced character decodes each escape just once: "~01" becomes "~1" and
    // is not read again as "/".
    for (size_t i = 0; (i = segment.find('~', i)) != std::string::npos; ++i)
      segment.replace(i, 2, segment.compare(i, 2, "~1") == 0 ? "/" : "~");
    const bool index = !segment.empty() && std::all_of(segment.begin(), segment.end(), [](unsigned char c) { return std::isdigit(c); });
    out += index ? "[" + segment + "]" : (out.empty() ? "" : ".") + segment;
    at = next;
  }
  return out;
}

}  // namespace game
