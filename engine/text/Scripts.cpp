/*
 * Classifies single code points by fixed ranges and keeps no state: a table scan yields the script
 * tag, while separate range tests answer direction and line breaking. Neither test reads the
 * table, so a range added there changes nothing in the other two answers.
 */
#include "engine/text/Scripts.h"

namespace engine {

namespace {
struct Range {
  char32_t first, last;
  const char* tag;
};
constexpr Range kRanges[] = {
    {0x0041, 0x005A, "Latn"}, {0x0061, 0x007A, "Latn"}, {0x00C0, 0x024F, "Latn"}, {0x0370, 0x03FF, "Grek"},
    {0x0400, 0x052F, "Cyrl"}, {0x0590, 0x05FF, "Hebr"}, {0x0600, 0x06FF, "Arab"}, {0x0750, 0x077F, "Arab"},
    {0x08A0, 0x08FF, "Arab"}, {0x0900, 0x097F, "Deva"}, {0x0E00, 0x0E7F, "Thai"}, {0x1100, 0x11FF, "Hang"},
    {0x1E00, 0x1EFF, "Latn"}, {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"}, {0x3400, 0x4DBF, "Hani"},
    {0x4E00, 0x9FFF, "Hani"}, {0xAC00, 0xD7AF, "Hang"}, {0xF900, 0xFAFF, "Hani"}, {0xFB1D, 0xFB4F, "Hebr"},
    {0xFB50, 0xFDFF, "Arab"}, {0xFE70, 0xFEFF, "Arab"},
};
}  // namespace

const char* scriptTag(char32_t cp) {
  for (const Range& r : kRanges) {
    if (cp >= r.first && cp <= r.last) return r.tag;
  }
  // Reached when no range matched: the digit 5, U+0035, lies below 0x0041 and so gets this tag.
  return "Zyyy";
}

bool isRightToLeft(char32_t cp) {
  return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

bool breaksAnywhere(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace engine
