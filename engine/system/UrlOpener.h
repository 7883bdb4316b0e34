#pragma once
// Opening an address in the browser or a store app, and the store's rating pop-up.
// Only addresses with an allowed scheme are opened (see isOpenableUrl); anything else is
// refused with a log line.
#include <string>
#include <string_view>

namespace engine::system {

// http, https and the stores' own schemes (market, amzn, itms-apps, samsungapps), compared
// without case; no control characters or spaces anywhere in the address.
bool isOpenableUrl(std::string_view url);

// Letters, digits, '_' and '.', not starting or ending with '.' (as store package names are).
bool isPackageName(std::string_view name);

// The Google Play page of an app, where the desktop sends the rating request; empty when
// `packageName` is no package name.
std::string storeRatingPageUrl(std::string_view packageName);

// Outside text made safe for one log line: control characters become '?'.
std::string printable(std::string_view text);

// The refusal line both openers log.
void logRefused(std::string_view url);

class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  // True when the address was handed on (not whether a browser really showed it).
  virtual bool open(const std::string& url) = 0;
  // The store's rating pop-up for `packageName` (Google Play). The desktop has no pop-up of
  // its own, so by default the store page is opened instead.
  virtual void requestRating(const std::string& packageName);
};

}  // namespace engine::system
