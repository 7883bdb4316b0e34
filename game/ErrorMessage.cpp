#include "game/ErrorMessage.h"

#include <regex>

namespace game {
namespace {

// A source file's name with its extension, as compilers and script engines put it in messages.
const std::regex& sourceFileName() {
  static const std::regex pattern(R"([A-Za-z0-9_\-]+\.(cpp|cc|cxx|c|hpp|hh|h|lua)\b)", std::regex::optimize);
  return pattern;
}

std::string_view withoutFolderPath(std::string_view message) {
  const std::string text(message);
  std::size_t lastNameStart = std::string::npos;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), sourceFileName()); it != std::sregex_iterator(); ++it) {
    lastNameStart = static_cast<std::size_t>(it->position());
  }
  if (lastNameStart == std::string::npos || lastNameStart == 0) return message;
  const std::size_t backslash = message.rfind('\\', lastNameStart - 1);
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
