/*
 * Holds the rules the openers share: which addresses may be opened, how a store page address is
 * built from a checked package name, and how outside text is made fit for a log line.
 */
#include "engine/system/UrlOpener.h"

#include <array>

#include "engine/core/Log.h"

namespace engine::system {

bool isOpenableUrl(std::string_view url, const std::vector<std::string>& appSchemes) {
  static constexpr std::array<std::string_view, 2> kWebSchemes = {"http", "https"};
  // Unsigned, so that bytes from 0x80 up do not count as negative and get refused as control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  // Only the address's scheme is lowered, so "HTTPS:" matches but an appSchemes entry must itself
  // be in lower case.
  for (char& c : scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (auto allowed : kWebSchemes)
    if (scheme == allowed) return true;
  for (const auto& allowed : appSchemes)
    if (scheme == allowed) return true;
  return false;
}

bool isPackageName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string storeRatingPageUrl(const RatingStore& store, std::string_view packageName) {
  if (store.pagePrefix.empty() || !isPackageName(packageName)) return {};
  return store.pagePrefix + std::string(packageName);
}

std::string printable(std::string_view text) {
  std::string out(text);
  // A line break in the text would otherwise split the log line in two.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

void logRefused(std::string_view url) {
  logLine("Refused to open an address with a scheme that is not allowed: " + printable(url));
}

}  // namespace engine::system
