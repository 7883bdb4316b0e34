#pragma once
// The user's locale from the environment, as a phone would report it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::system {

struct LocaleInfo {
  std::string locale = "en_US";  // "de_AT"
  std::string language = "en";   // "de"
};

// "de_AT.UTF-8@euro" -> "de_AT"; "C", "POSIX" and empty -> nothing.
std::optional<LocaleInfo> parseLocale(std::string_view value);

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty decides (as in POSIX);
// the default when it names no usable locale. `getenv` is injectable for tests.
LocaleInfo localeFromEnvironment(const std::function<const char*(const char*)>& getenv = nullptr);

}  // namespace engine::system
