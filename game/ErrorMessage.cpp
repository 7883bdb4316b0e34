#include "game/ErrorMessage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace game {
namespace {

// Extensions of the source files a failing handler can be named by in a message.
constexpr std::array<std::string_view, 8> kSourceExtensions{"cpp", "cc", "cxx", "c", "hpp", "hh", "h", "lua"};

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool isSourceExtension(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower((unsigned char)c)); });
  return std::find(kSourceExtensions.begin(), kSourceExtensions.end(), lower) != kSourceExtensions.end();
}

// Where the last source-file name ("GameScene.cpp") in the message begins, if there is one.
// A plain scan, so a message of any length costs one pass and no recursion.
std::optional<std::size_t> lastSourceFileName(std::string_view message) {
  std::optional<std::size_t> last;
  for (std::size_t dot = message.find('.'); dot != std::string_view::npos; dot = message.find('.', dot + 1)) {
    if (dot == 0 || !isNameChar(message[dot - 1])) continue;
    std::size_t end = dot + 1;
    while (end < message.size() && isWordChar(message[end])) ++end;
    if (!isSourceExtension(message.substr(dot + 1, end - dot - 1))) continue;
    std::size_t start = dot;
    while (start > 0 && isNameChar(message[start - 1])) --start;
    last = start;
  }
  return last;
}

std::string_view withoutFolderPath(std::string_view message) {
  const auto name = lastSourceFileName(message);
  if (!name || *name == 0) return message;
  const std::size_t backslash = message.rfind('\\', *name - 1);
  if (backslash == std::string_view::npos) return message;
  return message.substr(backslash + 1);
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string trimErrorMessage(std::string_view message) {
  std::string_view trimmed = withoutFolderPath(message);
  if (trimmed.size() > kErrorMessageMaxBytes) {
    std::size_t cut = kErrorMessageMaxBytes;
    // Back off to the start of the character the cut would split.
    while (cut > 0 && isContinuationByte(trimmed[cut])) --cut;
    trimmed = trimmed.substr(0, cut);
  }
  return std::string(trimmed);
}

}  // namespace game
