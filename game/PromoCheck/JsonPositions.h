#pragma once
// Where each value of a JSON text stands, so a report can name its line: the parser keeps no
// positions. Also the keys an object repeats, of which the parser silently keeps the last.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct JsonPositions {
  // JSON pointer ("/apps/2/icon") -> 1-based line of the value (of its key, in an object).
  std::map<std::string, int> lines;
  struct RepeatedKey {
    std::string pointer;  // of the repeat
    int line = 0, firstLine = 0;
  };
  std::vector<RepeatedKey> repeatedKeys;

  // The line of `pointer`, or of the nearest enclosing value it has; 0 when none is known.
  int lineOf(std::string pointer) const;
};

// `text` must be JSON that parses (a text that does not gives what was read before the fault).
JsonPositions jsonPositions(std::string_view text);

// A JSON pointer's segment: "~" and "/" escaped.
std::string jsonPointerSegment(std::string_view key);

}  // namespace game
