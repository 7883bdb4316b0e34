/*
 * Walks a JSON text to note the line of each value and the keys an object names more than once.
 * value() looks at the first character and hands over to object(), array() or string(); the first
 * two call it again for what they hold, with the pointer one segment longer. All share one cursor
 * and one line counter. Only skipSpace() counts lines, which is enough because valid JSON has no
 * raw newline inside a string or number.
 */
#include "game/PromoCheck/JsonPositions.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// A recursive walk over text that already parsed, so it only has to tell values apart.
class PositionScanner {
public:
  PositionScanner(std::string_view text, JsonPositions& out) : text_(text), out_(out) {}

  void value(const std::string& pointer) {
    skipSpace();
    out_.lines.emplace(pointer, line_);
    if (at_ >= text_.size()) return;
    const char c = text_[at_];
    if (c == '{') {
      object(pointer);
    } else if (c == '[') {
      array(pointer);
    } else if (c == '"') {
      string();
    } else {
      while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos) ++at_;
    }
  }

private:
  void object(const std::string& pointer) {
    ++at_;
    std::map<std::string, int> seen;
    for (skipSpace(); at_ < text_.size() && text_[at_] != '}'; skipSpace()) {
      if (text_[at_] == ',') {
        ++at_;
        continue;
      }
      // Taken before the value is read, as the value can end many lines further down.
      const int keyLine = line_;
      const std::string member = pointer + "/" + jsonPointerSegment(string());
      if (const auto [first, fresh] = seen.emplace(member, keyLine); !fresh)
        out_.repeatedKeys.push_back({member, keyLine, first->second});
      skipSpace();
      if (at_ < text_.size() && text_[at_] == ':') ++at_;
      value(member);
      // The member's line is its key's, where a reader looks for it.
      out_.lines[member] = keyLine;
    }
    ++at_;
  }

  void array(const std::string& pointer) {
    ++at_;
    size_t index = 0;
    for (skipSpace(); at_ < text_.size() && text_[at_] != ']'; skipSpace()) {
      if (text_[at_] == ',') {
        ++at_;
        continue;
      }
      value(pointer + "/" + std::to_string(index++));
    }
    ++at_;
  }

  // The decoded text of the string at the cursor, which it passes.
  std::string string() {
    // A backslash passes two characters, so an escaped quote does not end the string.
    const size_t start = at_++;
    while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
    ++at_;
    const auto decoded = nlohmann::json::parse(text_.substr(start, at_ - start), nullptr, false);
    return decoded.is_string() ? decoded.get<std::string>() : std::string();
  }

  void skipSpace() {
    for (; at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos; ++at_) {
      if (text_[at_] == '\n') ++line_;
    }
  }

  std::string_view text_;
  JsonPositions& out_;
  size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

std::string jsonPointerSegment(std::string_view key) {
  std::string out;
  for (char c : key) {
    // One pass over the key, so the "~" of an escape just written is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

int JsonPositions::lineOf(std::string pointer) const {
  for (;;) {
    if (const auto it = lines.find(pointer); it != lines.end()) return it->second;
    if (pointer.empty()) return 0;
    // Drops the last segment: "/apps/2/icon", "/apps/2", "/apps", then "" for the root. A pointer
    // that is not empty must hold a "/", or resize would throw on npos.
    pointer.resize(pointer.rfind('/'));
  }
}

JsonPositions jsonPositions(std::string_view text) {
  JsonPositions out;
  PositionScanner(text, out).value("");
  return out;
}

}  // namespace game
