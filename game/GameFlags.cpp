/*
 * Reads the game's command-line flags one at a time into GameFlags. parseGameFlag handles the flag
 * at a given position and reports how many arguments it used up, so the caller can step on; values
 * with a fixed shape go through the small checkers above it before they are stored.
 */
#include "game/GameFlags.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool isSceneName(std::string_view name) {
  // The empty test is needed because all_of is true for an empty range.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  });
}

}  // namespace

bool isWebUrl(std::string_view url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  for (char c : url) {
    // The unsigned cast keeps bytes from 0x80 up out of the control-character test, where a signed
    // char would be negative.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '#' || c == '\\') return false;
  }
  // With no '/' or '?' after the scheme, find_first_of gives npos and substr simply runs to the
  // end. The host part must not be empty, hold a user name before '@', or start with a port.
  const std::string_view authority = url.substr(rest, url.find_first_of("/?", rest) - rest);
  return !authority.empty() && authority.find('@') == std::string_view::npos && authority.front() != ':';
}

bool isTrackingId(std::string_view id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
  });
}

// Returns 1 for a bare flag, 2 for a flag with its value, and 0 for an unknown flag or a refused
// value. Only a refusal writes to error, which may be null. The index i must lie within args.
int parseGameFlag(GameFlags& flags, const std::vector<std::string>& args, std::size_t i, std::string* error) {
  const std::string& flag = args[i];
  if (flag == "--settings-button") {
    flags.settingsButton = true;
    return 1;
  }
  if (flag == "--autoplay") {
    flags.autoplay = true;
    return 1;
  }
  if (flag == "--as-shipped") {
    flags.checkAsShipped = true;
    return 1;
  }
  static constexpr std::string_view kWithValue[] = {"--start-scene", "--analytics-url", "--ga-id",       "--ga-test-id",
                                                    "--promo-ga-id", "--promo-url",     "--check-promo", "--apple-id"};
  // A flag added to this list needs its own branch below; otherwise it ends up in the last one, is
  // checked as a tracking ID and is stored nowhere.
  if (std::find(std::begin(kWithValue), std::end(kWithValue), flag) == std::end(kWithValue)) return 0;
  auto refuse = [&](const std::string& why) {
    if (error) *error = flag + ": " + why;
    return 0;
  };
  if (i + 1 >= args.size()) return refuse("needs a value");
  const std::string& value = args[i + 1];

  if (flag == "--check-promo") {
    flags.checkPromo = value;
  } else if (flag == "--apple-id") {
    const bool digits = !value.empty() && value.size() <= 20 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return refuse("not an App Store id: " + value);
    flags.appleID = value;
  } else if (flag == "--start-scene") {
    if (!isSceneName(value)) return refuse("not a scene name: " + value);
    flags.startScene = value;
  } else if (flag == "--analytics-url") {
    if (!isWebUrl(value) || !overrideCollectUrl(flags.analytics, value)) return refuse("not an http or https URL: " + value);
  } else if (flag == "--promo-url") {
    if (!isWebUrl(value) || value.find('?') != std::string::npos) return refuse("not an http or https URL: " + value);
    // The stored URL always ends in a slash; back() has a character to read because isWebUrl
    // refuses an empty value.
    flags.promoUrl = value.back() == '/' ? value : value + "/";
  } else {
    if (!isTrackingId(value)) return refuse("not a tracking ID: " + value);
    if (flag == "--ga-id") flags.analytics.gaID = value;
    if (flag == "--ga-test-id") flags.analytics.gaTestID = value;
    if (flag == "--promo-ga-id") flags.analytics.promoGaID = value;
  }
  return 2;
}

}  // namespace game
