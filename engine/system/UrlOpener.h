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

// The Google Play page of an app, where the desktop sends the rating request.
std::string storeRatingPageUrl(std::string_view packageName);

class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  // True when the address was handed on (not whether a browser really showed it).
  virtual bool open(const std::string& url) = 0;
  // The store's rating pop-up for `packageName` (Google Play).
  virtual void requestRating(const std::string& packageName) = 0;
};

}  // namespace engine::system
